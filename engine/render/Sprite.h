// A picture to draw: decoded pixels (from a PNG or SVG asset), its size in world units and pivot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Vec2.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Sprite {
public:
    // Loads an asset key ("sprites/cells/piece.svg"). An SVG is rasterised rasterSize pixels
    // wide (height by its aspect); a PNG keeps its pixels. pixelsPerUnit 0 makes the sprite one
    // world unit wide. Loads are shared: the same key and settings give the same sprite while
    // anyone holds it. Throws std::runtime_error naming the key when the file cannot be read.
    static std::shared_ptr<Sprite> Load(std::string_view key, float pixelsPerUnit = 0.0f, int rasterSize = 256);
    static std::shared_ptr<Sprite> FromPixels(PixelBuffer pixels, float pixelsPerUnit, std::string name);

    const std::string& Name() const { return mName; }
    int PixelWidth() const { return mPixels.width; }
    int PixelHeight() const { return mPixels.height; }
    float PixelsPerUnit() const { return mPixelsPerUnit; }
    // World size when drawn at scale 1.
    Vec2 Size() const { return {mPixels.width / mPixelsPerUnit, mPixels.height / mPixelsPerUnit}; }
    // Normalised point of the picture placed at the object's position; the centre by default.
    Vec2 pivot{0.5f, 0.5f};

    const PixelBuffer& Pixels() const { return mPixels; }
    // The pixels for writing in place (a video's picture, rewritten each frame): marks the sprite
    // changed, so the drawing uploads it again before it next draws it. Main thread only.
    PixelBuffer& EditPixels() {
        ++mRevision;
        return mPixels;
    }
    // Unique for the process; the drawing caches its texture under it.
    std::uint64_t Id() const { return mId; }
    // Counts the edits; the drawing compares it with the one its texture holds.
    std::uint64_t Revision() const { return mRevision; }

    Sprite(PixelBuffer pixels, float pixelsPerUnit, std::string name);

private:
    PixelBuffer mPixels;
    float mPixelsPerUnit;
    std::string mName;
    std::uint64_t mId;
    std::uint64_t mRevision = 0;
};

} // namespace engine
