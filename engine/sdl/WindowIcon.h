// The window's icon (the window list, the task bar, alt-tab) drawn from an SVG or PNG asset.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class WindowIcon {
public:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

    // The pixels the window manager gets (_NET_WM_ICON on X11): big enough for a task bar at 2x.
    static constexpr int kPixels = 128;

    // Reads the asset through the checked reader and draws it px square (an SVG is drawn at that
    // size, a PNG scaled). Throws std::runtime_error naming the file and what went wrong.
    static Surface Draw(const std::string& assetKey, int px = kPixels);
    // Draws the icon and sets it on the window. A failure is one warning in the log: the window
    // keeps the desktop's default icon and the game goes on.
    static void Apply(SDL_Window* window, const std::string& assetKey);
};

} // namespace engine
