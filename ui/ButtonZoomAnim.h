// Press feedback of a button: it shrinks while held, grows back on release, and can refuse
// further clicks while it grows back.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"
#include "engine/render/Button.h"

class ButtonZoomAnim : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // Set in the scene editor: the object scaled (its own object when left unset), and whether
    // the button's flag is switched too.
    engine::Transform* Root = nullptr;
    bool EnableButtonInteract = false;

    engine::Vec3 originScale{1.0f, 1.0f, 1.0f}; // Root's scale when created: the rest scale
    float K = 0.9f;                             // the pressed scale, times originScale
    float ZoomTime = 0.4f;                      // seconds of the shrink and of the grow phase
    bool zoomSmall = false;                     // read-only: shrinking
    bool zoomBig = false;                       // read-only: growing back
    engine::Button* MyBtn = nullptr;            // taken when created, only with EnableButtonInteract
    float zoomSmallTime = 0.0f;
    float zoomBigTime = 0.0f;
    float speed = 6.0f; // approach rate per second
    // Reduced motion: the button keeps its size (the phases and the click block still run).
    bool still = false;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    // A button hidden mid-zoom (its view closed by its own click) comes back at its rest size.
    void OnDisable() override;

private:
    // One frame after a release, so the release's own click is delivered first.
    static engine::Routine BlockNextFrame(engine::Ref<engine::Button> button);
    void Approach(engine::Vec3 target, float t);
};
