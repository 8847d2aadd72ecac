// A pressable view element: click listeners, an interactable flag, and press and release
// events for press feedback (the zoom of a pressed button).
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/render/UiEvent.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent onClick;
    UiEvent onPointerDown;
    UiEvent onPointerUp;

    // Its own flag, its object active, and every view group above interactable.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace engine
