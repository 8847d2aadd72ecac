// The board camera: the whole board with its margin in view on tall and wide screens, one main
// camera made or reused, and the play scene opened on a board with its cells on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
    engine::Camera* camera = BoardCamera::Fit(graph, {3.0f, -1.0f});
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

// Pitch 2: a board of n cells is 2n units across, and the margin adds 15 %.
INSTANTIATE_TEST_SUITE_P(
    Screens, BoardCameraFitTest,
    ::testing::Values(FitCase{"TallScreenSquareBoard", 7, 7, 900, 1950, 7 * 1.15f * 1950.0f / 900.0f},
                      FitCase{"TallScreenTallBoard", 3, 9, 900, 1950, 9 * 1.15f},
                      FitCase{"WideScreenSquareBoard", 5, 5, 1920, 1080, 5 * 1.15f},
                      FitCase{"WideScreenWideBoard", 9, 2, 1000, 500, 9 * 1.15f * 0.5f},
                      FitCase{"SquareScreenOneCell", 1, 1, 600, 600, 1.15f}),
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
    EXPECT_NEAR(engine::Camera::Main()->orthographicSize, BoardCamera::OrthographicSizeFor(Board(2, 1), 900.0f / 1950.0f), 1e-4f);
    engine.Step();
    engine::Screen::Reset();
}

} // namespace
