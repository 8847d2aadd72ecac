// Frame-rate display: counts frames against the engine's real time.
// SPDX-License-Identifier: MIT
#include "core/ShowFPS.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"

namespace Tovrin::UI {

void ShowFPS::Start() {
    LastInterval = engine::Engine::Current().RealTime();
    Frames = 0;
}

void ShowFPS::Update() {
    engine::TextLabel* label = FPSText.Get();
    if (!label) return;
    ++Frames;
    const double now = engine::Engine::Current().RealTime();
    if (!(LastInterval + UpdateInterval < now)) return;
    FPS = static_cast<float>(Frames / (now - LastInterval));
    Frames = 0;
    LastInterval = now;
    char buffer[64];
    if (FPSShowMode == ShowMode::ms)
        std::snprintf(buffer, sizeof buffer, "%.2f, %.2fms", FPS, 1000.0f / FPS);
    else
        std::snprintf(buffer, sizeof buffer, "FPS:%d", static_cast<int>(std::ceil(FPS)));
    mTempBuilder.assign(buffer);
    label->SetText(mTempBuilder);
    engine::Engine::Current().RequestRedraw(); // set from Update: the frame loop cannot tell
}

} // namespace Tovrin::UI
