// Keeps the board camera fitted: when the screen's size changes it fits the same board again
// in the same frame, before anything is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/RectTransform.h"
#include "scenes/BoardCamera.h"

class BoardRefit : public engine::Component {
public:
    int columns = 0, rows = 0;
    float pitch = 1.0f;
    engine::Vec2 centre{};
    bool useBars = true;              // insets from the bars; else `insets` as given
    BoardCamera::Insets insets{};
    // The story banner's card and the view that shows it: while that view is shown, the banner
    // is placed beside or above the board and the board fitted clear of it.
    engine::Ref<engine::RectTransform> banner;
    engine::Ref<engine::GameObject> bannerView;

    // Fits now, for the current screen.
    void Refit();

protected:
    // After Update and the routines, so a banner opened this frame is placed before drawing.
    void LateUpdate() override;

private:
    bool BannerShown() const;

    int mWidth = -1, mHeight = -1;
    bool mBannerShown = false;
};
