// Sprite loading (the file read through the checked reader, PNG decoded by SDL_image from its bytes,
// SVG checked now and rasterised when drawn), shared by key, placeholders for pictures that cannot
// be read, and the kept rasters of SVG sprites.
// SPDX-License-Identifier: MIT
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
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

namespace {
// Sprites shared by key and settings while anyone holds them.
std::mutex gCacheLock;
std::map<std::string, std::weak_ptr<Sprite>> gCache;

std::string CacheKey(std::string_view key, float pixelsPerUnit, int rasterSize, Sprite::Raster raster) {
    std::string cacheKey = std::string(key);
    // Appended piece by piece: g++ 12 at -O3 warns falsely on "literal" + std::string here.
    cacheKey += '|';
    cacheKey += std::to_string(pixelsPerUnit);
    cacheKey += '|';
    cacheKey += std::to_string(rasterSize);
    cacheKey += raster == Sprite::Raster::Fixed ? "|fixed" : "|drawn";
    return cacheKey;
}

std::runtime_error Failure(std::string_view key, std::string_view why) {
    std::string text = "sprite \"";
    text += key;
    text += "\": ";
    text += why;
    return std::runtime_error(text);
}

// Reads and decodes one picture file; throws std::runtime_error naming the key, the file and why.
std::shared_ptr<Sprite> ReadSprite(std::string_view key, float pixelsPerUnit, int rasterSize, Sprite::Raster raster) {
    std::string bytes;
    try {
        // Only a regular file inside the assets folder, of bounded size: a FIFO, a folder, a
        // device or a huge file is refused here, before SDL sees anything.
        bytes = Files::ReadAllText(AssetPaths::Resolve(key));
    } catch (const std::exception& e) {
        throw Failure(key, e.what());
    }
    if (key.ends_with(".svg")) {
        try {
            return std::make_shared<Sprite>(SvgPicture::Parse(std::move(bytes)), rasterSize, raster, pixelsPerUnit,
                                            std::string(key));
        } catch (const std::exception& e) {
            throw Failure(key, e.what());
        }
    }
    SdlRuntime::EnsureCore();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw Failure(key, SDL_GetError());
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) throw Failure(key, IMG_GetError());
    PixelBuffer pixels = ToPixels(surface);
    SDL_FreeSurface(surface);
    return std::make_shared<Sprite>(std::move(pixels), pixelsPerUnit, std::string(key));
}

// A grey square with a light cross: plainly not part of the game's art, and not mistaken for
// an empty cell or a piece.
constexpr const char* kPlaceholderSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect x="3" y="3" width="58" height="58" rx="8" fill="#5f6472" stroke="#c9ccd6" stroke-width="3"/>)"
    R"(<path d="M21 21 L43 43 M43 21 L21 43" stroke="#e6e8ee" stroke-width="6" stroke-linecap="round"/>)"
    R"(</svg>)";
} // namespace

std::shared_ptr<Sprite> Sprite::Placeholder(float pixelsPerUnit, int rasterSize, Raster raster, std::string name) {
    auto sprite = std::make_shared<Sprite>(SvgPicture::Parse(kPlaceholderSvg), rasterSize, raster, pixelsPerUnit,
                                           std::move(name));
    sprite->mPlaceholder = true;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadOrThrow(std::string_view key, float pixelsPerUnit, int rasterSize, Raster raster) {
    const std::string cacheKey = CacheKey(key, pixelsPerUnit, rasterSize, raster);
    std::lock_guard guard(gCacheLock);
    if (auto it = gCache.find(cacheKey); it != gCache.end())
        if (auto alive = it->second.lock(); alive && !alive->IsPlaceholder()) return alive;
    std::shared_ptr<Sprite> sprite = ReadSprite(key, pixelsPerUnit, rasterSize, raster);
    gCache[cacheKey] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view key, float pixelsPerUnit, int rasterSize, Raster raster) {
    const std::string cacheKey = CacheKey(key, pixelsPerUnit, rasterSize, raster);
    std::lock_guard guard(gCacheLock);
    // A placeholder is shared too, so a bad file is read once while it is in use.
    if (auto it = gCache.find(cacheKey); it != gCache.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<Sprite> sprite;
    try {
        sprite = ReadSprite(key, pixelsPerUnit, rasterSize, raster);
    } catch (const std::exception& e) {
        // Once per file and reason, however many sizes ask for it.
        static std::set<std::string> reported;
        if (reported.insert(e.what()).second)
            PlatformLog::Error(std::string(e.what()) + "; a placeholder is drawn instead");
        sprite = Placeholder(pixelsPerUnit, rasterSize, raster, std::string(key));
    }
    gCache[cacheKey] = sprite;
    return sprite;
}

} // namespace engine
