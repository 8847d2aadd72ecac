// The board camera: the whole board with its margin in view on tall and wide screens, one main
// camera made or reused, and the play scene opened on a board with its cells on screen.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardLayout.h"
#include "board/LevelRunManager.h"
#include "board/RunNodeHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"
#include "scenes/CellTemplate.h"

namespace {

GridGraph Board(int columns, int rows) {
    GridGraph graph;
    graph.Column = columns;
    graph.Row = rows;
    graph.UnitLength = 1.5f;
    graph.Gap = 0.5f; // pitch 2
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            GridNode node;
            node.Position = {x, y};
            node.Status = (x + y) % 2 == 0 ? GridStatus::Busy : GridStatus::Empty;
            graph.gridNodes.push_back(node);
        }
    return graph;
}

struct FitCase {
    const char* name;
    int columns, rows;
    int width, height;
    float size; // the expected half view height
};

class BoardCameraFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_P(BoardCameraFitTest, ShowsTheWholeBoardWithItsMarginOnTheNarrowerAxis) {
    const FitCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Engine engine;
    const GridGraph graph = Board(c.columns, c.rows);
    engine::Camera* camera = BoardCamera::Fit(graph, {3.0f, -1.0f}, BoardCamera::Insets{});
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_EQ(camera->gameObject().Name(), "Main Camera");
    const engine::Vec3 at = camera->gameObject().GetTransform().localPosition;
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, -1.0f);
    EXPECT_LT(at.z, 0.0f); // in front of the board

    // Every cell's corners are on screen, and the board reaches the margin on one axis.
    const float half = 2.0f * 0.5f;
    const engine::Vec2 lo = camera->WorldToScreen({3.0f - c.columns * half, -1.0f - c.rows * half});
    const engine::Vec2 hi = camera->WorldToScreen({3.0f + c.columns * half, -1.0f + c.rows * half});
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LE(hi.x, static_cast<float>(c.width));
    EXPECT_GE(hi.y, 0.0f); // screen y runs downwards
    EXPECT_LE(lo.y, static_cast<float>(c.height));
    const float widthShare = (hi.x - lo.x) / static_cast<float>(c.width);
    const float heightShare = (lo.y - hi.y) / static_cast<float>(c.height);
    EXPECT_NEAR(std::max(widthShare, heightShare), 1.0f / (1.0f + BoardCamera::kMargin), 1e-3f);
}

// Pitch 2: a board of n cells is 2n units across, and the margin adds kMargin; nothing is kept
// clear for bars here.
constexpr float kM = 1.0f + BoardCamera::kMargin;
INSTANTIATE_TEST_SUITE_P(
    Screens, BoardCameraFitTest,
    ::testing::Values(FitCase{"TallScreenSquareBoard", 7, 7, 900, 1950, 7 * kM * 1950.0f / 900.0f},
                      FitCase{"TallScreenTallBoard", 3, 9, 900, 1950, 9 * kM},
                      FitCase{"WideScreenSquareBoard", 5, 5, 1920, 1080, 5 * kM},
                      FitCase{"WideScreenWideBoard", 9, 2, 1000, 500, 9 * kM * 0.5f},
                      FitCase{"SquareScreenOneCell", 1, 1, 600, 600, kM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardCameraTest, AnExistingMainCameraIsFittedNotDuplicated) {
    engine::Screen::SetSize(900, 1950);
    engine::Engine engine;
    auto* camera = engine::GameObject::Create("Camera Of The Scene")->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->orthographicSize = 1.0f;
    EXPECT_EQ(BoardCamera::Fit(Board(3, 3)), camera);
    EXPECT_GT(camera->orthographicSize, 1.0f);
    EXPECT_EQ(engine.Scenes().SceneForNewObjects().Find("Main Camera"), nullptr);
    engine::Screen::Reset();
}

// The board between the gameplay page's bars: every cell edge below the top bar and above the
// bottom bar, and the drawn cells of a 7 x 7 board at least 44 pixels on a small phone.
struct BarCase {
    int width, height;
    float minCellPixels;
};

TEST(BoardCameraTest, TheBoardFitsBetweenTheBarsWithTouchSizedCells) {
    for (BarCase c : {BarCase{360, 640, 44.0f}, BarCase{900, 1950, 100.0f}, BarCase{1280, 720, 44.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        engine::Engine engine;
        engine::Camera* camera = BoardCamera::Fit(Board(7, 7), {0.0f, 0.0f});
        const BoardCamera::Insets bars = BoardCamera::BarInsets({static_cast<float>(c.width), static_cast<float>(c.height)});
        const engine::Vec2 lo = camera->WorldToScreen({-7.0f, -7.0f});
        const engine::Vec2 hi = camera->WorldToScreen({7.0f, 7.0f});
        EXPECT_GE(hi.y, bars.top - 0.5f);
        EXPECT_LE(lo.y, c.height - bars.bottom + 0.5f);
        EXPECT_GE(lo.x, 0.0f);
        EXPECT_LE(hi.x, static_cast<float>(c.width));
        // A cell is drawn kCellSize units wide at the boards' scale 1.5.
        EXPECT_GE(CellTemplate::kCellSize * 1.5f * camera->PixelsPerUnit(), c.minCellPixels);
        engine::Screen::Reset();
    }
}

TEST(BoardCameraTest, TheBoardRefitsInTheFrameOfAResizeOrRotation) {
    engine::Screen::SetSize(900, 1950);
    engine::Engine engine;
    BoardOpener::Open(engine, Board(7, 7));
    engine.Step();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto cornersOnScreen = [&](int w, int h) {
        for (NodePosition p : {NodePosition{0, 0}, NodePosition{6, 6}, NodePosition{0, 6}, NodePosition{6, 0}}) {
            const engine::Vec2 at = camera->WorldToScreen(BoardOpener::Cell(p)->GetTransform().Position().XY());
            if (at.x <= 0.0f || at.x >= w || at.y <= 0.0f || at.y >= h) return false;
        }
        return true;
    };
    EXPECT_TRUE(cornersOnScreen(900, 1950));
    // A rotation to landscape, then a small window: the next frame is already refitted.
    for (auto [w, h] : {std::pair{1950, 900}, std::pair{360, 640}}) {
        engine::Screen::SetSize(w, h);
        engine.Step();
        EXPECT_TRUE(cornersOnScreen(w, h)) << w << "x" << h;
        const float ppu = BoardCamera::PixelsPerUnitFor(7, 7, 2.0f, {static_cast<float>(w), static_cast<float>(h)},
                                                        BoardCamera::BarInsets({static_cast<float>(w), static_cast<float>(h)}));
        EXPECT_NEAR(camera->orthographicSize, h / (2.0f * ppu), 1e-3f);
    }
    engine::Screen::Reset();
}

// A phone held sideways with a notch at each side: a wide board stays between the notches and
// between the bars, refitted in the frame the insets or the touch-target size change.
TEST(BoardCameraTest, TheBoardRefitsClearOfTheSafeAreaInsets) {
    engine::Screen::SetSize(2532, 1170);
    engine::Engine engine;
    BoardOpener::Open(engine, Board(12, 3));
    engine.Step();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Screen::SetTouchTargetPixels(132);
    const engine::Rect safe = engine::Screen::SafeAreaFromInsets(2532, 1170, 0, 141, 63, 141);
    engine::Screen::SetSafeArea(safe);
    engine.Step();
    const BoardCamera::Insets bars = BoardCamera::BarInsets({2532, 1170});
    // Half a cell, drawn kCellSize units wide at the boards' scale 1.5.
    const float half = CellTemplate::kCellSize * 1.5f * camera->PixelsPerUnit() / 2.0f;
    for (NodePosition p : {NodePosition{0, 0}, NodePosition{11, 2}}) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
        const engine::Vec2 at = camera->WorldToScreen(BoardOpener::Cell(p)->GetTransform().Position().XY());
        EXPECT_GE(at.x - half, 141.0f);
        EXPECT_LE(at.x + half, 2532.0f - 141.0f);
        EXPECT_GE(at.y - half, bars.top);
        EXPECT_LE(at.y + half, 1170.0f - bars.bottom);
    }
    EXPECT_GT(bars.bottom, 63.0f);
    engine::Screen::Reset();
}

TEST(BoardCameraTest, AnEmptyBoardStillGetsAView) {
    GridGraph empty;
    empty.Row = 0;
    empty.Column = 0;
    EXPECT_GT(BoardCamera::OrthographicSizeFor(empty, 0.5f), 0.0f);
    EXPECT_GT(BoardCamera::OrthographicSizeFor(Board(3, 3), 0.0f), 0.0f);
}

TEST(BoardOpenerTest, APressOnTheFirstFrameAfterOpeningSticks) {
    // A script taps a cell at once; the scene starting up must not drop that selection.
    engine::Engine engine;
    LevelRunManager& run = BoardOpener::Open(engine, Board(3, 1)); // piece, empty, piece
    engine.GetInput().QueueTapObject(BoardOpener::Cell({2, 0}));
    engine.RunFrames(2);
    ASSERT_NE(run.BeforeNode(), nullptr);
    EXPECT_EQ(run.BeforeNode()->Position, (NodePosition{2, 0}));
    // Selecting another piece releases the first one.
    engine.GetInput().QueueTapObject(BoardOpener::Cell({0, 0}));
    engine.RunFrames(2);
    ASSERT_NE(run.BeforeNode(), nullptr);
    EXPECT_EQ(run.BeforeNode()->Position, (NodePosition{0, 0}));
    EXPECT_EQ(BoardOpener::Cell({2, 0})->GetComponent<RunNodeHandler>()->Behaviour(),
              RunNodeHandler::RunNodeBehaviour::Waitting);
    engine.Step();
}

TEST(BoardOpenerTest, OpensThePlaySceneOnTheBoardWithItsCellsOnScreen) {
    engine::Screen::SetSize(900, 1950);
    engine::Engine engine;
    const GridGraph graph = Board(4, 3);
    LevelRunManager& run = BoardOpener::Open(engine, graph);
    engine.Step();
    EXPECT_EQ(&run, LevelRunManager::Instance());
    ASSERT_EQ(run.GrideNodeList().size(), 12u);
    EXPECT_EQ(run.RemainingCount(), 6u);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    for (const GridNode& node : graph.gridNodes) {
        SCOPED_TRACE(node.Position.ToString());
        engine::GameObject* cell = BoardOpener::Cell(node.Position);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell, engine.Scenes().ActiveScene()->Find("LevelRunManager/GridParent/" + BoardLayout::CellName(node.Position)));
        const engine::Vec2 p = engine::Camera::Main()->WorldToScreen(cell->GetTransform().Position().XY());
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, 900.0f);
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 1950.0f);
    }
    EXPECT_EQ(BoardOpener::Cell({4, 0}), nullptr);

    // Opening again replaces the scene, its board and its camera with new ones.
    LevelRunManager& again = BoardOpener::Open(engine, Board(2, 1));
    engine.Step();
    EXPECT_EQ(again.GrideNodeList().size(), 2u);
    EXPECT_EQ(BoardOpener::Cell({2, 0}), nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    const float ppu = BoardCamera::PixelsPerUnitFor(2, 1, 2.0f, {900, 1950}, BoardCamera::BarInsets({900, 1950}));
    EXPECT_NEAR(engine::Camera::Main()->orthographicSize, 1950.0f / (2.0f * ppu), 1e-3f);
    engine.Step();
    engine::Screen::Reset();
}

} // namespace
