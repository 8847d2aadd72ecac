// Screen information, fed by the backend and read by game code.
// SPDX-License-Identifier: MIT
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
// These starting values are repeated in Reset, so a change to one must be made in both places.
int gWidth = 900;
int gHeight = 1950;
Rect gSafe{0, 0, 900, 1950};
float gDpi = 160.0f;
float gTouchTarget = 0.0f;
bool gReducedMotion = false;
} // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
Rect Screen::SafeArea() { return gSafe; }
float Screen::Dpi() { return gDpi; }
float Screen::TouchTargetPixels() { return gTouchTarget; }
bool Screen::PrefersReducedMotion() { return gReducedMotion; }

void Screen::SetSize(int width, int height) {
    // Compared with the old size, so this must run before gWidth and gHeight are overwritten. A
    // full 900 x 1950 area resized to 1080 x 2400 becomes 1080 x 2400; an inset area is left as it
    // was until SetSafeArea replaces it.
    const bool full = gSafe == Rect(0, 0, static_cast<float>(gWidth), static_cast<float>(gHeight));
    gWidth = width;
    gHeight = height;
    if (full) gSafe = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(Rect safeArea) { gSafe = safeArea; }
void Screen::SetDpi(float dpi) { gDpi = dpi; }
void Screen::SetPrefersReducedMotion(bool bReduce) { gReducedMotion = bReduce; }
// The comparison is false for NaN too, so that is stored as 0, like a negative size.
void Screen::SetTouchTargetPixels(float pixels) { gTouchTarget = pixels > 0.0f ? pixels : 0.0f; }

Rect Screen::SafeAreaFromInsets(int width, int height, float top, float right, float bottom, float left) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float x = std::clamp(left, 0.0f, w), y = std::clamp(bottom, 0.0f, h);
    // The low bound is x, so the left inset wins where insets meet: width 100, left 70 and right
    // 50 give x 70, xMax 70 and width 0, not -20. Top and bottom work alike, with bottom winning.
    const float xMax = std::clamp(w - std::max(right, 0.0f), x, w);
    const float yMax = std::clamp(h - std::max(top, 0.0f), y, h);
    return Rect(x, y, xMax - x, yMax - y);
}

void Screen::Reset() {
    gWidth = 900;
    gHeight = 1950;
    gSafe = Rect(0, 0, 900, 1950);
    gDpi = 160.0f;
    gTouchTarget = 0.0f;
    gReducedMotion = false;
}

} // namespace engine
