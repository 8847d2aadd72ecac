// One-time start of SDL, SDL_image and SDL_ttf.
// SPDX-License-Identifier: MIT
#include "engine/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {

void SdlRuntime::EnsureCore() {
    static std::once_flag once;
    // A throw from the lambda leaves the flag unset, so a failed start is tried again on the next
    // call. Threads arriving meanwhile wait for the running attempt.
    std::call_once(once, [] {
        if (SDL_Init(0) != 0) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
        IMG_Init(IMG_INIT_PNG);
    });
}

void SdlRuntime::EnsureText() {
    EnsureCore();
    static std::once_flag once;
    std::call_once(once, [] {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    });
}

bool SdlRuntime::EnsureVideo() {
    EnsureCore();
    // Returning early when video already runs keeps repeated calls from raising SDL's reference
    // count for the subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void SdlRuntime::SetWindowClass(const std::string& name) {
    // This SDL's X11 and Wayland drivers read the class from the environment when they start;
    // a value the user set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

} // namespace engine
