// Keeps the board camera fitted: when the screen's size, safe area or touch-target size changes
// it fits the same board again in the same frame, before anything is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/Rect.h"
#include "scenes/BoardCamera.h"

class BoardRefit : public engine::Component {
public:
    int columns = 0, rows = 0;
    float pitch = 1.0f;
    engine::Vec2 centre{};
    bool useBars = true;              // insets from the bars; else `insets` as given
    BoardCamera::Insets insets{};

    // Fits now, for the current screen.
    void Refit();

protected:
    void Update() override;

private:
    int mWidth = -1, mHeight = -1;
    engine::Rect mSafeArea;
    float mTouchTarget = 0.0f;
};
