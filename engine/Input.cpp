// Input delivery: key state per frame and pointer events to handlers up the hierarchy.
// SPDX-License-Identifier: MIT
#include "engine/Input.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PointerHandlers.h"

namespace engine {
namespace {
// The nearest object from hit upwards with an active handler of type H.
template <class H>
GameObject* FindHandlerObject(GameObject* hit) {
    // Starts at hit itself, and a null hit gives nullptr. An object whose only handlers of this
    // type are inactive or disabled is passed over, so the event goes on to its ancestors.
    for (GameObject* g = hit; g; g = g->Parent()) {
        for (auto& c : g->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return g;
    }
    return nullptr;
}

template <class H, class F>
void SendTo(GameObject* g, F&& call) {
    if (!g) return;
    // Copy the list: a handler may add components or deactivate the object.
    std::vector<Component*> comps;
    for (auto& c : g->Components()) comps.push_back(c.get());
    // Checked before each call, because a handler that ran earlier in the loop may have destroyed
    // the object. For the same reason each component's active state is read right before its own
    // call, not while copying.
    Ref<GameObject> alive(g);
    for (Component* c : comps) {
        if (!alive) return;
        if (auto* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled()) call(*h);
    }
}
} // namespace

void Input::QueueKey(KeyCode key, bool down) {
    mQueue.push_back({Event::Kind::Key, key, down, {}, 0, 0.0f, {}, false});
}

void Input::QueuePadButton(PadButton button, bool down) {
    // Neither value is a real button, and BeginFrame turns the button into an array index
    // unchecked.
    if (button == PadButton::None || button == PadButton::Count) return;
    mQueue.push_back({Event::Kind::Pad, KeyCode::None, down, {}, 0, 0.0f, {}, false, button});
}

void Input::QueueStick(Vec2 deflection) {
    // Only the latest position matters: a burst of motion costs one event.
    if (!mQueue.empty() && mQueue.back().kind == Event::Kind::Stick) {
        mQueue.back().point = deflection;
        return;
    }
    mQueue.push_back({Event::Kind::Stick, KeyCode::None, false, deflection, 0, 0.0f, {}, false});
}

void Input::QueuePadConnected(bool connected) {
    mQueue.push_back({Event::Kind::PadConnection, KeyCode::None, connected, {}, 0, 0.0f, {}, false});
}

void Input::SetPadHeld(std::size_t i) {
    // A direction can be held by its button and by the stick at once. Only the change from neither
    // to either counts as a press, so pushing the stick left while the left button is down gives
    // no second press, and letting go of one keeps the direction held.
    const bool held = mPadPressed[i] || mStickHeld[i];
    if (held && !mPadHeld[i]) {
        mPadDown[i] = true;
        mPadHeldFor[i] = 0.0;
    }
    mPadHeld[i] = held;
}

void Input::AdvanceRepeats(double dt) {
    // Due again once past the delay, then at each interval; a long frame repeats once. The
    // slack keeps frame steps that add up to the delay (24 of 1/60 s) from missing it.
    constexpr double kSlack = 1e-6;
    auto step = [dt](bool held, bool down, double& heldFor) {
        // The frame of the press adds no time, so the delay counts from a held time of zero.
        if (!held || down) return false;
        const double before = heldFor + kSlack;
        heldFor += dt;
        const double now = heldFor + kSlack;
        if (now < kRepeatDelay) return false;
        if (before < kRepeatDelay) return true;
        // Compares the whole intervals passed since the delay before and after this frame. Going
        // from 0.9 to 1.1 intervals changes the count from 0 to 1 and repeats; going from 0.9 to
        // 3.2 changes it from 0 to 3 and still repeats once.
        return static_cast<long>((now - kRepeatDelay) / kRepeatInterval) !=
               static_cast<long>((before - kRepeatDelay) / kRepeatInterval);
    };
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        // Keys restart their held time here; pad buttons did so in SetPadHeld.
        if (mDown[i]) mKeyHeldFor[i] = 0.0;
        mKeyRepeat[i] = step(mHeld[i], mDown[i], mKeyHeldFor[i]);
    }
    for (std::size_t i = 0; i < kPadCount; ++i) mPadRepeat[i] = step(mPadHeld[i], mPadDown[i], mPadHeldFor[i]);
}

void Input::QueuePointer(Vec2 p, bool down, int id) {
    mQueue.push_back({Event::Kind::Pointer, KeyCode::None, down, p, id, 0.0f, {}, false});
}

void Input::QueuePointerMove(Vec2 p, int id) {
    // Merges only with a move of the same pointer at the very end of the queue, so a press or
    // release queued between two moves keeps its place in the order.
    if (!mQueue.empty() && mQueue.back().kind == Event::Kind::PointerMove && mQueue.back().pointerId == id) {
        mQueue.back().point = p;
        return;
    }
    mQueue.push_back({Event::Kind::PointerMove, KeyCode::None, false, p, id, 0.0f, {}, false});
}

void Input::QueueWheel(float notches) {
    mQueue.push_back({Event::Kind::Wheel, KeyCode::None, false, {}, 0, notches, {}, false});
}

void Input::QueuePressObject(GameObject* o) {
    mQueue.push_back({Event::Kind::PressObject, KeyCode::None, true, {}, 0, 0.0f, Ref<GameObject>(o), false});
}

void Input::QueueReleaseObject(GameObject* o) {
    mQueue.push_back({Event::Kind::ReleaseObject, KeyCode::None, false, {}, 0, 0.0f, Ref<GameObject>(o), false});
}

void Input::QueueTapObject(GameObject* o) {
    QueuePressObject(o);
    // The last field sets nextFrame: BeginFrame holds the release back once, so the object stays
    // pressed for at least one frame. Of two taps queued together, the first is pressed and
    // released in frames 1 and 2, the second in frames 3 and 4.
    mQueue.push_back({Event::Kind::ReleaseObject, KeyCode::None, false, {}, 0, 0.0f, Ref<GameObject>(o), true});
}

void Input::QueueCancelPress() { mQueue.push_back({Event::Kind::CancelPress, KeyCode::None, false, {}, 0, 0.0f, {}, false}); }

void Input::QueueZoom(float steps, Vec2 p, Vec2 moved) { mZoomQueue.push_back({steps, p, moved}); }

void Input::BeginFrame(double realDelta) {
    mDown.fill(false);
    mUp.fill(false);
    mPadDown.fill(false);
    mWheel = 0.0f;
    mZoomSteps = 0.0f;
    mPanPixels = {};
    // Zooms have their own queue and are all taken in one frame: steps and movement add up, while
    // the point is that of the last one.
    for (const Zoom& z : mZoomQueue) {
        ++mDelivered;
        mZoomSteps += z.steps;
        mZoomPoint = z.point;
        mPanPixels = {mPanPixels.x + z.moved.x, mPanPixels.y + z.moved.y};
    }
    mZoomQueue.clear();
    // Events held back for the next frame, in their queued order. Key, wheel and pad events behind
    // them are still delivered now, so they can overtake a waiting pointer event.
    std::deque<Event> later;
    bool sawPointer = false;
    while (!mQueue.empty()) {
        Event e = std::move(mQueue.front());
        mQueue.pop_front();
        if (e.nextFrame) {
            e.nextFrame = false;
            later.push_back(std::move(e));
            continue;
        }
        // One press or release per frame, so a down and an up never land in one frame.
        bool pointerEvent = e.kind != Event::Kind::Key && e.kind != Event::Kind::Wheel && e.kind != Event::Kind::Pad &&
                            e.kind != Event::Kind::Stick && e.kind != Event::Kind::PadConnection;
        // Moves use up the frame's one pointer event too: a press, a move and a release queued
        // together take three frames.
        if (pointerEvent && sawPointer) {
            later.push_back(std::move(e));
            continue;
        }
        ++mDelivered;
        switch (e.kind) {
        case Event::Kind::Key: {
            std::size_t i = Index(e.key);
            // Only a change of state counts, so repeated downs from a held key give one press. A
            // key that goes down and up within one frame sets both mDown and mUp and ends up not
            // held.
            if (e.down && !mHeld[i]) mDown[i] = true;
            if (!e.down && mHeld[i]) mUp[i] = true;
            mHeld[i] = e.down;
            // Shift alone changes nothing the player sees; any other key brings the ring back.
            if (e.down && e.key != KeyCode::Shift) mLastDevice = InputDevice::Keys;
            break;
        }
        case Event::Kind::Pad: {
            const std::size_t i = PadIndex(e.pad);
            mPadPressed[i] = e.down;
            SetPadHeld(i);
            if (e.down) mLastDevice = InputDevice::Pad;
            break;
        }
        case Event::Kind::Stick: {
            struct Way {
                PadButton button;
                float along; // the deflection towards it
            };
            const Way ways[] = {{PadButton::DPadRight, e.point.x},
                                {PadButton::DPadLeft, -e.point.x},
                                {PadButton::DPadUp, e.point.y},
                                {PadButton::DPadDown, -e.point.y}};
            for (const Way& w : ways) {
                const std::size_t i = PadIndex(w.button);
                const bool was = mStickHeld[i];
                // The threshold depends on whether the direction is already held, so pressing and
                // letting go happen at different deflections. Each way is judged alone, so a
                // diagonal can hold two directions.
                mStickHeld[i] = was ? w.along > kStickRelease : w.along > kStickPress;
                if (mStickHeld[i] && !was) mLastDevice = InputDevice::Pad;
                SetPadHeld(i);
            }
            break;
        }
        case Event::Kind::PadConnection:
            mPads = e.down ? mPads + 1 : std::max(0, mPads - 1);
            // A controller pulled out sends no releases: whatever it held would stay held (and
            // repeat). Every button lets go; one still held on another controller is pressed anew.
            if (!e.down) {
                // The two sources are cleared along with the result, since SetPadHeld would
                // otherwise compute the button as held again at its next call.
                mPadPressed.fill(false);
                mStickHeld.fill(false);
                mPadHeld.fill(false);
            }
            break;
        case Event::Kind::Pointer:
            sawPointer = true;
            mPointer = e.point;
            if (e.down) {
                mLastDevice = InputDevice::Pointer;
                mPointerHeld = true;
                // Without a hit tester the press is still delivered, as one on nothing, and
                // replaces the remembered press.
                DeliverDown(mHitTester ? mHitTester(e.point) : nullptr, e.point, e.pointerId);
            } else {
                mPointerHeld = false;
                DeliverUp(e.point, e.pointerId, mHitTester ? mHitTester(e.point) : nullptr, true);
            }
            break;
        case Event::Kind::PointerMove:
            sawPointer = true;
            // The position follows moves only during a press; otherwise it stays where the last
            // press or release put it.
            if (mPointerHeld) mPointer = e.point;
            break;
        case Event::Kind::Wheel:
            mWheel += e.notches;
            mLastDevice = InputDevice::Pointer;
            break;
        case Event::Kind::PressObject:
            sawPointer = true;
            mLastDevice = InputDevice::Pointer;
            // If the object is gone by now, the press is dropped and the remembered press stays as
            // it was.
            if (GameObject* g = e.object.Get()) DeliverDown(g, {}, 0);
            break;
        case Event::Kind::ReleaseObject:
            sawPointer = true;
            DeliverUp({}, 0, e.object.Get(), true);
            break;
        case Event::Kind::CancelPress:
            sawPointer = true;
            mPointerHeld = false;
            // With no object under the pointer, the pressed object still gets its release but no
            // click can follow.
            DeliverUp(mPointer, 0, nullptr, false);
            break;
        }
    }
    // The loop ran until mQueue was empty, including whatever handlers queued meanwhile, so this
    // assignment loses nothing. Repeats come after it because they need this frame's presses.
    mQueue = std::move(later);
    AdvanceRepeats(realDelta);
}

void Input::DeliverDown(GameObject* hit, Vec2 point, int id) {
    // Remembers the object that was hit, not the handler found above it, because the release and
    // the click each search upwards for their own handler type. There is one remembered press,
    // whatever the pointer id.
    mPressed = Ref<GameObject>(hit);
    mClickCancelled = false;
    PointerEventData data{point, id, hit};
    SendTo<IPointerDownHandler>(FindHandlerObject<IPointerDownHandler>(hit),
                                [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void Input::DeliverUp(Vec2 point, int id, GameObject* over, bool) {
    GameObject* pressed = mPressed.Get();
    // The press is forgotten before any handler runs. The cancel flag is copied first, so setting
    // it from OnPointerUp is too late to stop this click.
    mPressed.Reset();
    const bool clickCancelled = mClickCancelled;
    mClickCancelled = false;
    PointerEventData data{point, id, pressed, over};
    // The release goes to where the press went down, wherever the pointer is now.
    SendTo<IPointerUpHandler>(FindHandlerObject<IPointerUpHandler>(pressed),
                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!pressed || !over || clickCancelled) return;
    GameObject* clickDown = FindHandlerObject<IPointerClickHandler>(pressed);
    // Compares the objects that handle the click, not the ones hit: pressing a button's label and
    // releasing on its icon still clicks the button, while releasing over another button clicks
    // neither.
    if (clickDown && clickDown == FindHandlerObject<IPointerClickHandler>(over))
        SendTo<IPointerClickHandler>(clickDown, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

} // namespace engine
