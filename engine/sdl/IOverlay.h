// A debug layer over the game window (an inspector, an editor's panels): it sees each platform
// event before the game and draws over the scene before the frame is shown.
// SPDX-License-Identifier: MIT
#pragma once

// Only the names: the backend's users need no SDL header to hold an overlay.
union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class IOverlay {
public:
    virtual ~IOverlay() = default;

    // The window and renderer it draws with: called once the window is open (at once if it
    // already is), and Detach before they close or the overlay is removed.
    virtual void Attach(SDL_Window*, SDL_Renderer*) {}
    virtual void Detach() {}
    // Each platform event, before the game sees it. True keeps pointer and key events from the
    // game; quitting and window changes reach the game whatever it returns.
    virtual bool HandleEvent(const SDL_Event& event) = 0;
    // Each frame, after the scene is drawn and before the frame is shown. The renderer's target,
    // colour and blend mode are whatever the scene left: set what it needs.
    virtual void Draw(SDL_Renderer* renderer) = 0;
    // Asked when the user closes the window: false keeps it open (the overlay asks the user
    // first, e.g. about unsaved work, and quits the engine itself once answered).
    virtual bool AllowQuit() { return true; }
};

} // namespace engine
