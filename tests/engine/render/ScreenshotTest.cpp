// Headless screenshots: the play scene's cell sprites at the cell centres, the dissolve effect
// of a jump, a camera drawing into a view's image, Chinese text and the toast.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/GridInteractCtrl.h"
#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "board/RunNodeHandler.h"
#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Fonts.h"
#include "engine/render/Image.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Toast.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"
#include "scenes/CellTemplate.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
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
    g.gridNodes = {Node(0, 0, GridStatus::Busy), Node(1, 0, GridStatus::Empty), Node(2, 0, GridStatus::Obstacle),
                   Node(0, 1, GridStatus::Hide), Node(1, 1, GridStatus::Busy, 3), Node(2, 1, GridStatus::Empty)};
    return g;
}

// Rows top row first (the highest Y): '.' empty, 'o' a piece of health 1.
GridGraph BoardFromRows(std::initializer_list<const char*> rows) {
    GridGraph g;
    g.Row = static_cast<std::int32_t>(rows.size());
    int y = g.Row - 1;
    for (const char* row : rows) {
        const std::string text(row);
        g.Column = static_cast<std::int32_t>(text.size());
        for (int x = 0; x < g.Column; ++x) g.gridNodes.push_back(Node(x, y, text[x] == 'o' ? GridStatus::Busy : GridStatus::Empty));
        --y;
    }
    return g;
}

bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Colours at the middle of each cell picture (the sprites' flat centres) and the background.
constexpr Rgba8 kPiece{0xff, 0xcc, 0x14, 255};
constexpr Rgba8 kEmpty{0x34, 0x3a, 0x4a, 255};
constexpr Rgba8 kObstacle{0x6f, 0x74, 0x7c, 255}; // the standing stone's face
// The dark centre of a health pip.
constexpr Rgba8 kPip{0x3b, 0x2a, 0x06, 255};

// A 4 x 4 square of one colour (red and green parts).
std::shared_ptr<Sprite> SolidSquare(std::uint8_t r, std::uint8_t g) {
    PixelBuffer p(4, 4);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = r, p.rgba[i + 1] = g, p.rgba[i + 3] = 255;
    return Sprite::FromPixels(p, 4, "square");
}

class ScreenshotTest : public ::testing::Test {
protected:
    // The main camera over a black background.
    static void BlackMainCamera() {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void SetUp() override {
        Screen::Reset();
        Toast::Clear();
        headless = dynamic_cast<HeadlessBackend*>(&engine.Backend());
    }
    void TearDown() override {
        // Cells waiting for their end-of-frame destruction go while the engine still runs.
        engine.Step();
        Toast::Clear();
        Screen::Reset();
    }
    // The play scene on a board, with the cells past their first frame.
    LevelRunManager& Open(const GridGraph& graph) {
        LevelRunManager& run = BoardOpener::Open(engine, graph);
        engine.RunFrames(1);
        return run;
    }
    GameObject* Cell(NodePosition position) {
        GameObject* cell = BoardOpener::Cell(position);
        EXPECT_NE(cell, nullptr) << position.ToString();
        return cell;
    }
    Vec2 CentreOf(NodePosition position) {
        Vec3 p = Cell(position)->GetTransform().Position();
        return Camera::Main()->WorldToScreen(p.XY());
    }
    // The screen point of a point of a cell picture, in the picture's 256-pixel drawing.
    Vec2 InCell(NodePosition position, float sx, float sy) {
        const float cellPixels = CellTemplate::kCellSize * 1.5f * Camera::Main()->PixelsPerUnit();
        return CentreOf(position) + Vec2{(sx - 128.0f) / 256.0f * cellPixels, (sy - 128.0f) / 256.0f * cellPixels};
    }
    Rgba8 PixelAt(const PixelBuffer& shot, Vec2 p) { return shot.At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels near a colour inside a square of half-size r around p.
    int CountNear(const PixelBuffer& shot, Vec2 p, int r, Rgba8 colour) {
        int n = 0;
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x)
                if (Near(shot.At(x, y), colour, 30)) ++n;
        return n;
    }
    // Pixels that differ between two shots inside a square of half-size r around p.
    int ChangedPixels(const PixelBuffer& a, const PixelBuffer& b, Vec2 p, int r) {
        int n = 0;
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x)
                if (!Near(a.At(x, y), b.At(x, y), 4)) ++n;
        return n;
    }

    Engine engine;
    HeadlessBackend* headless = nullptr;
};
} // namespace

TEST_F(ScreenshotTest, BoardCellsShowTheirSpritesAndHiddenCellsNothing) {
    Open(SmallBoard());
    PixelBuffer shot = headless->Capture(engine);
    ASSERT_EQ(shot.width, 900);
    ASSERT_EQ(shot.height, 1950);
    const Color bg = Camera::Main()->backgroundColor;
    const Rgba8 background{static_cast<std::uint8_t>(bg.r * 255 + 0.5f), static_cast<std::uint8_t>(bg.g * 255 + 0.5f),
                           static_cast<std::uint8_t>(bg.b * 255 + 0.5f), 255};
    struct Case {
        NodePosition cell;
        Rgba8 colour;
    };
    struct At {
        float x, y;
    };
    for (auto [c, at] : {std::pair{Case{{0, 0}, kPiece}, At{128, 172}}, std::pair{Case{{1, 0}, kEmpty}, At{128, 128}},
                         std::pair{Case{{2, 0}, kObstacle}, At{150, 100}}, std::pair{Case{{0, 1}, background}, At{128, 128}},
                         std::pair{Case{{2, 1}, kEmpty}, At{128, 128}}}) {
        SCOPED_TRACE(NodePosition(c.cell).ToString());
        Rgba8 got = PixelAt(shot, InCell(c.cell, at.x, at.y));
        EXPECT_TRUE(Near(got, c.colour)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The board is centred across the screen and between the gameplay page's bars.
    const Vec2 middle = (CentreOf({0, 0}) + CentreOf({2, 1})) * 0.5f;
    const BoardCamera::Insets bars = BoardCamera::BarInsets({900, 1950});
    EXPECT_NEAR(middle.x, 450.0f, 1.0f);
    EXPECT_NEAR(middle.y, 975.0f + (bars.top - bars.bottom) * 0.5f, 1.0f);
    // The hidden cell's whole square is background; the health-3 piece carries three dark pips,
    // the health-1 piece one.
    EXPECT_EQ(CountNear(shot, CentreOf({0, 1}), 60, background), 121 * 121);
    const int three = CountNear(shot, CentreOf({1, 1}), 60, kPip), one = CountNear(shot, CentreOf({0, 0}), 60, kPip);
    EXPECT_GT(one, 20);
    EXPECT_NEAR(static_cast<float>(three) / static_cast<float>(one), 3.0f, 0.4f);
    // The same frame twice gives the same bytes.
    EXPECT_EQ(headless->Capture(engine).rgba, shot.rgba);
}

TEST_F(ScreenshotTest, ATapShowsTheSelectionAndItsLandingCell) {
    // Lower row: a piece, a piece to jump over, an empty landing cell.
    LevelRunManager& run = Open(BoardFromRows({"...", "oo."}));
    const PixelBuffer before = headless->Capture(engine);
    engine.GetInput().QueueTapObject(Cell({0, 0}));
    engine.RunFrames(2);
    ASSERT_EQ(run.BeforeNode(), run.GridNodeDict().at({0, 0}));
    const PixelBuffer after = headless->Capture(engine);
    // The selected piece and its landing cell wear their markers; the cell jumped over, which
    // takes no part yet, and a cell out of reach look as they did.
    EXPECT_GT(ChangedPixels(before, after, CentreOf({0, 0}), 60), 200);
    EXPECT_GT(ChangedPixels(before, after, CentreOf({2, 0}), 60), 200);
    EXPECT_EQ(ChangedPixels(before, after, CentreOf({1, 0}), 40), 0);
    EXPECT_EQ(ChangedPixels(before, after, CentreOf({1, 1}), 40), 0);
    // A second tap on the selected piece takes the markers off again.
    engine.GetInput().QueueTapObject(Cell({0, 0}));
    engine.RunFrames(2);
    EXPECT_EQ(run.BeforeNode(), nullptr);
    EXPECT_EQ(headless->Capture(engine).rgba, before.rgba);
}

TEST_F(ScreenshotTest, DissolveBreaksThePieceIntoShardsPerCell) {
    // A jump from (0, 1) over (1, 1) breaks the piece at (1, 1); the lower row's piece at
    // (0, 0) is broken by its own cell's effect, started later.
    LevelRunManager& run = Open(BoardFromRows({"oo.", "o.."}));
    // Most of a cell's square, clear of what its neighbours' effects draw past their edges.
    const int radius = static_cast<int>((CentreOf({1, 0}).x - CentreOf({0, 0}).x) * 0.5f * 0.8f);
    auto piecePixels = [&](NodePosition cell) { return CountNear(headless->Capture(engine), CentreOf(cell), radius, kPiece); };
    auto fadeOf = [&](NodePosition cell) { return Cell(cell)->GetComponent<GridInteractCtrl>()->mFade; };
    // Which shards go first is the cell's own noise, picked at random; both cells get the same
    // one here, so the figures are the same on every run and differ only by each cell's fade.
    Cell({1, 1})->GetComponent<GridInteractCtrl>()->Mat_clone()->SetVector("_RandomUV", Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    Cell({0, 0})->GetComponent<GridInteractCtrl>()->Mat_clone()->SetVector("_RandomUV", Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    const int none = piecePixels({1, 0});
    const int resting = piecePixels({1, 1});

    engine.GetInput().QueueTapObject(Cell({0, 1}));
    engine.RunFrames(2);
    engine.GetInput().QueueTapObject(Cell({2, 1}));
    engine.RunFrames(2);
    ASSERT_TRUE(run.Busy);
    ASSERT_EQ(Cell({1, 1})->GetComponent<RunNodeHandler>()->Behaviour(), RunNodeHandler::RunNodeBehaviour::Eliminate);
    const int whole = piecePixels({1, 1});
    // Half way through the breaking, the other piece starts breaking too.
    ASSERT_TRUE(engine.RunUntil([&] { return fadeOf({1, 1}) <= 0.55f; }, 120));
    Cell({0, 0})->GetComponent<RunNodeHandler>()->RefreshBehaviour(RunNodeHandler::RunNodeBehaviour::Eliminate, true);
    engine.RunFrames(1);
    ASSERT_GT(fadeOf({1, 1}), 0.4f);
    ASSERT_GT(fadeOf({0, 0}), 0.9f);
    const int half = piecePixels({1, 1});
    const int starting = piecePixels({0, 0});

    EXPECT_EQ(none, 0);
    EXPECT_GT(resting, 2000);
    // The effect starts as the whole piece and breaks up as it fades.
    EXPECT_GT(whole, resting * 9 / 10);
    EXPECT_GT(half, whole / 10);
    EXPECT_LT(half, whole * 9 / 10);
    // Each cell fades by its own material: the later one is still whole.
    EXPECT_GT(starting, whole * 9 / 10);
    auto* a = Cell({1, 1})->Find("EliminateGo/Effect")->GetComponent<SpriteRenderer>();
    auto* b = Cell({0, 0})->Find("EliminateGo/Effect")->GetComponent<SpriteRenderer>();
    ASSERT_NE(a->material, nullptr);
    EXPECT_NE(a->material, b->material);
    EXPECT_EQ(a->material->Name(), "cloneMat_(1, 1)");
    // Once the jump is done the broken piece is gone and its cell shows empty.
    ASSERT_TRUE(engine.RunUntil([&] { return !run.Busy; }, 120));
    EXPECT_EQ(piecePixels({1, 1}), 0);
}

TEST_F(ScreenshotTest, TextureCameraShowsItsLayerInAViewImage) {
    const int tip = Layers::Define("TipGraph");
    auto* main = GameObject::Create("Main Camera")->AddComponent<Camera>();
    main->isMain = true;
    main->cullingMask = ~Layers::Mask(tip);
    auto* tipCamObject = GameObject::Create("TipCamera");
    tipCamObject->GetTransform().localPosition = {1000, 1000, -10};
    auto* tipCam = tipCamObject->AddComponent<Camera>();
    tipCam->cullingMask = Layers::Mask(tip);
    tipCam->orthographicSize = 1;
    tipCam->backgroundColor = {0, 0, 1, 1};
    tipCam->targetTexture = std::make_shared<RenderTexture>(200, 200);

    // A red square on the tip layer where only the tip camera looks, and one at the origin.
    PixelBuffer red(4, 4);
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = 255, red.rgba[i + 3] = 255;
    auto sprite = Sprite::FromPixels(red, 4, "red");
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
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {400, 400}; // the top-left 400 x 400 design pixels
    view->AddComponent<Image>()->renderTexture = tipCam->targetTexture;
    engine.RunFrames(1);

    PixelBuffer shot = headless->Capture(engine);
    EXPECT_TRUE(Near(shot.At(200, 200), Rgba8{255, 0, 0, 255}));  // the square, through the image
    EXPECT_TRUE(Near(shot.At(20, 20), Rgba8{0, 0, 255, 255}));    // the tip camera's background
    EXPECT_FALSE(Near(shot.At(450, 975), Rgba8{255, 0, 0, 255})); // the main camera skips the layer
}

// The drawing keeps its lists between frames: every change of the trees must reach the next
// picture, and changes of values alone (a sorting order) too.
TEST_F(ScreenshotTest, TheNextPictureFollowsEveryChangeOfTheTrees) {
    BlackMainCamera();
    auto* red = GameObject::Create("red");
    red->AddComponent<SpriteRenderer>()->sprite = SolidSquare(255, 0);
    auto* green = GameObject::Create("green"); // no renderer yet
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    engine.RunFrames(1);
    const Vec2 centre = Camera::Main()->WorldToScreen({0, 0});
    auto shown = [&] { return PixelAt(headless->Capture(engine), centre); };
    const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
    ASSERT_TRUE(Near(shown(), kRed));

    auto* greenRenderer = green->AddComponent<SpriteRenderer>(); // a component added
    greenRenderer->sprite = SolidSquare(0, 255);
    greenRenderer->sortingOrder = 1;
    EXPECT_TRUE(Near(shown(), kGreen));
    greenRenderer->sortingOrder = -1; // a value only
    EXPECT_TRUE(Near(shown(), kRed));
    red->SetActive(false); // hidden
    EXPECT_TRUE(Near(shown(), kGreen));
    green->SetParent(canvas); // under a view: not drawn by the camera
    EXPECT_TRUE(Near(shown(), kBlack));
    red->SetActive(true);
    Object::Destroy(red); // destroyed
    engine.Step();
    EXPECT_TRUE(Near(shown(), kBlack));
}

// The world's drawing order is kept from picture to picture and sorted again when it goes out
// of order: equal sorting orders draw farther first, then in tree order; a child's place follows
// its parent's.
TEST_F(ScreenshotTest, TheDrawingOrderAndPlacesFollowDepthsTreeOrderAndParentsAsTheyChange) {
    BlackMainCamera();
    auto* parent = GameObject::Create("parent");
    auto* red = GameObject::Create("red", parent);
    red->AddComponent<SpriteRenderer>()->sprite = SolidSquare(255, 0);
    auto* green = GameObject::Create("green", parent);
    green->AddComponent<SpriteRenderer>()->sprite = SolidSquare(0, 255);
    engine.RunFrames(1);
    const Vec2 centre = Camera::Main()->WorldToScreen({0, 0});
    const Vec2 moved = Camera::Main()->WorldToScreen({1.5f, 0});
    const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
    auto shown = [&](Vec2 at) { return PixelAt(headless->Capture(engine), at); };
    EXPECT_TRUE(Near(shown(centre), kGreen)) << "later in the tree, on top";
    green->SetAsFirstSibling();
    EXPECT_TRUE(Near(shown(centre), kRed));
    red->GetTransform().localPosition.z = 1.0f; // farther: under the other
    EXPECT_TRUE(Near(shown(centre), kGreen));
    red->GetTransform().localPosition.z = 0.0f;
    EXPECT_TRUE(Near(shown(centre), kRed)) << "back in tree order";
    parent->GetTransform().localPosition.x = 1.5f;
    EXPECT_TRUE(Near(shown(centre), kBlack));
    EXPECT_TRUE(Near(shown(moved), kRed));
}

TEST_F(ScreenshotTest, ChineseTextAndTheToastAreDrawn) {
    EXPECT_EQ(TextRaster::FamilyFor("恭喜你胜利了", ""), "WenQuanYi Micro Hei");
    EXPECT_EQ(TextRaster::FamilyFor("Level 1", ""), "DejaVu Sans");
    PixelBuffer glyphs = TextRaster::Render("恭喜你胜利了", "", 40, 0);
    EXPECT_GT(glyphs.width, 6 * 30);

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* g = GameObject::Create("Label", canvas);
    g->AddComponent<RectTransform>()->sizeDelta = {800, 200};
    auto* label = g->AddComponent<TextLabel>();
    label->SetText("恭喜你胜利了");
    label->fontSize = 60;
    engine.RunFrames(1);
    auto bright = [&](const PixelBuffer& shot, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.At(x, y).r > 200) ++n;
        return n;
    };
    PixelBuffer shot = headless->Capture(engine);
    EXPECT_GT(bright(shot, 875, 1075), 1000);
    EXPECT_EQ(bright(shot, 1400, 1700), 0);

    Toast::Show("没有更多提示了", 1.0);
    EXPECT_TRUE(Toast::IsShowing());
    EXPECT_GT(bright(headless->Capture(engine), 1400, 1800), 500);
    engine.RunFrames(61);
    EXPECT_FALSE(Toast::IsShowing());
    EXPECT_EQ(bright(headless->Capture(engine), 1400, 1800), 0);
}

// A one-line title wider than its element: drawn smaller to fit when asked, past the edges
// when not.
TEST_F(ScreenshotTest, AOneLineLabelShrinksToItsWidth) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* g = GameObject::Create("Title", canvas);
    g->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    auto* label = g->AddComponent<TextLabel>();
    label->SetText("Dawn Peak 12");
    label->fontSize = 60;
    label->wrap = false;
    // Bright pixels of the title row inside and outside the element's 300 columns.
    auto count = [&](bool inside) {
        engine.RunFrames(1);
        const PixelBuffer shot = headless->Capture(engine);
        const int left = shot.width / 2 - 150, right = shot.width / 2 + 150;
        int n = 0;
        for (int y = shot.height / 2 - 50; y < shot.height / 2 + 50; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.At(x, y).r > 200 && ((x >= left && x < right) == inside)) ++n;
        return n;
    };
    EXPECT_GT(count(false), 0);
    label->shrinkToFit = true;
    EXPECT_EQ(count(false), 0);
    EXPECT_GT(count(true), 200);
}

// The player's text size: a label with room grows by the canvas's text scale; one whose element
// cannot hold it larger keeps inside it, and is never drawn below its own size.
TEST_F(ScreenshotTest, TheTextSizeGrowsLabelsWithinTheirElements) {
    auto* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    auto* g = GameObject::Create("Label", root);
    auto* rect = g->AddComponent<RectTransform>();
    auto* label = g->AddComponent<TextLabel>();
    label->fontSize = 60;
    // The rows of bright pixels, and whether any lies outside the element's columns.
    struct Ink {
        int rows = 0;
        bool outside = false;
    };
    auto ink = [&] {
        engine.RunFrames(1);
        const PixelBuffer shot = headless->Capture(engine);
        const float half = rect->sizeDelta.x * canvas->ScaleFactor() / 2;
        Ink out;
        for (int y = 0; y < shot.height; ++y) {
            bool any = false;
            for (int x = 0; x < shot.width; ++x)
                if (shot.At(x, y).r > 200) {
                    any = true;
                    out.outside |= std::abs(x + 0.5f - shot.width / 2.0f) > half + 1.0f;
                }
            out.rows += any;
        }
        return out;
    };
    const struct {
        const char* text;
        Vec2 size;
        bool wrap;
    } cases[] = {
        {"Music", {800, 300}, true}, {"Sound effects and more", {420, 160}, true}, {"Level select", {460, 100}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        label->wrap = c.wrap;
        rect->sizeDelta = c.size;
        canvas->textScale = 1.0f;
        const Ink own = ink();
        canvas->textScale = 1.5f;
        const Ink large = ink();
        EXPECT_FALSE(large.outside);
        EXPECT_GE(large.rows, own.rows);
        EXPECT_LE(static_cast<float>(large.rows), c.size.y * canvas->ScaleFactor() + 1.0f);
        if (std::string(c.text) == "Music") {
            EXPECT_GT(large.rows, own.rows * 1.4f); // room to grow: it does
        }
    }
}

// A desktop whose fonts lack a text's characters draws it with the game's own fallback font and
// says so once, instead of empty boxes.
TEST_F(ScreenshotTest, TextNoFontOfTheSystemHasIsDrawnWithTheBundledFallbackAndLoggedOnce) {
    const std::filesystem::path previousRoot = AssetPaths::Root();
    const std::string previousDefault = Fonts::DefaultFamily();
    const std::vector<std::string> previousFallbacks = Fonts::FallbackFamilies();
    AssetPaths::SetRoot(QUORBEL_SOURCE_ASSET_DIR);
    Fonts::SetDefaultFamily("No Such Family");
    Fonts::SetFallbackFamilies({"No Such Family"});
    testsupport::CapturedLog log;
    EXPECT_EQ(TextRaster::FamilyFor("Level 1", ""), "bundled:DejaVu Sans");
    EXPECT_EQ(TextRaster::FamilyFor("恭喜你", ""), "bundled:WenQuanYi Micro Hei");
    EXPECT_GT(TextRaster::Render("恭喜你", "", 40, 0).width, 3 * 30);
    EXPECT_EQ(log.Count("the game's own"), 1u);
    Fonts::SetDefaultFamily(previousDefault);
    Fonts::SetFallbackFamilies(previousFallbacks);
    AssetPaths::SetRoot(previousRoot);
}

TEST_F(ScreenshotTest, ScreenshotRequestWritesAPngAfterTheFrame) {
    BoardOpener::Open(engine, SmallBoard());
    testsupport::TempFolder folder("quorbel-render-shot");
    const auto file = folder.Path() / "shot.png";
    headless->RequestScreenshot(file);
    engine.RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_THROW(headless->SaveScreenshot(engine, "/nonexistent-folder/x.png"), std::runtime_error);
}

namespace {
// A view's backdrop laid out inside a safe area still covers the screen's edges; a plain fill
// keeps to its rectangle.
TEST_F(ScreenshotTest, AScreenFillingBackdropReachesPastItsRectangle) {
    BlackMainCamera();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* inset = GameObject::Create("Inset", canvas);
    auto* rect = inset->AddComponent<RectTransform>();
    rect->StretchToParent();
    rect->SetOffsetMin({100, 100});
    rect->SetOffsetMax({-100, -100});
    auto* image = inset->AddComponent<Image>();
    image->color = {1, 0, 0, 1};
    engine.RunFrames(1);
    const Rgba8 kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};
    const Vec2 corner{5, 5}, middle{Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    PixelBuffer shot = headless->Capture(engine);
    EXPECT_TRUE(Near(PixelAt(shot, middle), kRed));
    EXPECT_TRUE(Near(PixelAt(shot, corner), kBlack));
    image->fillsScreen = true;
    engine.RunFrames(1);
    shot = headless->Capture(engine);
    EXPECT_TRUE(Near(PixelAt(shot, corner), kRed));
}
} // namespace
