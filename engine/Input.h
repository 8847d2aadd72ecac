// Keys, controller buttons and pointer presses: queued by the backend or a test, delivered in
// the input phase.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/KeyCode.h"
#include "engine/PadButton.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

class GameObject;

// What the player used last: the keyboard or a controller show the focus ring, a pointer hides it.
enum class InputDevice { Pointer, Keys, Pad };

class Input {
public:
    // A held key or controller button repeats after this long, then this often (real time).
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;
    // The left stick counts as the d-pad past this deflection, and lets go under the second
    // (so a stick resting near the line does not flicker).
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.35f;

    // The drawing layer installs this: the topmost object under a screen point (views first,
    // then world colliders through the main camera), or nullptr.
    using HitTester = std::function<GameObject*(Vec2 screenPoint)>;
    void SetHitTester(HitTester tester) { mHitTester = std::move(tester); }

    // Queued now, delivered in the next frame's input phase.
    void QueueKey(KeyCode key, bool down);
    void QueuePointer(Vec2 screenPoint, bool down, int pointerId = 0);
    // A controller button went down or up; any controller counts (one player).
    void QueuePadButton(PadButton button, bool down);
    // The left stick's deflection, x to the right and y up, each -1 .. 1.
    void QueueStick(Vec2 deflection);
    // A controller was plugged in or pulled out. Pulling one out lets go of every controller
    // button, so nothing it held stays pressed.
    void QueuePadConnected(bool connected);
    // A held pointer moved (a drag); a move queued right before it is replaced, so a burst of
    // motion costs one event.
    void QueuePointerMove(Vec2 screenPoint, int pointerId = 0);
    // The wheel turned by this many notches, positive away from the player (up the page).
    void QueueWheel(float notches);
    // Presses or releases an object directly, without hit-testing (tests, scripted input).
    void QueuePressObject(GameObject* object);
    void QueueReleaseObject(GameObject* object);
    // Both, as one tap: down in one frame, up in the next.
    void QueueTapObject(GameObject* object);
    // A zoom of `steps` (a wheel notch or a pinch; positive zooms in) about a screen point, and
    // a two-finger pan of `moved` pixels. Delivered in the next frame, summed with others there.
    void QueueZoom(float steps, Vec2 screenPoint, Vec2 moved);
    // The press under way becomes no press (a second finger made it a pinch): its object gets
    // its release, with nothing under it, so no click follows.
    void QueueCancelPress();

    // Per-frame key state, read in Update.
    bool GetKey(KeyCode key) const { return mHeld[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return mDown[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return mUp[Index(key)]; }
    // Down in this frame, or held past kRepeatDelay and due again (every kRepeatInterval).
    bool GetKeyRepeat(KeyCode key) const { return mDown[Index(key)] || mKeyRepeat[Index(key)]; }
    // The d-pad buttons are also held while the left stick points their way.
    bool GetPadButton(PadButton b) const { return mPadHeld[PadIndex(b)]; }
    bool GetPadButtonDown(PadButton b) const { return mPadDown[PadIndex(b)]; }
    bool GetPadButtonRepeat(PadButton b) const { return mPadDown[PadIndex(b)] || mPadRepeat[PadIndex(b)]; }
    int PadCount() const { return mPads; }
    InputDevice LastDevice() const { return mLastDevice; }
    Vec2 PointerPosition() const { return mPointer; }
    // This frame's zoom steps, the point of the last, and the pixels panned.
    float ZoomSteps() const { return mZoomSteps; }
    Vec2 ZoomPoint() const { return mZoomPoint; }
    Vec2 PanPixels() const { return mPanPixels; }
    bool PointerHeld() const { return mPointerHeld; }
    // The object the press under way went down on, or nullptr.
    GameObject* Pressed() const { return mPressed.Get(); }
    // Notches the wheel turned in this frame.
    float WheelDelta() const { return mWheel; }
    // A drag took over the press under way: its release still reaches the pressed object's
    // release handlers, but clicks nothing.
    void CancelPressClick() { mClickCancelled = true; }

    // Called by the engine at the start of each frame with the real time since the last.
    void BeginFrame(double realDelta = 0.0);
    // Whether events wait for delivery (the frame that delivers them changes what is shown).
    bool HasQueued() const { return !mQueue.empty() || !mZoomQueue.empty(); }
    // Key and pointer events delivered so far: something that wakes on any input compares it
    // between frames.
    std::uint64_t DeliveredCount() const { return mDelivered; }

private:
    struct Event {
        enum class Kind {
            Key,
            Pad,
            Stick,
            PadConnection,
            Pointer,
            PointerMove,
            Wheel,
            PressObject,
            ReleaseObject,
            CancelPress
        } kind;
        KeyCode key = KeyCode::None;
        bool down = false;
        Vec2 point;
        int pointerId = 0;
        float notches = 0.0f;
        Ref<GameObject> object;
        bool nextFrame = false; // held back one frame (the release of a tap)
        PadButton pad = PadButton::None;
    };

    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    static std::size_t PadIndex(PadButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kPadCount = static_cast<std::size_t>(PadButton::Count);
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
    // Sets the held state a pad button shows (its own press or the stick), noting down and up.
    void SetPadHeld(std::size_t i);
    void AdvanceRepeats(double realDelta);
    void DeliverDown(GameObject* hit, Vec2 point, int pointerId);
    void DeliverUp(Vec2 point, int pointerId, GameObject* releasedOver, bool useHit);

    HitTester mHitTester;
    std::deque<Event> mQueue;
    std::array<bool, kKeyCount> mHeld{}, mDown{}, mUp{}, mKeyRepeat{};
    std::array<double, kKeyCount> mKeyHeldFor{};
    // mPadPressed: the button itself; mStickHeld: the stick points that way (d-pad slots only).
    std::array<bool, kPadCount> mPadPressed{}, mStickHeld{}, mPadHeld{}, mPadDown{}, mPadRepeat{};
    std::array<double, kPadCount> mPadHeldFor{};
    int mPads = 0;
    InputDevice mLastDevice = InputDevice::Pointer;
    Vec2 mPointer;
    struct Zoom {
        float steps;
        Vec2 point, moved;
    };
    std::deque<Zoom> mZoomQueue; // all delivered in the next frame
    float mZoomSteps = 0.0f;
    Vec2 mZoomPoint, mPanPixels;
    bool mPointerHeld = false;
    float mWheel = 0.0f;
    bool mClickCancelled = false;
    std::uint64_t mDelivered = 0;
    Ref<GameObject> mPressed; // where the current press went down
};

} // namespace engine
