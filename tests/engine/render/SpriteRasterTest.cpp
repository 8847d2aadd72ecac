// SVG sprites rasterised at the size drawn: loading only reads and checks them, keeping their
// layout sizes; the drawing rasterises once per size bucket and keeps a bounded number; bad
// pictures are named at load and drawn as placeholders.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/PointSprites.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSet.h"
#include "engine/render/SvgPicture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

constexpr int kSide = 200; // the offscreen picture; the camera shows 2 x 2 world units

TEST(SpriteRasterTest, BucketsClimbInQuarterStepsOfEachPowerOfTwo) {
    const struct {
        float needed;
        int bucket;
    } cases[] = {{0.0f, 16},    {-3.0f, 16},   {16.0f, 16},   {16.5f, 20},   {20.0f, 20},
                 {21.0f, 24},   {25.0f, 32},   {33.0f, 40},   {45.0f, 48},   {49.0f, 64},
                 {125.0f, 128}, {129.0f, 160}, {200.0f, 256}, {257.0f, 320}, {700.0f, 768}};
    for (const auto& c : cases) EXPECT_EQ(Sprite::BucketFor(c.needed), c.bucket) << c.needed;
}

TEST(SpriteRasterTest, RasterWidthFollowsTheDrawnSizeUpToTheLayoutWidth) {
    auto drawn = Sprite::Load("sprites/backdrops/chapter1.svg", 0.0f, 200); // 1 : 2, so 200 x 400
    // Four times the drawn width, up the ladder.
    EXPECT_EQ(drawn->RasterWidthFor(10.0f, 5.0f), 40);
    EXPECT_EQ(drawn->RasterWidthFor(5.0f, 22.0f), 48); // the taller side asks for 11 wide
    EXPECT_EQ(drawn->RasterWidthFor(45.0f, 90.0f), 192);
    EXPECT_EQ(drawn->RasterWidthFor(49.0f, 98.0f), 200); // the 256 bucket, capped
    EXPECT_EQ(drawn->RasterWidthFor(900.0f, 1800.0f), 200);
    auto fixed = Sprite::Load("sprites/backdrops/chapter1.svg", 0.0f, 200, Sprite::Raster::Fixed);
    EXPECT_EQ(fixed->RasterWidthFor(10.0f, 20.0f), 200);
    auto pixels = Sprite::FromPixels(PixelBuffer(7, 3), 0.0f, "made");
    EXPECT_EQ(pixels->RasterWidthFor(500.0f, 500.0f), 7);
}

// Every SVG of the game keeps the layout size (and so world size) an eager rasterisation gave.
TEST(SpriteRasterTest, LoadingReadsTheLayoutSizeOfEveryGamePictureWithoutRasterising) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetPaths::Root() / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string key = std::filesystem::relative(entry.path(), AssetPaths::Root()).generic_string();
        const SvgPicture svg = SvgPicture::Parse(Files::ReadAllText(entry.path()));
        for (int rasterSize : {64, 145, 256}) {
            auto sprite = Sprite::Load(key, 0.0f, rasterSize);
            EXPECT_EQ(sprite->Rasterisations(), 0u) << key;
            const PixelBuffer eager = svg.Rasterise(rasterSize);
            EXPECT_EQ(sprite->PixelWidth(), eager.width) << key << " at " << rasterSize;
            EXPECT_EQ(sprite->PixelHeight(), eager.height) << key << " at " << rasterSize;
            // Readers of the picture before any draw get the layout-size one.
            EXPECT_EQ(sprite->Pixels().rgba, eager.rgba) << key;
        }
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(SpriteRasterTest, SpriteSetsLoadWithoutRasterisingAndKeepRasterSizeAsTheCeiling) {
    SpriteSet set = SpriteSet::Load("sprites/cells/LevelGridSO.json");
    ASSERT_FALSE(set.All().empty());
    for (const auto& [name, sprite] : set.All()) {
        EXPECT_TRUE(sprite->IsVector()) << name;
        EXPECT_EQ(sprite->Rasterisations(), 0u) << name;
        EXPECT_FLOAT_EQ(sprite->Size().x, 1.25f) << name; // 256 pixels at 204.8 per unit
    }

    testsupport::TempFolder folder("sprite-set-raster");
    std::filesystem::copy_file(AssetPaths::Resolve("sprites/cells/piece.svg"), folder.Path() / "piece.svg");
    std::ofstream(folder.Path() / "set.json") << R"({"sprites": {"Small": {"key": "piece.svg", "rasterSize": 40}}})";
    const std::filesystem::path previous = AssetPaths::Root();
    AssetPaths::SetRoot(folder.Path());
    SpriteSet small = SpriteSet::Load("set.json");
    AssetPaths::SetRoot(previous);
    auto sprite = small.Get("Small");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelWidth(), 40);
    EXPECT_EQ(sprite->RasterWidthFor(300.0f, 300.0f), 40);
    EXPECT_EQ(sprite->RasterWidthFor(7.0f, 7.0f), 32);
}

TEST(SpriteRasterTest, ABadPictureIsNamedAndDrawnAsAPlaceholderAndAPictureSizedByItsShapesLoads) {
    testsupport::TempFolder folder("sprite-bad-svg");
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"words.svg", "this is no picture"},
        {"empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"},
        {"zero.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"></svg>)"},
        {"words.png", "this is no picture either"},
    };
    for (const auto& c : cases) std::ofstream(folder.Path() / c.file) << c.text;
    std::ofstream(folder.Path() / "set.json") << R"({"sprites": {"Cell": "unseen.svg", "Good": "shapes.svg"}})";
    std::ofstream(folder.Path() / "unseen.svg") << "no picture";
    const std::filesystem::path previous = AssetPaths::Root();
    AssetPaths::SetRoot(folder.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            Sprite::LoadOrThrow(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("sprite \"") + c.file + "\""), std::string::npos)
                << e.what();
        }
        // The game's load: one error line with that reason, and a placeholder in the picture's place.
        testsupport::CapturedLog log;
        auto placeholder = Sprite::Load(c.file, 0.0f, 40);
        EXPECT_TRUE(placeholder->IsPlaceholder());
        EXPECT_EQ(placeholder->PixelWidth(), 40);
        EXPECT_EQ(placeholder->PixelHeight(), 40);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, PlatformLog::Level::Error);
        EXPECT_NE(log.Lines()[0].text.find(std::string("sprite \"") + c.file + "\""), std::string::npos);
    }
    // Without width, height and view box the shapes give the size (measured by one rasterising).
    std::ofstream(folder.Path() / "shapes.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="30" height="10"/></svg>)";
    auto shaped = Sprite::Load("shapes.svg", 0.0f, 60);
    EXPECT_FALSE(shaped->IsPlaceholder());
    EXPECT_EQ(shaped->PixelWidth(), 60);
    EXPECT_EQ(shaped->PixelHeight(), 20);
    // A set with one bad picture keeps its other pictures.
    testsupport::CapturedLog log;
    SpriteSet set = SpriteSet::Load("set.json");
    EXPECT_TRUE(set.Get("Cell")->IsPlaceholder());
    EXPECT_FALSE(set.Get("Good")->IsPlaceholder());
    EXPECT_EQ(log.Count("unseen.svg"), 1u);
    // A file is reported once, whatever sizes ask for it later.
    EXPECT_TRUE(Sprite::Load("unseen.svg", 0.0f, 64)->IsPlaceholder());
    EXPECT_EQ(log.Count("unseen.svg"), 1u);
    AssetPaths::SetRoot(previous);
}

// A world sprite one unit wide under a camera showing two units over kSide pixels: drawn
// 100 * scale pixels wide.
class SpriteDrawTest : public ::testing::TestWithParam<RenderSystem::Device> {
protected:
    void SetUp() override {
        if (GetParam() == RenderSystem::Device::Accelerated) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Screen::SetSize(kSide, kSide);
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 1.0f;
        camera->isMain = true;
        picture = GameObject::Create("Picture");
        renderer = picture->AddComponent<SpriteRenderer>();
        draw = RenderSystem::CreateOffscreen(kSide, kSide, GetParam());
    }
    void TearDown() override { Screen::Reset(); }
    PixelBuffer DrawAt(float scale) {
        picture->GetTransform().localScale = {scale, scale, 1.0f};
        draw->Draw(engine);
        return draw->ReadPixels();
    }

    Engine engine;
    Camera* camera = nullptr;
    GameObject* picture = nullptr;
    SpriteRenderer* renderer = nullptr;
    std::unique_ptr<RenderSystem> draw;
};

TEST_P(SpriteDrawTest, EachBucketIsRasterisedOnceAndAtMostTwoAreKept) {
    // A size of its own, so no other test shares the sprite and its counts.
    auto sprite = Sprite::Load("sprites/cells/piece.svg", 0.0f, 250);
    renderer->sprite = sprite;
    EXPECT_EQ(sprite->Rasterisations(), 0u);

    DrawAt(0.1f); // 10 pixels, from a raster 40 wide
    EXPECT_EQ(sprite->Rasterisations(), 1u);
    DrawAt(0.095f); // same bucket
    DrawAt(0.1f);
    EXPECT_EQ(sprite->Rasterisations(), 1u);
    sprite->RasterAt(40); // kept: asking again rasterises nothing
    EXPECT_EQ(sprite->Rasterisations(), 1u);

    DrawAt(0.2f); // 20 pixels: a new bucket (80), once
    DrawAt(0.19f);
    EXPECT_EQ(sprite->Rasterisations(), 2u);
    DrawAt(0.1f); // both kept: a zoom across a bucket edge costs nothing more
    DrawAt(0.2f);
    EXPECT_EQ(sprite->Rasterisations(), 2u);

    DrawAt(0.3f); // 30 pixels: a third bucket (128) pushes out the least recently used (40)
    EXPECT_EQ(sprite->Rasterisations(), 3u);
    DrawAt(0.2f);
    EXPECT_EQ(sprite->Rasterisations(), 3u);
    DrawAt(0.1f);
    EXPECT_EQ(sprite->Rasterisations(), 4u);

    DrawAt(1.0f); // 100 pixels: four times is above the layout width, so the layout-size picture
    sprite->RasterAt(250);
    EXPECT_EQ(sprite->Rasterisations(), 5u);
}

// The picture drawn from a small raster matches the one drawn from the fixed 256-pixel raster
// at the same place and size: same shape, colours and position, only the edges differ.
TEST_P(SpriteDrawTest, ASmallDrawingShowsTheSamePictureAsTheFixedRaster) {
    for (float scale : {0.3f, 0.45f}) {
        renderer->sprite = Sprite::Load("sprites/cells/piece.svg", 0.0f, 256);
        const PixelBuffer atSize = DrawAt(scale);
        renderer->sprite = Sprite::Load("sprites/cells/piece.svg", 0.0f, 256, Sprite::Raster::Fixed);
        const PixelBuffer fixed = DrawAt(scale);
        long total = 0;
        int far = 0;
        for (std::size_t i = 0; i < fixed.rgba.size(); ++i) {
            const int d = std::abs(static_cast<int>(fixed.rgba[i]) - static_cast<int>(atSize.rgba[i]));
            total += d;
            far += d > 96 ? 1 : 0;
        }
        EXPECT_LT(static_cast<double>(total) / fixed.rgba.size(), 2.0) << scale;
        EXPECT_LT(far, 40) << scale;
        EXPECT_EQ(atSize.At(kSide / 2, kSide / 2), fixed.At(kSide / 2, kSide / 2)) << scale;
    }
}

// View images and point batches ask for the size they are drawn at too.
TEST_P(SpriteDrawTest, ViewImagesAndPointBatchesRasteriseAtTheirDrawnSize) {
    picture->SetActive(false);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>()->referenceResolution = {kSide, kSide}; // one design pixel a pixel
    root->AddComponent<RectTransform>();
    GameObject* icon = GameObject::Create("Icon", root);
    auto* rect = icon->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->sizeDelta = {70, 35};
    auto* image = icon->AddComponent<Image>();
    image->preserveAspect = true; // a square picture in 70 x 35: drawn 35 x 35
    auto square = Sprite::Load("sprites/ui/gear.svg", 0.0f, 249);
    image->sprite = square;

    GameObject* sky = GameObject::Create("Sky", root);
    sky->AddComponent<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto* points = sky->AddComponent<PointSprites>();
    auto star = Sprite::Load("sprites/boot/dot.svg", 0.0f, 249);
    points->sprite = star;
    points->points = {{{0.2f, 0.2f}, 6.0f, Color::White()}, {{0.7f, 0.3f}, 22.0f, Color::White()}};

    draw->Draw(engine);
    EXPECT_EQ(square->Rasterisations(), 1u);
    square->RasterAt(160); // four times 35
    EXPECT_EQ(square->Rasterisations(), 1u);
    EXPECT_EQ(star->Rasterisations(), 1u);
    star->RasterAt(96); // four times the largest point
    EXPECT_EQ(star->Rasterisations(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, SpriteDrawTest,
                         ::testing::Values(RenderSystem::Device::Software, RenderSystem::Device::Accelerated),
                         [](const auto& info) {
                             return info.param == RenderSystem::Device::Software ? "Software" : "Accelerated";
                         });

} // namespace
