// Chapter scenery behind the board.
// SPDX-License-Identifier: MIT
#include "scenes/ChapterBackdrop.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {
int Wrap(int index) { return ((index % ChapterBackdrop::kChapterCount) + ChapterBackdrop::kChapterCount) % ChapterBackdrop::kChapterCount; }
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
    return kTints[Wrap(chapterIndex)];
}

ChapterBackdrop* ChapterBackdrop::Show(engine::Camera& camera, int chapterIndex) {
    engine::GameObject& object = camera.gameObject();
    auto* backdrop = object.GetComponent<ChapterBackdrop>();
    if (backdrop == nullptr) backdrop = object.AddComponent<ChapterBackdrop>();
    const int chapter = Wrap(chapterIndex);
    camera.backgroundColor = TintFor(chapter);
    if (backdrop->mScenery == nullptr) {
        engine::GameObject* scenery = engine::GameObject::Create("ChapterScenery", &object);
        scenery->GetTransform().localPosition = {0.0f, 0.0f, 50.0f}; // far behind the board
        backdrop->mScenery = scenery->AddComponent<engine::SpriteRenderer>();
        backdrop->mScenery->sortingOrder = kOrderBackdrop;
    }
    if (chapter != backdrop->mChapter) {
        backdrop->mChapter = chapter;
        const std::string key = "sprites/backdrops/chapter" + std::to_string(chapter + 1) + ".svg";
        try {
            // Drawn soft and large: 256 pixels across is plenty for a blurred-looking sky.
            backdrop->mScenery->sprite = engine::Sprite::Load(key, 0.0f, 256);
        } catch (const std::exception& e) {
            backdrop->mScenery->sprite = nullptr;
            engine::PlatformLog::Warning(std::string("chapter scenery not shown: ") + e.what());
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
    const float viewH = camera->orthographicSize * 2.0f;
    const float viewW = viewH * target.x / std::max(1.0f, target.y);
    const engine::Vec2 size = mScenery->sprite->Size();
    const float k = std::max(viewW / size.x, viewH / size.y);
    mScenery->gameObject().GetTransform().localScale = {k, k, 1.0f};
}
