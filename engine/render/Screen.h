// What the game knows of the screen: its size in pixels, the safe area, the pixel density and
// whether the system asks for less motion on it.
// The backend feeds it (the window's drawable size); headless starts at 900 x 1950.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/render/Rect.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // In pixels from the lower-left corner of the screen, clear of notches and system bars.
    static Rect SafeArea();
    static float Dpi();
    // The least height, in screen pixels, of an element the player presses with a finger on
    // this device (44 CSS pixels on a phone's browser); 0 where the pointer is a mouse.
    static float TouchTargetPixels();
    // The system asks for less motion (the browser's prefers-reduced-motion: reduce); false where
    // it says nothing. Only the default of the player's own setting.
    static bool PrefersReducedMotion();

    // A new size; a safe area that covered the whole screen keeps covering it.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect safeArea);
    static void SetDpi(float dpi);
    static void SetTouchTargetPixels(float pixels);
    static void SetPrefersReducedMotion(bool bReduce);
    // The safe area of a width x height screen whose edges are covered by these insets (screen
    // pixels from the top, right, bottom and left edge); insets that meet leave an empty area.
    static Rect SafeAreaFromInsets(int width, int height, float top, float right, float bottom, float left);
    // Back to 900 x 1950 with a full safe area, no touch target size and no wish for less
    // motion (tests).
    static void Reset();
};

} // namespace engine
