// Finds what a pointer press lands on, top-down: view elements first (last-drawn canvas and
// element first; any press target stops the search, so a full-screen mask blocks the world),
// then world colliders through the main camera (nearest first).
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace engine {

class GameObject;
class Input;

class HitTester {
public:
    // screenPoint in pixels from the top left of the screen.
    static GameObject* Find(Vec2 screenPoint);
    static GameObject* FindView(Vec2 screenPoint, bool& blocked);
    static GameObject* FindWorld(Vec2 screenPoint);
    // Makes Find the input's hit tester.
    static void Install(Input& input);
};

} // namespace engine
