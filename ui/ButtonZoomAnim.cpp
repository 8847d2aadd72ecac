// The button press zoom: shrink while held, grow back after the release.
// SPDX-License-Identifier: MIT
#include "ui/ButtonZoomAnim.h"

#include <algorithm>

#include "core/CoroutineManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RoutineWaits.h"
#include "engine/Time.h"

// Scales a button down on a press and back up after the release, in two timed phases. The pointer
// handlers only set flags and reset timers; Update moves the scale and ends each phase. With
// EnableButtonInteract, a release also starts a routine that blocks the button one frame later,
// and the end of the grow phase unblocks it.
void ButtonZoomAnim::Awake() {
    // Added by code rather than authored: the button scales itself.
    if (Root == nullptr) Root = &gameObject().GetTransform();
    if (Root != nullptr) originScale = Root->localScale;
    if (EnableButtonInteract) MyBtn = gameObject().GetComponent<engine::Button>();
}

void ButtonZoomAnim::OnPointerDown(const engine::PointerEventData&) {
    zoomSmall = true;
    zoomBig = false;
    zoomSmallTime = 0.0f;
    zoomBigTime = 0.0f;
}

void ButtonZoomAnim::OnPointerUp(const engine::PointerEventData&) {
    zoomSmall = false;
    zoomBig = true;
    zoomSmallTime = 0.0f;
    zoomBigTime = 0.0f;
    auto& routines = Tovrin::Core::CoroutineManager::Instance();
    if (routines.Host() == nullptr) routines.Initialize();
    // Without EnableButtonInteract an empty reference is passed, and the routine then changes
    // nothing.
    routines.Start(BlockNextFrame(EnableButtonInteract ? engine::Ref<engine::Button>(MyBtn) : engine::Ref<engine::Button>()));
}

engine::Routine ButtonZoomAnim::BlockNextFrame(engine::Ref<engine::Button> button) {
    co_await engine::NextFrame{};
    // The button may have been destroyed during the wait, so it is looked up again here.
    if (engine::Button* b = button.Get()) b->interactable = false;
}

// Covers the fraction t of the remaining distance, so the movement slows as it nears the target.
void ButtonZoomAnim::Approach(engine::Vec3 target, float t) {
    if (Root == nullptr) return;
    engine::Vec3& s = Root->localScale;
    s = {s.x + (target.x - s.x) * t, s.y + (target.y - s.y) * t, s.z + (target.z - s.z) * t};
}

void ButtonZoomAnim::Update() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Capped at 1 so that a long frame cannot overshoot: at speed 6, 0.25 s would give 1.5.
    const float t = std::clamp(speed * dt, 0.0f, 1.0f);
    if (zoomSmall || zoomBig) engine::Engine::Current().RequestRedraw(); // the scale moves
    if (zoomSmall) {
        zoomSmallTime += dt;
        const float k = still ? 1.0f : K;
        Approach({originScale.x * k, originScale.y * k, originScale.z * k}, t);
        // Time ends the phase, not the scale reached.
        if (zoomSmallTime >= ZoomTime) {
            zoomSmall = false;
            zoomSmallTime = 0.0f;
        }
    }
    if (zoomBig) {
        zoomBigTime += dt;
        Approach(originScale, t);
        if (zoomBigTime >= ZoomTime) {
            zoomBig = false;
            zoomBigTime = 0.0f;
            if (EnableButtonInteract && MyBtn != nullptr) MyBtn->interactable = true;
        }
    }
}

void ButtonZoomAnim::OnDisable() {
    // With no phase running there is nothing to undo.
    if (!zoomSmall && !zoomBig) return;
    zoomSmall = zoomBig = false;
    zoomSmallTime = zoomBigTime = 0.0f;
    if (Root != nullptr) Root->localScale = originScale;
    if (EnableButtonInteract && MyBtn != nullptr) MyBtn->interactable = true;
}
