// Draws the window's icon from an asset and hands it to the window manager.
// SPDX-License-Identifier: MIT
#include "engine/sdl/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "engine/PlatformLog.h"
#include "engine/render/SvgPicture.h"

namespace engine {

void WindowIcon::FreeSurface::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

WindowIcon::Surface WindowIcon::Draw(const std::string& assetKey, int px) {
    std::filesystem::path path;
    try {
        path = AssetPaths::Resolve(assetKey);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string("window icon: ") + e.what());
    }
    const std::string bytes = Files::ReadAllText(path, 1u << 20);
    const std::string where = "window icon " + path.string();
    const bool svg = assetKey.size() > 4 && assetKey.compare(assetKey.size() - 4, 4, ".svg") == 0;
    // The picture reader's check first: the SVG loader loses memory refusing a broken picture.
    if (svg) {
        try {
            SvgPicture::Parse(bytes);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(where + ": " + SDL_GetError());
    SDL_Surface* drawn = svg ? IMG_LoadSizedSVG_RW(rw, px, px) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!drawn) throw std::runtime_error(where + ": cannot be drawn: " + IMG_GetError());
    Surface loaded(drawn);
    // One 32-bit format at exactly px square, whatever the file held.
    Surface icon(SDL_CreateRGBSurfaceWithFormat(0, px, px, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon) throw std::runtime_error(where + ": " + SDL_GetError());
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(loaded.get(), nullptr, icon.get(), nullptr) != 0)
        throw std::runtime_error(where + ": " + SDL_GetError());
    return icon;
}

void WindowIcon::Apply(SDL_Window* window, const std::string& assetKey) {
    try {
        Surface icon = Draw(assetKey);
        SDL_SetWindowIcon(window, icon.get());
    } catch (const std::exception& e) {
        PlatformLog::Warning(std::string("no window icon: ") + e.what());
    }
}

} // namespace engine
