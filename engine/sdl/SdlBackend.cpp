// The window backend: an SDL window and renderer, the performance counter as clock, events.
// SPDX-License-Identifier: MIT
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlatformLog.h"
#include "engine/render/HitTester.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/IOverlay.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/WindowIcon.h"

namespace engine {
namespace {
// Fingers moving apart by this many pixels (of the screen's diagonal's scale) zoom one step.
constexpr float kPinchPixelsPerStep = 60.0f;
// The longest step a frame is given (a stall is cut to it), unless it follows an idle sleep.
constexpr double kLongestStep = 0.1;
// SDL_WaitEventTimeout takes whole milliseconds in an int: longer waits wait for the event.
constexpr double kLongestWaitSeconds = 1e6;
// Wakes the frame loop from its idle sleep when work is posted for the main thread (SDL's event
// queue is safe to push to from any thread).
void WakeFromIdle() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

PadButton MapPadButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return PadButton::None;
    }
}

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    default: return KeyCode::None;
    }
}
} // namespace

struct SdlBackend::Impl {
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderSystem> render;
    Uint64 start = 0;
    double frequency = 1.0;
    float pixelScaleX = 1.0f, pixelScaleY = 1.0f; // drawable pixels per window point
    std::vector<IOverlay*> overlays;              // in the order they were added
    bool hidden = false;                          // hidden or minimised: nothing is drawn
    Vec2 gestureCentre{};                         // the two fingers' centre at the last gesture event
    bool gestureSeen = false;
    int fingersDown = 0;
    bool pinching = false;                        // a second finger came down: no finger presses until all are lifted
    bool sawEvent = false;                        // a platform event arrived this frame
    bool sleptIdle = false;                       // the last frame ended in an idle sleep
    bool catchingUp = false;                      // this frame steps over a long idle sleep
    bool heldBack = false;                        // a frame was held back from the window
    std::map<SDL_JoystickID, SDL_GameController*> pads; // open controllers by instance id
    Vec2 stick{};                                       // the left stick, x right and y up, -1 .. 1

    void OpenPad(int deviceIndex, Input& input) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (pad == nullptr) {
            PlatformLog::Warning(std::string("game controller not opened: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads.count(id) != 0) { // already open (added at start and announced again)
            SDL_GameControllerClose(pad);
            return;
        }
        pads[id] = pad;
        input.QueuePadConnected(true);
        const char* name = SDL_GameControllerName(pad);
        PlatformLog::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    }
    void ClosePad(SDL_JoystickID id, Input& input) {
        auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
        input.QueuePadConnected(false);
        PlatformLog::Info("game controller disconnected");
    }
    void CloseAllPads() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        pads.clear();
    }

    bool HasOverlay(const IOverlay* overlay) const {
        return std::find(overlays.begin(), overlays.end(), overlay) != overlays.end();
    }
    // Walks a copy: an overlay may add or remove overlays from its own calls. One removed
    // meanwhile is not called again.
    bool OfferToOverlays(const SDL_Event& e) {
        if (overlays.empty()) return false;
        const std::vector<IOverlay*> walk = overlays;
        for (auto it = walk.rbegin(); it != walk.rend(); ++it)
            if (HasOverlay(*it) && (*it)->HandleEvent(e)) return true;
        return false;
    }
    // Every overlay is asked, so each can prepare its question.
    bool OverlaysAllowQuit() {
        bool allow = true;
        const std::vector<IOverlay*> walk = overlays;
        for (IOverlay* o : walk)
            if (HasOverlay(o) && !o->AllowQuit()) allow = false;
        return allow;
    }
    void DrawOverlays() {
        if (overlays.empty()) return;
        const std::vector<IOverlay*> walk = overlays;
        for (IOverlay* o : walk)
            if (HasOverlay(o)) o->Draw(renderer);
    }
    void DetachOverlays() {
        if (!renderer) return;
        const std::vector<IOverlay*> walk = overlays;
        for (IOverlay* o : walk)
            if (HasOverlay(o)) o->Detach();
    }

    void UpdateScreen() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        pixelScaleX = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
        pixelScaleY = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
        Screen::SetSize(dw, dh);
        // A desktop window has no notch: the safe area is the whole drawable.
        Screen::SetSafeArea(Rect(0, 0, static_cast<float>(dw), static_cast<float>(dh)));
        float ddpi = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    }
};

SdlBackend::SdlBackend(Options options) : mImpl(std::make_unique<Impl>()) { mImpl->options = std::move(options); }

SdlBackend::~SdlBackend() {
    MainThreadQueue::SetWakeHook(nullptr);
    mImpl->CloseAllPads();
    mImpl->DetachOverlays();
    mImpl->render.reset();
    if (mImpl->renderer) SDL_DestroyRenderer(mImpl->renderer);
    if (mImpl->window) SDL_DestroyWindow(mImpl->window);
}

void SdlBackend::FitWindow(int desktopW, int desktopH, int& width, int& height) {
    const double aspect = 900.0 / 1950.0;
    double h = 975.0; // half the design height
    h = std::min(h, desktopH * 0.9);
    h = std::min(h, desktopW * 0.9 / aspect);
    h = std::max(h, 200.0);
    height = static_cast<int>(std::lround(h));
    width = static_cast<int>(std::lround(h * aspect));
}

bool SdlBackend::Available() { return SdlRuntime::EnsureVideo(); }

void SdlBackend::Start(Engine& engine) {
    if (!SdlRuntime::EnsureVideo()) throw std::runtime_error(std::string("no video device: ") + SDL_GetError());
    int w = mImpl->options.width, h = mImpl->options.height;
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 900, 1950};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 1024};
        FitWindow(usable.w, usable.h, w, h);
    }
    mImpl->window = SDL_CreateWindow(mImpl->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mImpl->window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
#ifndef __EMSCRIPTEN__
    // The page's own icons stand for the game in the browser.
    if (!mImpl->options.iconAsset.empty()) WindowIcon::Apply(mImpl->window, mImpl->options.iconAsset);
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The default renderer: hardware where there is one; SDL falls back to software by itself.
    mImpl->renderer = SDL_CreateRenderer(mImpl->window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!mImpl->renderer) mImpl->renderer = SDL_CreateRenderer(mImpl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!mImpl->renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // Vsync where the renderer offers it: presenting then waits for the display, not the CPU.
    // Asked of the renderer made, not in its flags, which would make SDL try (and load) other
    // drivers first where the default one has no vsync. The browser paces frames by itself.
    SDL_RenderSetVSync(mImpl->renderer, 1);
#endif
    mImpl->render = RenderSystem::ForNativeRenderer(mImpl->renderer);
    mImpl->UpdateScreen();
    mImpl->start = SDL_GetPerformanceCounter();
    mImpl->frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    HitTester::Install(engine.GetInput());
    MainThreadQueue::SetWakeHook(&WakeFromIdle);
    // Controllers already plugged in arrive as "added" events in the first frames, like any
    // plugged in later. A platform without them plays on without.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        PlatformLog::Info(std::string("no game controllers: ") + SDL_GetError());
    for (IOverlay* o : std::vector<IOverlay*>(mImpl->overlays))
        if (mImpl->HasOverlay(o)) o->Attach(mImpl->window, mImpl->renderer);
    PlatformLog::Info("window " + std::to_string(w) + "x" + std::to_string(h) + ", renderer " + mImpl->render->RendererName());
}

void SdlBackend::Shutdown(Engine&) {
    MainThreadQueue::SetWakeHook(nullptr);
    mImpl->CloseAllPads();
    mImpl->DetachOverlays();
    mImpl->render.reset();
    if (mImpl->renderer) SDL_DestroyRenderer(mImpl->renderer);
    if (mImpl->window) SDL_DestroyWindow(mImpl->window);
    mImpl->renderer = nullptr;
    mImpl->window = nullptr;
}

double SdlBackend::NowSeconds() { return static_cast<double>(SDL_GetPerformanceCounter() - mImpl->start) / mImpl->frequency; }

double SdlBackend::FrameDelta(double realDelta) {
    // After an idle sleep the whole time slept is one step, so timers fed by frame time (a
    // retry every 10 s) see it pass; that frame takes no input (the events wait for the next
    // frame), and nothing was moving to jump. Otherwise a stall (window dragged, breakpoint)
    // must not become one huge step.
    mImpl->catchingUp = mImpl->sleptIdle && realDelta > kLongestStep;
    mImpl->sleptIdle = false;
    if (mImpl->catchingUp) return realDelta;
    return std::clamp(realDelta, 0.0, kLongestStep);
}

bool SdlBackend::PollEvents(Input& input) {
    bool keepRunning = true;
    SDL_Event e;
    mImpl->sawEvent = false;
    if (mImpl->catchingUp) return true; // this frame only brings the clock up to date
    while (SDL_PollEvent(&e)) {
        mImpl->sawEvent = true; // an overlay or the game may show it: draw this frame
        const bool consumed = mImpl->OfferToOverlays(e);
        if (consumed && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
        switch (e.type) {
        case SDL_QUIT:
            if (mImpl->OverlaysAllowQuit()) keepRunning = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && mImpl->OverlaysAllowQuit()) keepRunning = false;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) mImpl->UpdateScreen();
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                mImpl->hidden = true;
            if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                mImpl->hidden = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                input.QueuePointer({e.button.x * mImpl->pixelScaleX, e.button.y * mImpl->pixelScaleY}, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) != 0 && e.motion.which != SDL_TOUCH_MOUSEID)
                input.QueuePointerMove({e.motion.x * mImpl->pixelScaleX, e.motion.y * mImpl->pixelScaleY});
            break;
        case SDL_FINGERMOTION:
            input.QueuePointerMove({e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()},
                                   static_cast<int>(e.tfinger.fingerId));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            mImpl->gestureSeen = false; // a new pinch starts from where its fingers are
            {
                // SDL's own count when it knows the device (a lost release cannot leave one stuck).
                const int known = SDL_GetNumTouchFingers(e.tfinger.touchId);
                const int before = mImpl->fingersDown;
                if (e.type == SDL_FINGERDOWN)
                    mImpl->fingersDown = known > 0 ? known : before + 1;
                else
                    mImpl->fingersDown = known > 0 ? known : std::max(0, before - 1);
                if (e.type == SDL_FINGERDOWN && mImpl->fingersDown >= 2 && !mImpl->pinching) {
                    // Two fingers zoom and pan: the first one's press is called off.
                    mImpl->pinching = true;
                    input.QueueCancelPress();
                }
            }
            if (mImpl->pinching) {
                if (mImpl->fingersDown == 0) mImpl->pinching = false;
                break;
            }
            input.QueuePointer({e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()}, e.type == SDL_FINGERDOWN,
                               static_cast<int>(e.tfinger.fingerId));
            break;
        case SDL_MOUSEWHEEL: {
            // Wheel notches scroll a list and zoom the board about the pointer (each listener
            // takes them only while its screen is in front); "natural" scrolling is turned back.
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches =
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            if (notches == 0.0f) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            input.QueueWheel(notches);
            input.QueueZoom(notches, {mx * mImpl->pixelScaleX, my * mImpl->pixelScaleY}, {});
            break;
        }
        case SDL_MULTIGESTURE:
            // Two fingers: spreading them zooms in about their centre, moving them together pans.
            if (e.mgesture.numFingers == 2) {
                const Vec2 centre{e.mgesture.x * Screen::Width(), e.mgesture.y * Screen::Height()};
                const float diagonal =
                    std::hypot(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
                Vec2 moved{};
                if (mImpl->gestureSeen) moved = {centre.x - mImpl->gestureCentre.x, centre.y - mImpl->gestureCentre.y};
                mImpl->gestureCentre = centre;
                mImpl->gestureSeen = true;
                input.QueueZoom(e.mgesture.dDist * diagonal / kPinchPixelsPerStep, centre, moved);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED: mImpl->OpenPad(e.cdevice.which, input); break;
        case SDL_CONTROLLERDEVICEREMOVED: mImpl->ClosePad(e.cdevice.which, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.QueuePadButton(MapPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    mImpl->stick.x = v;
                else
                    mImpl->stick.y = -v; // SDL's y grows downwards
                input.QueueStick(mImpl->stick);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat)
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) input.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        default: break;
        }
    }
    return keepRunning;
}

void SdlBackend::Present(Engine& engine) {
    if (!mImpl->render || mImpl->hidden) return;
    if (engine.PresentingHeld()) {
        mImpl->heldBack = true;
        return;
    }
    // An unchanged frame is not drawn again: the window keeps showing the last one. The first
    // frame after a hold is drawn whatever it changed.
    if (!engine.FrameChanged() && !mImpl->sawEvent && !std::exchange(mImpl->heldBack, false)) return;
    mImpl->heldBack = false;
    mImpl->render->Draw(engine);
    mImpl->DrawOverlays();
    mImpl->render->PresentToWindow();
}

void SdlBackend::AddOverlay(IOverlay& overlay) {
    if (mImpl->HasOverlay(&overlay)) return;
    mImpl->overlays.push_back(&overlay);
    if (mImpl->renderer) overlay.Attach(mImpl->window, mImpl->renderer);
}

void SdlBackend::RemoveOverlay(IOverlay& overlay) {
    auto it = std::find(mImpl->overlays.begin(), mImpl->overlays.end(), &overlay);
    if (it == mImpl->overlays.end()) return;
    mImpl->overlays.erase(it);
    if (mImpl->renderer) overlay.Detach();
}

void SdlBackend::Pace(Engine& engine, double frameStartSeconds, int targetFrameRate) {
    // A frame that only brought the clock up to date after a sleep is followed at once by the
    // one that takes the event that ended the sleep.
    if (mImpl->catchingUp || engine.QuitRequested()) return;
    if (targetFrameRate <= 0) targetFrameRate = 60; // a desktop window never needs to spin faster
    // Frames held back from the window are not paced: the first screen comes as soon as it is built.
    double wait = engine.PresentingHeld() ? 0.0 : 1.0 / targetFrameRate;
    // Nothing changed (or nothing can be seen): sleep until the next event, posted work or the
    // next thing due (see Engine::IdleWaitSeconds); frames stepped by hand, or held back from
    // the window (whose hold may run out), wake at least every poll interval.
    const bool idle = !mImpl->sawEvent && (mImpl->hidden || !engine.FrameChanged());
    if (idle) {
        // Hidden, what changed cannot be seen: only what is due counts.
        const double due = mImpl->hidden && engine.FrameChanged() ? 0.0 : engine.IdleWaitSeconds();
        wait = std::max(wait, mImpl->hidden && due == 0.0 ? Engine::kPollSeconds : due);
        if (!engine.InRunLoop() || engine.PresentingHeld())
            wait = std::min(wait, std::max(1.0 / targetFrameRate, Engine::kPollSeconds));
    }
    const double remaining = wait - (NowSeconds() - frameStartSeconds);
    if (remaining <= 0.0005) return;
    if (!idle) {
        SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
        return;
    }
    mImpl->sleptIdle = true;
    if (std::isinf(remaining) || remaining > kLongestWaitSeconds)
        SDL_WaitEvent(nullptr); // nothing is due: the next event (or posted work) wakes it
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(remaining * 1000.0))); // an event wakes it early
}

void SdlBackend::SaveScreenshot(const std::string& file) const {
    if (!mImpl->render) throw std::runtime_error("screenshot " + file + ": no window");
    // The back buffer is undefined after showing it: draw the frame again and read it first.
    Engine& engine = Engine::Current();
    mImpl->render->Draw(engine);
    mImpl->render->SavePng(file);
}

void SdlBackend::SaveWindowScreenshot(const std::string& file) const {
    if (!mImpl->render) throw std::runtime_error("screenshot " + file + ": no window");
    Engine& engine = Engine::Current();
    mImpl->render->Draw(engine);
    mImpl->DrawOverlays();
    mImpl->render->SavePng(file);
}

std::string SdlBackend::RendererName() const { return mImpl->render ? mImpl->render->RendererName() : std::string(); }

void SdlBackend::SetClipboardText(const std::string& text) {
    mClipboard = text;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        PlatformLog::Warning(std::string("the clipboard was not written: ") + SDL_GetError());
}

std::string SdlBackend::ClipboardText() {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace engine
