// Interfaces a component implements to receive pointer presses on its object.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace engine
