// Keeps the board camera fitted: when the screen's size, safe area or touch-target size changes
// it fits the same board again in the same frame, before anything is drawn.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Rect.h"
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

    // The world size of a drawn cell, for the zoom's cell pixels.
    float cellSize = 1.0f;
    // The zoom on the fitted view (1: the whole board) and the pan off its centre, in world
    // units; both kept within the board by ApplyZoom.
    float zoom = 1.0f;
    engine::Vec2 pan{};

    // Fits now, for the current screen, keeping the zoom and pan.
    void Refit();
    // Puts the camera at the fitted view zoomed by `zoom` and moved by `pan`, after keeping the
    // pan so that the view stays over the board.
    void ApplyZoom();
    // Pixels per world unit of the fitted view, at zoom 1.
    float FittedPixelsPerUnit() const { return mFittedPpu; }

protected:
    // After Update and the routines, so a banner opened this frame is placed before drawing.
    void LateUpdate() override;

private:
    bool BannerShown() const;

    int mWidth = -1, mHeight = -1;
    float mFittedPpu = 1.0f;
    engine::Vec2 mFittedPosition{};
    engine::Vec2 mFreePixels{}; // the screen left to the board by the bars, the banner and the safe area
    bool mBannerShown = false;
    engine::Rect mSafeArea;
    float mTouchTarget = 0.0f;
};
