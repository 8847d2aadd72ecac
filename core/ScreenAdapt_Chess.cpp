// Board scaling by screen aspect.
// SPDX-License-Identifier: MIT
#include "core/ScreenAdapt_Chess.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"

namespace Tovrin::Core {

void ScreenAdapt_Chess::Awake() { ActualScreen = BaseScreen; }

void ScreenAdapt_Chess::Update() {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    const engine::Vec2 d = screen - ActualScreen;
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    ActualScreen = screen;
    ActualRatio = screen.x / screen.y;
    BaseRatio = BaseScreen.x / BaseScreen.y;
    ZoomScale = ActualRatio / BaseRatio;
    transform().localScale = {ZoomScale, ZoomScale, ZoomScale};
    engine::Engine::Current().RequestRedraw(); // set from Update: the frame loop cannot tell
}

} // namespace Tovrin::Core
