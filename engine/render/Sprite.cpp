// Sprite loading (PNG decoded through SDL_image, SVG read now and rasterised when drawn), shared by
// key, and the kept rasters of SVG sprites.
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextId{1};

PixelBuffer ToPixels(SDL_Surface* loaded) {
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, so the rows can be
    // copied as plain bytes.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) throw std::runtime_error(SDL_GetError());
    PixelBuffer out(s->w, s->h);
    SDL_LockSurface(s);
    // Row by row, because a surface's pitch may be larger than its width times 4 while the buffer
    // is packed tightly.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}
} // namespace

// Relies on mPixels being declared before mPixelsPerUnit: the width is read from the buffer
// already moved in. With pixelsPerUnit 0 a 64 pixel wide picture gets 64, so it is one unit wide.
Sprite::Sprite(PixelBuffer pixels, float pixelsPerUnit, std::string name)
    : mPixels(std::make_shared<PixelBuffer>(std::move(pixels))),
      mPixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : std::max(1, mPixels->width)), mName(std::move(name)),
      mId(gNextId++) {}

Sprite::Sprite(SvgPicture svg, int rasterSize, Raster raster, float pixelsPerUnit, std::string name)
    : mSvg(std::move(svg)), mRaster(raster), mRasterSize(std::max(1, rasterSize)), mPixelsPerUnit(pixelsPerUnit),
      mName(std::move(name)), mId(gNextId++) {
    if (mSvg->KnowsSize()) {
        mWidth = mSvg->WidthAt(mRasterSize);
        mHeight = mSvg->HeightAt(mRasterSize);
    } else {
        // The size comes from the shapes only: measure it by drawing at the layout width once.
        auto layout = std::make_shared<PixelBuffer>(mSvg->Rasterise(mRasterSize));
        ++mRasterisations;
        mWidth = layout->width;
        mHeight = layout->height;
        // The layout raster also stays in mPixels, so losing this slot later does not cost another
        // rasterisation.
        mKept[0] = {mRasterSize, ++mUseClock, layout};
        mPixels = std::move(layout);
    }
    // Must follow the measuring above, as it divides the world by the final mWidth.
    if (mPixelsPerUnit <= 0) mPixelsPerUnit = static_cast<float>(std::max(1, mWidth));
}

std::shared_ptr<Sprite> Sprite::FromPixels(PixelBuffer pixels, float pixelsPerUnit, std::string name) {
    return std::make_shared<Sprite>(std::move(pixels), pixelsPerUnit, std::move(name));
}

// For 70 the octave stops at 64 and the steps 64, 80 give 80; for 100 they run 64, 80, 96, 128 and
// give 128.
int Sprite::BucketFor(float needed) {
    if (!(needed > kMinRasterWidth)) return kMinRasterWidth; // also NaN
    // Each octave [2^k, 2^(k+1)) holds 2^k, 1.25 * 2^k and 1.5 * 2^k.
    int octave = kMinRasterWidth;
    while (octave * 2 < needed && octave < (1 << 28)) octave *= 2;
    for (int step : {4, 5, 6, 8})
        if (octave * step / 4 >= needed) return octave * step / 4;
    return octave * 2;
}

int Sprite::RasterWidthFor(float drawnWidth, float drawnHeight) const {
    if (!mSvg || mRaster == Raster::Fixed) return mSvg ? mRasterSize : mPixels->width;
    // The width that covers both drawn sides at the picture's aspect.
    const float needed =
        std::max(drawnWidth, drawnHeight * static_cast<float>(mWidth) / static_cast<float>(std::max(1, mHeight)));
    // The small subtraction keeps float noise from jumping a bucket: 24 drawn pixels need 96, and
    // a product of 96.0005 would otherwise round up to 97 and land in 128.
    const int bucket = BucketFor(std::ceil(needed * kOversample - 0.001f));
    // The ceiling need not be a bucket itself: with a layout width of 200, a drawing 60 wide asks
    // for 240, gets bucket 256 and ends at 200.
    return std::min(bucket, mRasterSize);
}

std::shared_ptr<const PixelBuffer> Sprite::RasterAt(int rasterWidth) const {
    if (!mSvg) return mPixels;
    // Held while rasterising too, so two threads asking for the same width make it once.
    std::lock_guard guard(mRasterLock);
    Kept* oldest = &mKept[0];
    for (Kept& k : mKept) {
        if (k.pixels && k.width == rasterWidth) {
            k.used = ++mUseClock;
            return k.pixels;
        }
        // An empty slot wins over a filled one; between filled slots the lower use count is
        // replaced. Callers still holding the replaced raster keep it alive through their
        // shared_ptr.
        if (!k.pixels || (oldest->pixels && k.used < oldest->used)) oldest = &k;
    }
    auto pixels = (rasterWidth == mRasterSize && mPixels) ? std::shared_ptr<const PixelBuffer>(mPixels)
                                                          : std::make_shared<PixelBuffer>(mSvg->Rasterise(rasterWidth));
    if (pixels != mPixels) ++mRasterisations;
    *oldest = {rasterWidth, ++mUseClock, pixels};
    return pixels;
}

std::uint64_t Sprite::Rasterisations() const {
    std::lock_guard guard(mRasterLock);
    return mRasterisations;
}

const PixelBuffer& Sprite::Pixels() const {
    if (!mSvg) return *mPixels;
    // Called before taking the lock, because RasterAt locks the same non-recursive mutex.
    std::shared_ptr<const PixelBuffer> layout = RasterAt(mRasterSize);
    std::lock_guard guard(mRasterLock);
    // Kept whole while the sprite lives, so the reference stays good.
    if (!mPixels) mPixels = std::const_pointer_cast<PixelBuffer>(layout);
    return *mPixels;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view key, float pixelsPerUnit, int rasterSize, Raster raster) {
    // Held for the whole load, so simultaneous requests for one key share a single sprite.
    static std::mutex lock;
    // Weak pointers let a sprite die with its last holder; its expired entry is overwritten by the
    // next load.
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    std::string cacheKey = std::string(key);
    // Appended piece by piece: g++ 12 at -O3 warns falsely on "literal" + std::string here.
    cacheKey += '|';
    cacheKey += std::to_string(pixelsPerUnit);
    cacheKey += '|';
    cacheKey += std::to_string(rasterSize);
    cacheKey += raster == Raster::Fixed ? "|fixed" : "|drawn";
    auto failure = [&](std::string_view why, std::string_view detail) {
        std::string text = "sprite \"";
        text += key;
        text += "\": ";
        text += why;
        text += detail;
        return std::runtime_error(text);
    };
    std::lock_guard guard(lock);
    if (auto it = cache.find(cacheKey); it != cache.end())
        if (auto alive = it->second.lock()) return alive;

    SdlRuntime::EnsureCore();
    const std::string path = AssetPaths::Resolve(key).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw failure("cannot open ", path);
    std::shared_ptr<Sprite> sprite;
    if (key.ends_with(".svg")) {
        std::size_t size = 0;
        // The final 1 makes SDL close rw, also on failure, so no path here closes it again.
        void* data = SDL_LoadFile_RW(rw, &size, 1);
        if (!data) throw failure("cannot read ", path);
        std::string text(static_cast<const char*>(data), size);
        SDL_free(data);
        try {
            sprite = std::make_shared<Sprite>(SvgPicture::Parse(std::move(text)), rasterSize, raster, pixelsPerUnit,
                                              std::string(key));
        } catch (const std::exception& e) {
            throw failure(e.what(), "");
        }
    } else {
        SDL_Surface* surface = IMG_Load_RW(rw, 1);
        if (!surface) throw failure(IMG_GetError(), "");
        PixelBuffer pixels = ToPixels(surface);
        SDL_FreeSurface(surface);
        sprite = std::make_shared<Sprite>(std::move(pixels), pixelsPerUnit, std::string(key));
    }
    // Reached only on success: a failed load leaves no new entry and the next call tries the file
    // again.
    cache[cacheKey] = sprite;
    return sprite;
}

} // namespace engine
