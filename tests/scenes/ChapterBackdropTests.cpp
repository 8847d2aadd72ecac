// The scenery behind the board: a chapter past the shipped six shows its own picture when it has
// one and borrows a shipped one (with one warning) when it has not; every chapter has its own tint.
// SPDX-License-Identifier: MIT
#include "scenes/ChapterBackdrop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempAssetRoot.h"

namespace {

constexpr const char* kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="16"><rect width="8" height="16"/></svg>)";

TEST(ChapterBackdrop, AChapterShowsItsOwnSceneryOrBorrowsAShippedOne) {
    testsupport::TempAssetRoot root;
    root.Write("sprites/backdrops/chapter2.svg", kPicture);
    root.Write("sprites/backdrops/chapter7.svg", kPicture);
    engine::Engine engine;
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    const auto shown = [&] {
        const auto* scenery = camera->gameObject().Find("ChapterScenery")->GetComponent<engine::SpriteRenderer>();
        return scenery->sprite ? scenery->sprite->Name() : std::string("(none)");
    };
    testsupport::CapturedLog log;
    ChapterBackdrop::Show(*camera, 6);
    EXPECT_EQ(shown(), "sprites/backdrops/chapter7.svg");
    // The eighth has none: a shipped chapter's is shown (the second, counting round the six),
    // said once however often the chapter is played.
    for (int again = 0; again < 2; ++again) {
        ChapterBackdrop::Show(*camera, 7);
        EXPECT_EQ(shown(), "sprites/backdrops/chapter2.svg");
        ChapterBackdrop::Show(*camera, 6);
    }
    EXPECT_EQ(log.Count("chapter scenery"), 1u);
    EXPECT_EQ(log.Count("sprites/backdrops/chapter8.svg"), 1u);
    EXPECT_EQ(log.Count("; sprites/backdrops/chapter2.svg is shown instead"), 1u);
}

TEST(ChapterBackdrop, EveryChapterHasADarkTintOfItsOwn) {
    std::set<std::tuple<float, float, float>> tints;
    for (int chapter = 0; chapter < 40; ++chapter) {
        const engine::Color tint = ChapterBackdrop::TintFor(chapter);
        EXPECT_TRUE(tints.insert({tint.r, tint.g, tint.b}).second) << "chapter " << chapter + 1 << " repeats a tint";
        EXPECT_LE(std::max({tint.r, tint.g, tint.b}), 0.4f)
            << "chapter " << chapter + 1 << ": the board must stand out";
        EXPECT_EQ(tint.a, 1.0f);
    }
}

} // namespace
