// Safe-area insets in design units.
// SPDX-License-Identifier: MIT
#include "core/ScreenAdapt_SafeArea.h"

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"

namespace Tovrin::Core {

void ScreenAdapt_SafeArea::Awake() {
    mRectTrans = gameObject().GetComponent<engine::RectTransform>();
    if (!mRectTrans) mRectTrans = gameObject().AddComponent<engine::RectTransform>();
}

void ScreenAdapt_SafeArea::Update() {
    ActualScreen = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (FollowCanvas) {
        if (const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
            const float scale = canvas->ScaleFactor();
            if (scale > 0.0f) BaseScreen = {ActualScreen.x / scale, ActualScreen.y / scale};
        }
    }
    ConvertFactor = {ActualScreen.x / BaseScreen.x, ActualScreen.y / BaseScreen.y};
    mRectTrans->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    const engine::Rect safe = engine::Screen::SafeArea();
    mRectTrans->SetOffsetMin({safe.x / ConvertFactor.x, safe.y / ConvertFactor.y});
    // The safe area's right and top edges, so an inset at the left or bottom does not also
    // pull in the opposite edge.
    mRectTrans->SetOffsetMax({safe.XMax() / ConvertFactor.x - BaseScreen.x, safe.YMax() / ConvertFactor.y - BaseScreen.y});
}

} // namespace Tovrin::Core
