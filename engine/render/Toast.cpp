// The toast message and how long it stays, in the engine's real time.
// SPDX-License-Identifier: MIT
#include "engine/render/Toast.h"

#include "engine/Engine.h"

namespace engine {
namespace {
std::string gText;
double gUntil = -1.0;
float gTextScale = 1.0f;

double Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->RealTime() : 0.0;
}
} // namespace

void Toast::Show(std::string text, double seconds) {
    gText = std::move(text);
    gUntil = Now() + seconds;
}

void Toast::Clear() {
    gText.clear();
    gUntil = -1.0;
}

void Toast::SetTextScale(float scale) { gTextScale = scale > 0.0f ? scale : 1.0f; }
float Toast::TextScale() { return gTextScale; }

bool Toast::IsShowing() { return !gText.empty() && Now() < gUntil; }

std::string Toast::Text() { return IsShowing() ? gText : std::string(); }

std::string Toast::LastShown() { return gText; }

} // namespace engine
