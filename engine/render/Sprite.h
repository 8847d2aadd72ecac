// A picture to draw: pixels (a PNG asset or made in code) or an SVG asset rasterised at the size it
// is drawn, with its layout size in pixels, its size in world units and its pivot.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Vec2.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SvgPicture.h"

namespace engine {

class Sprite {
public:
    enum class Raster {
        AtDrawnSize, // an SVG is rasterised per drawn size bucket, never wider than its layout size
        Fixed,       // an SVG is always rasterised at its layout size (pictures that must not vary)
    };

    // Loads an asset key ("sprites/cells/piece.svg"). The file is read through engine::Files (a
    // regular file inside the assets folder, of bounded size) and SDL is handed its bytes. A PNG
    // is decoded now. An SVG is only read and checked now; its layout size is rasterSize pixels
    // wide (height by its aspect), which gives its world size and is the widest it is ever
    // rasterised. pixelsPerUnit 0 makes the sprite one world unit wide. Loads are shared: the
    // same key and settings give the same sprite while anyone holds it. A file that cannot be
    // read or is no usable picture costs only that picture: one error line in the platform log
    // naming the key, the file and the reason, and a placeholder of the same layout size.
    static std::shared_ptr<Sprite> Load(std::string_view key, float pixelsPerUnit = 0.0f, int rasterSize = 256,
                                        Raster raster = Raster::AtDrawnSize);
    // The same, but throws std::runtime_error naming the key, the file and the reason instead of
    // giving a placeholder (for tools, and for callers that report the failure themselves).
    static std::shared_ptr<Sprite> LoadOrThrow(std::string_view key, float pixelsPerUnit = 0.0f, int rasterSize = 256,
                                               Raster raster = Raster::AtDrawnSize);
    // The picture drawn in place of one that cannot be read: a grey square with a cross, laid out
    // as an SVG of that raster size would be.
    static std::shared_ptr<Sprite> Placeholder(float pixelsPerUnit, int rasterSize, Raster raster, std::string name);
    static std::shared_ptr<Sprite> FromPixels(PixelBuffer pixels, float pixelsPerUnit, std::string name);

    // The smallest and the growth of the raster widths an SVG is drawn from: 16, 20, 24, 32, 40,
    // 48, 64, ... (each power of two and its 1.25 and 1.5 times), so a small change of size
    // mostly stays in its bucket.
    static constexpr int kMinRasterWidth = 16;
    // A drawing is made from a raster at least this many times its size. The scaled copy's
    // bilinear filter blurs a raster drawn near 1:1 and blends the cells' one-pixel outlines away
    // from twice the size; from four times they stay as crisp as from the old fixed 256 pixels
    // (a 7 x 7 board at 360 x 640 draws from 192, at 900 x 1950 from 256, the ceiling).
    static constexpr float kOversample = 4.0f;
    // The bucket for a drawing `needed` pixels wide: the smallest width of the ladder not below it.
    static int BucketFor(float needed);
    // How many rasterised widths an SVG sprite keeps (the least recently used goes first).
    static constexpr std::size_t kKeptRasters = 2;

    const std::string& Name() const { return mName; }
    // The layout size: the pixels that give the world size, whatever the picture is drawn from.
    int PixelWidth() const { return mSvg ? mWidth : mPixels->width; }
    int PixelHeight() const { return mSvg ? mHeight : mPixels->height; }
    float PixelsPerUnit() const { return mPixelsPerUnit; }
    // World size when drawn at scale 1.
    Vec2 Size() const { return {PixelWidth() / mPixelsPerUnit, PixelHeight() / mPixelsPerUnit}; }
    // Normalised point of the picture placed at the object's position; the centre by default.
    Vec2 pivot{0.5f, 0.5f};

    bool IsVector() const { return mSvg.has_value(); }
    // Drawn in place of a picture that could not be read.
    bool IsPlaceholder() const { return mPlaceholder; }
    // The raster width a drawing of drawnWidth x drawnHeight screen pixels uses: the layout width
    // for pixels and fixed SVGs, else the bucket of kOversample times the drawn size, at most the
    // layout width.
    int RasterWidthFor(float drawnWidth, float drawnHeight) const;
    // The picture at a raster width from RasterWidthFor: an SVG's is rasterised on first use and
    // kept (see kKeptRasters); pixels are returned as they are. Main thread only for pixels that
    // are edited.
    std::shared_ptr<const PixelBuffer> RasterAt(int rasterWidth) const;
    // How many times this sprite has rasterised its SVG.
    std::uint64_t Rasterisations() const;

    // The picture at its layout size (an SVG is rasterised at its layout width on first use and
    // kept while the sprite lives).
    const PixelBuffer& Pixels() const;
    // The pixels for writing in place (a video's picture, rewritten each frame): marks the sprite
    // changed, so the drawing uploads it again before it next draws it. Main thread only; not
    // for SVG sprites.
    PixelBuffer& EditPixels() {
        ++mRevision;
        return *mPixels;
    }
    // Unique for the process; the drawing caches its textures under it.
    std::uint64_t Id() const { return mId; }
    // Counts the edits; the drawing compares it with the one its texture holds.
    std::uint64_t Revision() const { return mRevision; }

    Sprite(PixelBuffer pixels, float pixelsPerUnit, std::string name);
    Sprite(SvgPicture svg, int rasterSize, Raster raster, float pixelsPerUnit, std::string name);

private:
    struct Kept {
        int width = 0;
        std::uint64_t used = 0;
        std::shared_ptr<const PixelBuffer> pixels;
    };

    // Pixel sprites' pixels; for an SVG, its layout-size picture once asked for.
    mutable std::shared_ptr<PixelBuffer> mPixels;
    std::optional<SvgPicture> mSvg;
    Raster mRaster = Raster::Fixed;
    int mRasterSize = 0;         // the width asked for the layout size (an SVG's widest raster)
    int mWidth = 0, mHeight = 0; // an SVG's layout size
    float mPixelsPerUnit;
    std::string mName;
    std::uint64_t mId;
    std::uint64_t mRevision = 0;
    bool mPlaceholder = false;

    mutable std::mutex mRasterLock; // sprites are shared; the drawing may run on more than one thread in tests
    mutable std::array<Kept, kKeptRasters> mKept;
    mutable std::uint64_t mUseClock = 0;
    mutable std::uint64_t mRasterisations = 0;
};

} // namespace engine
