// The scenery behind the board: each chapter its own tinted sky and silhouette (matching its
// icon and music), drawn on the main camera's object behind everything and kept covering the
// camera's view at any screen shape.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

class ChapterBackdrop : public engine::Component {
public:
    static constexpr int kChapterCount = 6;
    static constexpr int kOrderBackdrop = -100;

    // Shows chapter `chapterIndex` (0-based) behind the main camera's view: its own scenery
    // (sprites/backdrops/chapterN.svg), or without one a shipped chapter's.
    static ChapterBackdrop* Show(engine::Camera& camera, int chapterIndex);
    // The camera's clear colour for a chapter (what shows at the edges of any screen); chapters
    // past the shipped six get dark tints of their own.
    static engine::Color TintFor(int chapterIndex);

    int Chapter() const { return mChapter; }

protected:
    void LateUpdate() override;

private:
    int mChapter = -1;
    engine::SpriteRenderer* mScenery = nullptr;
};
