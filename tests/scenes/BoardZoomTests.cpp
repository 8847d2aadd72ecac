// The zoom of small boards on small screens: only a board whose cells are under 44 px zooms,
// the wheel zooms about the pointer (the cell under it stays under it), panning never leaves
// the board, input waits while the board does not take it, and a new board is seen whole.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardLayout.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"
#include "scenes/BoardRefit.h"
#include "scenes/BoardZoom.h"

namespace {

// Drives BoardZoom on boards opened in a 360 x 640 window. Board builds a chequered grid, the
// fixture's Open shows it and hands back the zoom component of the main camera, and the tests read
// the outcome from BoardRefit or from where cells land on screen. Direct calls to ZoomBy, PanBy
// and Reveal are checked at once, while a queued wheel turn needs a Step first.
GridGraph Board(int columns, int rows) {
    GridGraph graph;
    graph.Column = columns;
    graph.Row = rows;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            GridNode node;
            node.Position = {x, y};
            node.Status = (x + y) % 2 == 0 ? GridStatus::Busy : GridStatus::Empty;
            graph.gridNodes.push_back(node);
        }
    return graph;
}

class BoardZoomTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(360, 640); }
    void TearDown() override { engine::Screen::Reset(); }

    // Opening replaces the scene and its camera, so a BoardZoom pointer from an earlier call must
    // not be used after this one.
    BoardZoom* Open(const GridGraph& graph) {
        BoardOpener::Open(eng, graph);
        engine::GameObject& camera = engine::Camera::Main()->gameObject();
        auto* zoom = camera.GetComponent<BoardZoom>();
        if (zoom == nullptr) zoom = camera.AddComponent<BoardZoom>();
        // Reads the flag at each call, so a test can flip accepts after the board is open.
        zoom->AcceptsInput = [this] { return accepts; };
        eng.Step();
        return zoom;
    }
    engine::Vec2 OnScreen(NodePosition p) {
        return engine::Camera::Main()->WorldToScreen(BoardOpener::Cell(p)->GetTransform().Position().XY());
    }
    float Zoom() { return engine::Camera::Main()->gameObject().GetComponent<BoardRefit>()->zoom; }

    engine::Engine eng;
    bool accepts = true;
};

TEST_F(BoardZoomTest, OnlyABoardWithCellsUnder44PixelsZooms) {
    BoardZoom* zoom = Open(Board(4, 3));
    EXPECT_GE(zoom->FittedCellPixels(), BoardZoom::kMinCellPixels);
    zoom->ZoomBy(3.0f, {180, 320});
    EXPECT_EQ(Zoom(), 1.0f);
    EXPECT_FALSE(zoom->Zoomed());

    zoom = Open(Board(9, 9));
    EXPECT_LT(zoom->FittedCellPixels(), BoardZoom::kMinCellPixels);
    // The limit is the ratio of the two cell sizes: a cell fitted at half of kZoomedCellPixels
    // could be zoomed to 2.
    EXPECT_NEAR(zoom->FittedCellPixels() * zoom->MaxZoom(), BoardZoom::kZoomedCellPixels, 0.01f);
    zoom->ZoomBy(100.0f, {180, 320});
    EXPECT_NEAR(Zoom(), zoom->MaxZoom(), 1e-4f) << "held at the most";
    zoom->ZoomBy(-100.0f, {180, 320});
    EXPECT_EQ(Zoom(), 1.0f);
}

TEST_F(BoardZoomTest, TheWheelZoomsAboutThePointerAndWaitsWhileTheBoardTakesNoInput) {
    Open(Board(9, 9));
    // One column right of the middle cell {4, 4}, so zooming about the middle would show up as a
    // shift: a cell 30 pixels from the middle would land 60 away at zoom 2.
    const NodePosition cell{5, 4};
    const engine::Vec2 at = OnScreen(cell);
    accepts = false;
    eng.GetInput().QueueZoom(2.0f, at, {});
    eng.Step();
    EXPECT_EQ(Zoom(), 1.0f) << "a popup over the board";
    accepts = true;
    eng.GetInput().QueueZoom(2.0f, at, {});
    eng.Step();
    // Two wheel steps multiply, giving the factor squared. Had the refused turn been kept for
    // later, four steps would have added up here.
    EXPECT_NEAR(Zoom(), BoardZoom::kStepFactor * BoardZoom::kStepFactor, 1e-4f);
    const engine::Vec2 after = OnScreen(cell);
    EXPECT_NEAR(after.x, at.x, 0.5f);
    EXPECT_NEAR(after.y, at.y, 0.5f);
    // A press there goes to the same cell.
    const engine::Vec2 world = engine::Camera::Main()->ScreenToWorld(at);
    const engine::Vec2 centre = BoardOpener::Cell(cell)->GetTransform().Position().XY();
    EXPECT_NEAR(world.x, centre.x, 0.05f);
    EXPECT_NEAR(world.y, centre.y, 0.05f);
}

TEST_F(BoardZoomTest, PanningStopsAtTheBoardsEdgeAndANewBoardIsSeenWhole) {
    const GridGraph graph = Board(9, 9);
    BoardZoom* zoom = Open(graph);
    zoom->ZoomBy(100.0f, {180, 320});
    // Nine cells reach 4.5 pitches to either side of the centre of {4, 4}, in world units.
    const float half = 4.5f * BoardLayout::Of(graph).Pitch();
    for (engine::Vec2 push :
         {engine::Vec2{5000, 0}, engine::Vec2{-5000, 0}, engine::Vec2{0, 5000}, engine::Vec2{0, -5000}}) {
        // The pan is not reset between rounds, so each push starts where the previous one stopped.
        zoom->PanBy(push);
        // The middle of the screen still shows the board.
        const engine::Vec2 middle = engine::Camera::Main()->ScreenToWorld({180, 320});
        const engine::Vec2 origin = BoardOpener::Cell({4, 4})->GetTransform().Position().XY();
        EXPECT_LE(std::abs(middle.x - origin.x), half) << push.x;
        EXPECT_LE(std::abs(middle.y - origin.y), half) << push.y;
    }
    EXPECT_TRUE(zoom->Zoomed());
    // The same graph is opened again, so any zoom or pan left over could only have been carried
    // across from the previous view.
    zoom = Open(graph);
    EXPECT_FALSE(zoom->Zoomed());
    EXPECT_EQ(engine::Camera::Main()->gameObject().GetComponent<BoardRefit>()->pan.x, 0.0f);
}

TEST_F(BoardZoomTest, ACellOutOfViewIsBroughtInAndOneInViewStaysPut) {
    BoardZoom* zoom = Open(Board(9, 9));
    zoom->ZoomBy(100.0f, {180, 320});
    const engine::Vec2 corner = BoardOpener::Cell({0, 8})->GetTransform().Position().XY();
    EXPECT_LT(OnScreen({0, 8}).x, 0.0f) << "off the left edge when zoomed on the middle";
    zoom->Reveal(corner);
    const engine::Vec2 at = OnScreen({0, 8});
    const BoardCamera::Insets bars = BoardCamera::BarInsets({360, 640});
    EXPECT_GT(at.x, 0.0f);
    // Being inside the window is not enough here, since the top bar takes up the first bars.top
    // pixels.
    EXPECT_GT(at.y, bars.top);
    // This is the diagonal neighbour of the corner just revealed, so it is in view already and a
    // second Reveal must not recentre on it.
    const engine::Vec2 middle = OnScreen({1, 7});
    zoom->Reveal(BoardOpener::Cell({1, 7})->GetTransform().Position().XY());
    EXPECT_NEAR(OnScreen({1, 7}).x, middle.x, 0.01f) << "already in view";
}

} // namespace
