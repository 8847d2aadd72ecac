// What the game knows of the screen: its size in pixels, the safe area and the pixel density.
// The backend feeds it (the window's drawable size); headless starts at 900 x 1950.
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

    // A new size; a safe area that covered the whole screen keeps covering it.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect safeArea);
    static void SetDpi(float dpi);
    // Back to 900 x 1950 with a full safe area (tests).
    static void Reset();
};

} // namespace engine
