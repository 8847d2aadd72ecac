// The board camera's refit on screen changes.
// SPDX-License-Identifier: MIT
#include "scenes/BoardRefit.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/StoryBannerLayout.h"

void BoardRefit::Refit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    mWidth = engine::Screen::Width();
    mHeight = engine::Screen::Height();
    mSafeArea = engine::Screen::SafeArea();
    mTouchTarget = engine::Screen::TouchTargetPixels();
    const engine::Vec2 screen{static_cast<float>(mWidth), static_cast<float>(std::max(1, mHeight))};
    BoardCamera::Insets in = useBars ? BoardCamera::BarInsets(screen) : insets;
    mBannerShown = BannerShown();
    if (mBannerShown) in = StoryBannerLayout::Place(*banner, columns, rows, pitch, screen, in);
    const float ppu = BoardCamera::PixelsPerUnitFor(columns, rows, pitch, screen, in);
    mFittedPpu = ppu;
    mFreePixels = {std::max(1.0f, screen.x - in.left - in.right), std::max(1.0f, screen.y - in.top - in.bottom)};
    // The board's centre sits in the middle of the free band: the camera looks a little above
    // it when the top bar is the shorter one, below it otherwise.
    const float shift = (in.top - in.bottom) * 0.5f / ppu;
    // Likewise across, between the safe area's sides.
    const float across = (in.right - in.left) * 0.5f / ppu;
    mFittedPosition = {centre.x + across, centre.y + shift};
    ApplyZoom();
}

void BoardRefit::ApplyZoom() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    zoom = std::max(zoom, 1.0f);
    const float ppu = mFittedPpu * zoom;
    // How far the view's free part may move off the fitted centre and still show board: none at
    // the whole board, up to the board's edge (and its margin) when zoomed.
    const float margin = pitch * 0.5f;
    const float reachX =
        std::max(0.0f, static_cast<float>(columns) * pitch * 0.5f + margin - mFreePixels.x * 0.5f / ppu);
    const float reachY = std::max(0.0f, static_cast<float>(rows) * pitch * 0.5f + margin - mFreePixels.y * 0.5f / ppu);
    pan = {std::clamp(pan.x, -reachX, reachX), std::clamp(pan.y, -reachY, reachY)};
    // The fitted position keeps the free band's centre on the board's; zoomed about that centre,
    // the camera's offset from it shrinks with the zoom.
    const float height = static_cast<float>(std::max(1, mHeight));
    camera->orthographicSize = height / (2.0f * ppu);
    const engine::Vec2 offset{(mFittedPosition.x - centre.x) / zoom, (mFittedPosition.y - centre.y) / zoom};
    camera->gameObject().GetTransform().localPosition = {centre.x + offset.x + pan.x, centre.y + offset.y + pan.y,
                                                         camera->gameObject().GetTransform().localPosition.z};
}

bool BoardRefit::BannerShown() const {
    const engine::GameObject* view = bannerView.Get();
    return banner.Get() != nullptr && view != nullptr && view->ActiveInHierarchy();
}

void BoardRefit::LateUpdate() {
    if (engine::Screen::Width() != mWidth || engine::Screen::Height() != mHeight || BannerShown() != mBannerShown ||
        !(engine::Screen::SafeArea() == mSafeArea) || engine::Screen::TouchTargetPixels() != mTouchTarget) {
        Refit();
        engine::Engine::Current().RequestRedraw(); // moved from an update: the frame loop cannot tell
    }
}
