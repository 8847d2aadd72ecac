// The board camera's refit on screen changes.
#include "scenes/BoardRefit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/StoryBannerLayout.h"

void BoardRefit::Refit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    mWidth = engine::Screen::Width();
    mHeight = engine::Screen::Height();
    const engine::Vec2 screen{static_cast<float>(mWidth), static_cast<float>(std::max(1, mHeight))};
    BoardCamera::Insets in = useBars ? BoardCamera::BarInsets(screen) : insets;
    mBannerShown = BannerShown();
    if (mBannerShown) in = StoryBannerLayout::Place(*banner, columns, rows, pitch, screen, in);
    const float ppu = BoardCamera::PixelsPerUnitFor(columns, rows, pitch, screen, in);
    camera->orthographicSize = screen.y / (2.0f * ppu);
    // The board's centre sits in the middle of the free band: the camera looks a little above
    // it when the top bar is the shorter one, below it otherwise.
    const float shift = (in.top - in.bottom) * 0.5f / ppu;
    // Likewise across, between the safe area's sides.
    const float across = (in.right - in.left) * 0.5f / ppu;
    camera->gameObject().GetTransform().localPosition = {centre.x + across, centre.y + shift,
                                                         camera->gameObject().GetTransform().localPosition.z};
}

bool BoardRefit::BannerShown() const {
    const engine::GameObject* view = bannerView.Get();
    return banner.Get() != nullptr && view != nullptr && view->ActiveInHierarchy();
}

void BoardRefit::LateUpdate() {
    if (engine::Screen::Width() != mWidth || engine::Screen::Height() != mHeight || BannerShown() != mBannerShown)
        Refit();
}
