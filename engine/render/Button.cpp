// Buttons: presses and clicks reach the listeners only while the button is interactable.
// SPDX-License-Identifier: MIT
#include "engine/render/Button.h"

#include "engine/GameObject.h"
#include "engine/render/ViewGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && ViewGroup::InteractableAt(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Press feedback must end even if the button turned non-interactable while held.
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
