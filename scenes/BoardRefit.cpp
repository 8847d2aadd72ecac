// The board camera's refit on screen changes.
#include "scenes/BoardRefit.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

void BoardRefit::Refit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    mWidth = engine::Screen::Width();
    mHeight = engine::Screen::Height();
    mSafeArea = engine::Screen::SafeArea();
    mTouchTarget = engine::Screen::TouchTargetPixels();
    const engine::Vec2 screen{static_cast<float>(mWidth), static_cast<float>(std::max(1, mHeight))};
    const BoardCamera::Insets in = useBars ? BoardCamera::BarInsets(screen) : insets;
    const float ppu = BoardCamera::PixelsPerUnitFor(columns, rows, pitch, screen, in);
    camera->orthographicSize = screen.y / (2.0f * ppu);
    // The board's centre sits in the middle of the free band: the camera looks a little above
    // it when the top bar is the shorter one, below it otherwise.
    const float shift = (in.top - in.bottom) * 0.5f / ppu;
    // Likewise across, between the sides' insets.
    const float across = (in.right - in.left) * 0.5f / ppu;
    camera->gameObject().GetTransform().localPosition = {centre.x + across, centre.y + shift,
                                                         camera->gameObject().GetTransform().localPosition.z};
}

void BoardRefit::Update() {
    if (engine::Screen::Width() != mWidth || engine::Screen::Height() != mHeight ||
        !(engine::Screen::SafeArea() == mSafeArea) || engine::Screen::TouchTargetPixels() != mTouchTarget) {
        Refit();
        engine::Engine::Current().RequestRedraw(); // moved from an Update: the frame loop cannot tell
    }
}
