// Placing the story banner beside or above the board.
// SPDX-License-Identifier: MIT
#include "scenes/StoryBannerLayout.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

BoardCamera::Insets StoryBannerLayout::Place(engine::RectTransform& card, int columns, int rows, float pitch,
                                             engine::Vec2 screen, BoardCamera::Insets bars) {
    const float scale = engine::Canvas::ScaleFactorFor(screen, {900.0f, 1950.0f}, 0.5f);
    const float ppu = BoardCamera::PixelsPerUnitFor(columns, rows, pitch, screen, bars);
    const float boardWidth = static_cast<float>(std::max(1, columns)) * pitch * (1.0f + BoardCamera::kMargin) * ppu;
    // The board is centred between the sides: what is left of it on the left, in design pixels.
    const float across = screen.x - bars.left - bars.right;
    const float sideFree = (across - boardWidth) * 0.5f / scale;
    const float sideWidth = std::min(sideFree - 2.0f * kGap, kSideMaxWidth);
    if (sideWidth >= kSideMinWidth) {
        card.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // Centred in the room left of the board, and in the band the bars leave free.
        card.anchoredPosition = {sideFree * 0.5f, (BoardCamera::kBottomBarHeight - BoardCamera::kTopBarHeight) * 0.5f};
        card.sizeDelta = {sideWidth, kSideHeight};
        return bars;
    }
    card.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    card.anchoredPosition = {0.0f, -(BoardCamera::kTopBarHeight + kGap + kTopSize.y * 0.5f)};
    card.sizeDelta = kTopSize;
    BoardCamera::Insets below = bars;
    below.top += (kTopSize.y + 2.0f * kGap) * scale;
    return below;
}
