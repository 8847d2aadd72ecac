// Where the story banner (the random words' card) goes so that it never covers a cell: beside
// the board when the screen leaves room at the board's side (a landscape window), otherwise
// under the gameplay page's top bar, with the board fitted below it.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"
#include "scenes/BoardCamera.h"

namespace engine {
class RectTransform;
}

class StoryBannerLayout {
public:
    StoryBannerLayout() = delete;

    // Design pixels (the views' 900 x 1950 canvas), from the top of the safe area.
    static constexpr engine::Vec2 kTopSize{820.0f, 200.0f};
    static constexpr float kGap = 20.0f; // between the banner and the bar, the board or an edge
    // Beside the board: at most this wide, and this tall, centred between the bars.
    static constexpr float kSideMaxWidth = 560.0f;
    static constexpr float kSideMinWidth = 400.0f;
    static constexpr float kSideHeight = 340.0f;

    // Places card (anchored in a parent that spans the safe area) for a board of this size on
    // a screen of this size whose bars take `bars`, and returns the insets the board is to be
    // fitted with: `bars` when the card lies beside the board, more at the top when it lies above.
    static BoardCamera::Insets Place(engine::RectTransform& card, int columns, int rows, float pitch,
                                     engine::Vec2 screen, BoardCamera::Insets bars);
};
