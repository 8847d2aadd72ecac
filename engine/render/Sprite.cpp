// Sprite loading through SDL_image (PNG, and SVG rasterised at a chosen width), shared by key.
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextId{1};

PixelBuffer ToPixels(SDL_Surface* loaded) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) throw std::runtime_error(SDL_GetError());
    PixelBuffer out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}
} // namespace

Sprite::Sprite(PixelBuffer pixels, float pixelsPerUnit, std::string name)
    : mPixels(std::move(pixels)), mPixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : std::max(1, mPixels.width)),
      mName(std::move(name)), mId(gNextId++) {}

std::shared_ptr<Sprite> Sprite::FromPixels(PixelBuffer pixels, float pixelsPerUnit, std::string name) {
    return std::make_shared<Sprite>(std::move(pixels), pixelsPerUnit, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view key, float pixelsPerUnit, int rasterSize) {
    static std::mutex lock;
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    std::string cacheKey = std::string(key) + "|" + std::to_string(pixelsPerUnit) + "|" + std::to_string(rasterSize);
    std::lock_guard guard(lock);
    if (auto it = cache.find(cacheKey); it != cache.end())
        if (auto alive = it->second.lock()) return alive;

    SdlRuntime::EnsureCore();
    const std::string path = AssetPaths::Resolve(key).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw std::runtime_error("sprite \"" + std::string(key) + "\": cannot open " + path);
    SDL_Surface* surface = nullptr;
    if (key.ends_with(".svg"))
        surface = IMG_LoadSizedSVG_RW(rw, rasterSize, 0);
    else
        surface = IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) throw std::runtime_error("sprite \"" + std::string(key) + "\": " + IMG_GetError());
    PixelBuffer pixels = ToPixels(surface);
    SDL_FreeSurface(surface);
    auto sprite = std::make_shared<Sprite>(std::move(pixels), pixelsPerUnit, std::string(key));
    cache[cacheKey] = sprite;
    return sprite;
}

} // namespace engine
