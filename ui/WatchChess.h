// The watch-board button: while it is held the whole interface is invisible and deaf.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/PointerHandlers.h"

class WatchChess : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

protected:
    // The button starts hidden.
    void Awake() override;
};
