// Chapter scenery behind the board.
// SPDX-License-Identifier: MIT
#include "scenes/ChapterBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {
int Wrap(int index) { return ((index % ChapterBackdrop::kChapterCount) + ChapterBackdrop::kChapterCount) % ChapterBackdrop::kChapterCount; }
std::string SceneryKey(int chapterIndex) {
    return "sprites/backdrops/chapter" + std::to_string(chapterIndex + 1) + ".svg";
}
} // namespace

engine::Color ChapterBackdrop::TintFor(int chapterIndex) {
    static constexpr engine::Color kTints[kChapterCount] = {
        {0.17f, 0.29f, 0.20f, 1.0f}, // meadow green
        {0.11f, 0.23f, 0.34f, 1.0f}, // lake blue
        {0.29f, 0.19f, 0.09f, 1.0f}, // amber
        {0.23f, 0.26f, 0.38f, 1.0f}, // cloud lavender
        {0.14f, 0.11f, 0.25f, 1.0f}, // starlit violet
        {0.29f, 0.14f, 0.23f, 1.0f}, // dawn rose
    };
    if (chapterIndex >= 0 && chapterIndex < kChapterCount) return kTints[chapterIndex];
    // A chapter an author adds past the shipped six gets a tint of its own, as dark as theirs:
    // hues a golden-ratio step apart never repeat, and neighbours lie far apart.
    const float hue = std::fmod(0.61803398f * static_cast<float>(std::abs(chapterIndex)), 1.0f) * 6.0f;
    const float value = 0.34f, low = value * 0.45f;
    const float rising = low + (value - low) * (hue - std::floor(hue));
    const float falling = value - (value - low) * (hue - std::floor(hue));
    switch (static_cast<int>(hue)) {
    case 0: return {value, rising, low, 1.0f};
    case 1: return {falling, value, low, 1.0f};
    case 2: return {low, value, rising, 1.0f};
    case 3: return {low, falling, value, 1.0f};
    case 4: return {rising, low, value, 1.0f};
    default: return {value, low, falling, 1.0f};
    }
}

ChapterBackdrop* ChapterBackdrop::Show(engine::Camera& camera, int chapterIndex) {
    engine::GameObject& object = camera.gameObject();
    auto* backdrop = object.GetComponent<ChapterBackdrop>();
    if (backdrop == nullptr) backdrop = object.AddComponent<ChapterBackdrop>();
    camera.backgroundColor = TintFor(chapterIndex);
    if (backdrop->mScenery == nullptr) {
        engine::GameObject* scenery = engine::GameObject::Create("ChapterScenery", &object);
        scenery->GetTransform().localPosition = {0.0f, 0.0f, 50.0f}; // far behind the board
        backdrop->mScenery = scenery->AddComponent<engine::SpriteRenderer>();
        backdrop->mScenery->sortingOrder = kOrderBackdrop;
    }
    if (chapterIndex != backdrop->mChapter) {
        backdrop->mChapter = chapterIndex;
        // Drawn soft and large: 256 pixels across is plenty for a blurred-looking sky. A chapter
        // added after the first six has its own picture; without one it borrows a shipped one.
        const std::string own = SceneryKey(chapterIndex);
        try {
            backdrop->mScenery->sprite = engine::Sprite::LoadOrThrow(own, 0.0f, 256);
        } catch (const std::exception& e) {
            const std::string borrowed = SceneryKey(Wrap(chapterIndex));
            static std::set<std::string> warned; // once per picture and run, not at every level
            if (warned.insert(own).second)
                engine::PlatformLog::Warning(std::string("chapter scenery: ") + e.what() +
                                             (borrowed != own ? "; " + borrowed + " is shown instead" : std::string()));
            backdrop->mScenery->sprite = borrowed != own ? engine::Sprite::Load(borrowed, 0.0f, 256) : nullptr;
        }
    }
    backdrop->LateUpdate();
    return backdrop;
}

void ChapterBackdrop::LateUpdate() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr || mScenery == nullptr || !mScenery->sprite) return;
    // Cover the whole view, keeping the picture's shape (cropping its sides or top).
    const engine::Vec2 target = camera->TargetSize();
    // orthographicSize is half the view's height.
    const float viewH = camera->orthographicSize * 2.0f;
    const float viewW = viewH * target.x / std::max(1.0f, target.y);
    const engine::Vec2 size = mScenery->sprite->Size();
    // The larger ratio covers both sides: a 9 by 16 view and a 4 by 4 picture give max(2.25, 4) =
    // 4, so it is drawn 16 by 16 and its sides are cropped.
    const float k = std::max(viewW / size.x, viewH / size.y);
    mScenery->gameObject().GetTransform().localScale = {k, k, 1.0f};
}
