// Screen information, fed by the backend and read by game code.
#include "engine/render/Screen.h"

namespace engine {
namespace {
int gWidth = 900;
int gHeight = 1950;
Rect gSafe{0, 0, 900, 1950};
float gDpi = 160.0f;
} // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
Rect Screen::SafeArea() { return gSafe; }
float Screen::Dpi() { return gDpi; }

void Screen::SetSize(int width, int height) {
    // Compared before gWidth and gHeight change, since gSafe can only match the old size. From 900
    // x 1950 with a full safe area, SetSize(1080, 2400) widens it to 1080 x 2400; one of 0, 90,
    // 900, 1800 stays untouched until SetSafeArea.
    const bool full = gSafe == Rect(0, 0, static_cast<float>(gWidth), static_cast<float>(gHeight));
    gWidth = width;
    gHeight = height;
    if (full) gSafe = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(Rect safeArea) { gSafe = safeArea; }
void Screen::SetDpi(float dpi) { gDpi = dpi; }

void Screen::Reset() {
    gWidth = 900;
    gHeight = 1950;
    gSafe = Rect(0, 0, 900, 1950);
    gDpi = 160.0f;
}

} // namespace engine
