// Headless screenshots: the board's cell sprites at the cell centres, the dissolve effect,
// a camera drawing into a view's image, Chinese text and the toast.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "apps/quorbel/BoardPreview.h"
#include "board/BoardLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Layers.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Toast.h"

using namespace engine;

namespace {
// Builds small scenes, runs a frame, captures the picture from the headless backend and checks
// colours at chosen places. Board checks find their pixels by sending a cell's position through
// the main camera; canvas and toast checks use fixed places in the 900 x 1950 picture. Colours are
// compared with a tolerance, and shapes by counting matching pixels. Screen and Toast keep static
// state, which the fixture clears on both sides of each test.
GridNode Node(int x, int y, GridStatus status, int health = 1) {
    GridNode n;
    n.Position = {x, y};
    n.Status = status;
    n.Health = health;
    return n;
}

// A 3 x 2 board: piece, empty, obstacle in the lower row; hidden, piece of health 3, empty above.
GridGraph SmallBoard() {
    GridGraph g;
    g.Row = 2;
    g.Column = 3;
    // Six nodes for 2 rows of 3, listed row by row with x running fastest.
    g.gridNodes = {Node(0, 0, GridStatus::Busy), Node(1, 0, GridStatus::Empty), Node(2, 0, GridStatus::Obstacle),
                   Node(0, 1, GridStatus::Hide), Node(1, 1, GridStatus::Busy, 3), Node(2, 1, GridStatus::Empty)};
    return g;
}

// Compares red, green and blue separately and ignores alpha. The limit is inclusive: 0x14 against
// 0x20 differs by 12 and still counts as near.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Colours at the middle of each cell picture (the sprites' flat centres) and the background.
constexpr Rgba8 kPiece{0xff, 0xcc, 0x14, 255};
constexpr Rgba8 kEmpty{0x34, 0x3a, 0x4a, 255};
constexpr Rgba8 kObstacle{0x9c, 0x33, 0x26, 255};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Toast::Clear();
        // The cast gives null for any other backend, so these tests depend on the engine being
        // created with the headless one.
        headless = dynamic_cast<HeadlessBackend*>(&engine.Backend());
    }
    // Clears the toast as well, so that one still showing does not get drawn into the next test's
    // picture.
    void TearDown() override {
        Toast::Clear();
        Screen::Reset();
    }
    // Needs a main camera, so it is called after the scene has been built.
    Vec2 CentreOf(GameObject* cell) {
        Vec3 p = cell->GetTransform().Position();
        return Camera::Main()->WorldToScreen(p.XY());
    }
    // The casts drop the fraction, which picks the pixel that contains the point.
    Rgba8 PixelAt(const PixelBuffer& shot, Vec2 p) { return shot.At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels near a colour inside a square of half-size r around p.
    int CountNear(const PixelBuffer& shot, Vec2 p, int r, Rgba8 colour) {
        int n = 0;
        // Both ends are included, so the square is 2r + 1 pixels wide: r = 60 covers 121 x 121.
        // The coordinates are not clamped; callers choose squares inside the picture.
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x)
                if (Near(shot.At(x, y), colour, 30)) ++n;
        return n;
    }

    Engine engine;
    HeadlessBackend* headless = nullptr;
};
} // namespace

TEST_F(ScreenshotTest, BoardCellsShowTheirSpritesAndHiddenCellsNothing) {
    BoardPreview* board = BoardPreview::Build(SmallBoard());
    engine.RunFrames(1);
    PixelBuffer shot = headless->Capture(engine);
    ASSERT_EQ(shot.width, 900);
    ASSERT_EQ(shot.height, 1950);
    const Color bg = Camera::Main()->backgroundColor;
    // Adding 0.5 before the cast rounds to the nearest value instead of cutting off: 0.5 * 255 =
    // 127.5 becomes 128, not 127.
    const Rgba8 background{static_cast<std::uint8_t>(bg.r * 255 + 0.5f), static_cast<std::uint8_t>(bg.g * 255 + 0.5f),
                           static_cast<std::uint8_t>(bg.b * 255 + 0.5f), 255};
    struct Case {
        NodePosition cell;
        Rgba8 colour;
    };
    // Cell (1, 1) is left out because its number is drawn over the middle; it is checked by
    // counting pixels further down.
    for (Case c : {Case{{0, 0}, kPiece}, Case{{1, 0}, kEmpty}, Case{{2, 0}, kObstacle}, Case{{0, 1}, background},
                   Case{{2, 1}, kEmpty}}) {
        SCOPED_TRACE(NodePosition(c.cell).ToString());
        Vec2 p = CentreOf(board->Cell(c.cell));
        Rgba8 got = PixelAt(shot, p);
        EXPECT_TRUE(Near(got, c.colour)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The hidden cell's whole square is background; the health-3 piece carries its dark number.
    EXPECT_EQ(CountNear(shot, CentreOf(board->Cell({0, 1})), 60, background), 121 * 121);
    // More than 20 of the 41 x 41 pixels must have the number's colour, which leaves room for the
    // shape of the digit and its soft edges.
    EXPECT_GT(CountNear(shot, CentreOf(board->Cell({1, 1})), 20, Rgba8{0x29, 0x1a, 0x00, 255}), 20);
    // A piece of health 1 carries no number.
    EXPECT_EQ(CountNear(shot, CentreOf(board->Cell({0, 0})), 20, Rgba8{0x29, 0x1a, 0x00, 255}), 0);
    // The same frame twice gives the same bytes.
    EXPECT_EQ(headless->Capture(engine).rgba, shot.rgba);
}

TEST_F(ScreenshotTest, DissolveBreaksThePieceIntoShardsPerCell) {
    GridGraph g;
    g.Row = 1;
    g.Column = 3;
    g.gridNodes = {Node(0, 0, GridStatus::Empty), Node(1, 0, GridStatus::Empty), Node(2, 0, GridStatus::Empty)};
    BoardPreview* board = BoardPreview::Build(g);
    engine.RunFrames(1);
    auto piecePixels = [&](NodePosition cell) {
        // Takes a new picture at each call, so it shows the effect value set just before it
        // without running another frame.
        return CountNear(headless->Capture(engine), CentreOf(board->Cell(cell)), 50, kPiece);
    };
    // Baseline: an empty cell has no piece-coloured pixels, so the later counts come from the
    // effect.
    const int none = piecePixels({0, 0});
    board->PlayLeaveEffect({0, 0}, 1.0f);
    const int whole = piecePixels({0, 0});
    board->PlayLeaveEffect({0, 0}, 0.5f);
    // Fades a second cell to the same value, so that the material check below compares two cells
    // that are both in use.
    board->PlayLeaveEffect({2, 0}, 0.5f);
    const int half = piecePixels({0, 0});
    EXPECT_EQ(none, 0);
    EXPECT_GT(whole, 2000);
    // The bounds are loose because the exact shards do not matter: with 5000 pixels when whole,
    // anything between 500 and 4500 passes.
    EXPECT_GT(half, whole / 10);
    EXPECT_LT(half, whole * 9 / 10);
    // The middle cell never started fading: its material is its own.
    EXPECT_EQ(piecePixels({1, 0}), 0);
    auto* a = board->Cell({0, 0})->Find("EliminateGo")->GetComponent<SpriteRenderer>();
    auto* b = board->Cell({2, 0})->Find("EliminateGo")->GetComponent<SpriteRenderer>();
    // Compares the pointers: a material shared between cells would make one cell's fade show on
    // the other.
    EXPECT_NE(a->material, b->material);
    EXPECT_EQ(a->material->Name(), "cloneMat_(0, 0)");
}

TEST_F(ScreenshotTest, TextureCameraShowsItsLayerInAViewImage) {
    const int tip = Layers::Define("TipGraph");
    auto* main = GameObject::Create("Main Camera")->AddComponent<Camera>();
    main->isMain = true;
    // Removes the tip layer from what the main camera draws; without this the red square at the
    // origin would appear in the main picture.
    main->cullingMask = ~Layers::Mask(tip);
    auto* tipCamObject = GameObject::Create("TipCamera");
    // Far from the origin, so the tip camera sees the square placed at (1000, 1000) and not the
    // other one.
    tipCamObject->GetTransform().localPosition = {1000, 1000, -10};
    auto* tipCam = tipCamObject->AddComponent<Camera>();
    tipCam->cullingMask = Layers::Mask(tip);
    tipCam->orthographicSize = 1;
    tipCam->backgroundColor = {0, 0, 1, 1};
    tipCam->targetTexture = std::make_shared<RenderTexture>(200, 200);

    // A red square on the tip layer where only the tip camera looks, and one at the origin.
    PixelBuffer red(4, 4);
    // Sets the red and alpha bytes of each four-byte pixel; green and blue keep their starting
    // zeros, which gives opaque red.
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = 255, red.rgba[i + 3] = 255;
    auto sprite = Sprite::FromPixels(red, 4, "red");
    // The second square is the control: it sits at the middle of the main picture, (450, 975),
    // where it would show if the mask failed.
    for (Vec3 at : {Vec3{1000, 1000, 0}, Vec3{0, 0, 0}}) {
        auto* g = GameObject::Create("tip sprite");
        g->GetTransform().localPosition = at;
        g->SetLayer(tip);
        g->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* view = GameObject::Create("TipView", canvas);
    auto* rt = view->AddComponent<RectTransform>();
    // Both anchors and the pivot are the top-left corner, so the size below extends right and down
    // from there.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {400, 400}; // the top-left 400 x 400 design pixels
    // Image and camera hold the same texture, so the image shows whatever the tip camera draws.
    view->AddComponent<Image>()->renderTexture = tipCam->targetTexture;
    engine.RunFrames(1);

    PixelBuffer shot = headless->Capture(engine);
    EXPECT_TRUE(Near(shot.At(200, 200), Rgba8{255, 0, 0, 255}));  // the square, through the image
    EXPECT_TRUE(Near(shot.At(20, 20), Rgba8{0, 0, 255, 255}));    // the tip camera's background
    EXPECT_FALSE(Near(shot.At(450, 975), Rgba8{255, 0, 0, 255})); // the main camera skips the layer
}

TEST_F(ScreenshotTest, ChineseTextAndTheToastAreDrawn) {
    // The family follows from the characters: Chinese text needs a font with those glyphs, Latin
    // text gets the other.
    EXPECT_EQ(TextRaster::FamilyFor("恭喜你胜利了", ""), "WenQuanYi Micro Hei");
    EXPECT_EQ(TextRaster::FamilyFor("Level 1", ""), "DejaVu Sans");
    PixelBuffer glyphs = TextRaster::Render("恭喜你胜利了", "", 40, 0);
    // Six characters at size 40 must average more than 30 pixels each.
    EXPECT_GT(glyphs.width, 6 * 30);

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* g = GameObject::Create("Label", canvas);
    g->AddComponent<RectTransform>()->sizeDelta = {800, 200};
    auto* label = g->AddComponent<TextLabel>();
    label->SetText("恭喜你胜利了");
    label->fontSize = 60;
    engine.RunFrames(1);
    // Counts pixels with a red value above 200, from row y0 up to but not including y1.
    auto bright = [&](const PixelBuffer& shot, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.At(x, y).r > 200) ++n;
        return n;
    };
    PixelBuffer shot = headless->Capture(engine);
    // The label is centred in a picture 1950 high, so its 200 rows are 975 - 100 to 975 + 100.
    EXPECT_GT(bright(shot, 875, 1075), 1000);
    // The toast's rows are dark beforehand, so the bright pixels counted there later belong to the
    // toast.
    EXPECT_EQ(bright(shot, 1400, 1700), 0);

    Toast::Show("没有更多提示了", 1.0);
    EXPECT_TRUE(Toast::IsShowing());
    EXPECT_GT(bright(headless->Capture(engine), 1400, 1800), 500);
    // Enough frames to outlast a toast of one second.
    engine.RunFrames(61);
    EXPECT_FALSE(Toast::IsShowing());
    EXPECT_EQ(bright(headless->Capture(engine), 1400, 1800), 0);
}

TEST_F(ScreenshotTest, ScreenshotRequestWritesAPngAfterTheFrame) {
    BoardPreview::Build(SmallBoard());
    auto file = std::filesystem::temp_directory_path() / "quorbel_render_test_shot.png";
    // Removes a leftover from an earlier run, which would otherwise satisfy the existence check
    // below.
    std::filesystem::remove(file);
    headless->RequestScreenshot(file);
    engine.RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
    // Saving directly reports a path that cannot be written by throwing.
    EXPECT_THROW(headless->SaveScreenshot(engine, "/nonexistent-folder/x.png"), std::runtime_error);
}
