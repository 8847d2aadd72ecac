// The level editor's operations on a headless engine with the real editor scene: fresh grids,
// layout, saving into the asset, and the colouring plan's loading, saving and errors.
// SPDX-License-Identifier: MIT
#include "board/LevelEditorManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "board/GridHelp.h"
#include "board/GridNodeGO.h"
#include "board/NodeDyeGO.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/EditorScene.h"

namespace {

// Each test gets its own engine with the editor scene loaded, and works on the LevelEditorManager
// found in that scene. The tests hold the asset and compare it with the editor's own cells, as the
// two should meet only on loading and saving.
class LevelEditorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is loaded by its key, so it has to be registered under that key first.
        RegisterEditorScene();
        engine.Scenes().LoadSceneAsync(std::string(EditorScene::kKey), engine::LoadSceneMode::Single);
        // Loading is asynchronous, so the engine has to run until the scene turns up, with a limit
        // on the wait. A fatal failure in SetUp skips the test body, so the tests can use editor
        // without a null check.
        ASSERT_TRUE(
            engine.RunUntil([&] { return engine.Scenes().FindByKey(std::string(EditorScene::kKey)) != nullptr; }, 10));
        engine::GameObject* root =
            engine.Scenes().FindByKey(std::string(EditorScene::kKey))->Find("LevelEditorManager");
        ASSERT_NE(root, nullptr);
        editor = root->GetComponent<LevelEditorManager>();
        ASSERT_NE(editor, nullptr);
    }

    // A board of row x column cells, column by column, with a piece at (0, 0).
    static std::shared_ptr<GridGraph> Board(int row, int column) {
        auto graph = std::make_shared<GridGraph>();
        graph->Row = row;
        graph->Column = column;
        // With x outside and y inside, the cell (x, y) has index x * row + y. On a 2 by 2 board
        // index 1 is (0, 1), index 2 is (1, 0) and index 3 is (1, 1), which the tests below rely
        // on.
        for (int x = 0; x < column; ++x)
            for (int y = 0; y < row; ++y) {
                GridNode node;
                node.Position = {x, y};
                node.Scale = 1.5f;
                node.Status = x == 0 && y == 0 ? GridStatus::Busy : GridStatus::Empty;
                graph->gridNodes.push_back(node);
            }
        return graph;
    }

    // Makes entries for the first cells of the board in order; entries must not exceed the number
    // of cells, as the index is not checked. They all use Plan2, so a reset to Default can be told
    // apart from a kept plan.
    static std::shared_ptr<DrawingBoard> Plan(const GridGraph& graph, std::size_t entries) {
        auto plan = std::make_shared<DrawingBoard>();
        for (std::size_t i = 0; i < entries; ++i)
            plan->DyeList.push_back({graph.gridNodes[i].Position, DyePlan::Plan2});
        return plan;
    }

    void Open(std::shared_ptr<GridGraph> graph) {
        editor->mGridGraph = std::move(graph);
        // The pointer has to come from the member, since graph is null after the move. Tests that
        // keep their own shared pointer still see the same asset.
        editor->LoadGridGraph(editor->mGridGraph.get());
        engine.Step();
    }

    engine::Engine engine;
    // Points to a component of an object in the scene; the fixture does not own it.
    LevelEditorManager* editor = nullptr;
};

TEST_F(LevelEditorManagerTest, AFreshGridListsItsEmptyCellsColumnByColumnAndLaysThemOut) {
    editor->Row = 2;
    editor->Column = 3;
    editor->Scale = 1.25f;
    editor->CreateGirdNode();
    engine.Step();
    const std::vector<NodePosition> order{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    ASSERT_EQ(editor->mGridNodes.size(), order.size());
    ASSERT_EQ(editor->GirdNodeList.size(), order.size());
    EXPECT_EQ(editor->GridParent->ChildCount(), order.size());
    // The grid is centred on the origin: three columns at pitch 2 span 4, so x starts at -2, and
    // two rows span 2, so y starts at -1. The last cell, (2, 1), lands at (2, 1).
    const engine::Vec2 start = editor->StartPos(); // pitch 2: (-2, -1)
    EXPECT_FLOAT_EQ(start.x, -2.0f);
    EXPECT_FLOAT_EQ(start.y, -1.0f);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const GridNode& node = editor->mGridNodes[i];
        EXPECT_EQ(node.Position, order[i]);
        EXPECT_EQ(node.Status, GridStatus::Empty);
        EXPECT_EQ(node.Health, 1) << "drawing keeps the cell's health";
        EXPECT_EQ(node.Tip, TipType::Normal);
        EXPECT_FLOAT_EQ(node.Scale, 1.25f);
        EXPECT_EQ(node.Color, GridHelp::GetColorByGridNode(node));
        GridNodeGO* cell = editor->GirdNodeList[i];
        // The objects point into mGridNodes, so resizing that vector without rebuilding the
        // objects would leave them with dangling pointers.
        EXPECT_EQ(cell->NodeData, &node) << "the object shows the very cell being edited";
        EXPECT_EQ(cell->gameObject().Name(),
                  "(" + std::to_string(order[i].X) + ", " + std::to_string(order[i].Y) + ")");
        EXPECT_FLOAT_EQ(cell->gameObject().GetTransform().localPosition.x, start.x + 2.0f * order[i].X);
        EXPECT_FLOAT_EQ(cell->gameObject().GetTransform().localPosition.y, start.y + 2.0f * order[i].Y);
        EXPECT_FLOAT_EQ(cell->gameObject().GetTransform().localScale.x, 1.25f);
        EXPECT_EQ(node.Handler, nullptr);
        // In the editor the link runs one way, from object to cell; the cell does not point back.
        EXPECT_EQ(node.GridNodeGO, nullptr);
    }

    // A zero or negative size gives an empty grid and must also clear the one from the call
    // before.
    for (auto [row, column] : {std::pair{0, 3}, std::pair{2, -1}}) {
        editor->Row = row;
        editor->Column = column;
        editor->CreateGirdNode();
        EXPECT_TRUE(editor->mGridNodes.empty());
        EXPECT_TRUE(editor->GirdNodeList.empty());
    }
    // The child count is read after another frame, whereas the two lists must already be empty
    // when CreateGirdNode returns.
    engine.Step();
    EXPECT_EQ(editor->GridParent->ChildCount(), 0u);
}

TEST_F(LevelEditorManagerTest, AGapChangeMovesTheObjectsAndNotTheCells) {
    Open(Board(2, 2));
    // This edit exists only in the editor's cells, so finding it afterwards shows that the new
    // layout did not reload them from the asset.
    editor->mGridNodes[3].Status = GridStatus::Obstacle;
    // A real copy, so the checks below do not compare the cells with themselves.
    const std::vector<GridNode> before = editor->mGridNodes;
    editor->Gap = 1.5f; // pitch 3
    editor->ResetGridAssign();
    engine.Step();
    ASSERT_EQ(editor->GirdNodeList.size(), 4u);
    EXPECT_EQ(editor->GridParent->ChildCount(), 4u) << "the old objects are gone";
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(editor->mGridNodes[i].Position, before[i].Position);
        EXPECT_EQ(editor->mGridNodes[i].Status, before[i].Status);
        // The rebuilt objects must again point at the editor's current cells, or later edits
        // through them would be lost.
        EXPECT_EQ(editor->GirdNodeList[i]->NodeData, &editor->mGridNodes[i]);
    }
    const auto& moved = editor->GirdNodeList[3]->gameObject().GetTransform().localPosition; // (1, 1)
    // Two columns at pitch 3 span 3, so the start is -1.5 and the second column lies at -1.5 + 3 =
    // 1.5; the rows work out the same.
    EXPECT_FLOAT_EQ(moved.x, 1.5f);
    EXPECT_FLOAT_EQ(moved.y, 1.5f);
}

TEST_F(LevelEditorManagerTest, SavingCopiesTheCellsIntoTheAssetAndKeepsItsOtherFields) {
    auto graph = Board(2, 2);
    // The test sets these two fields only on the asset, so a save that rebuilt it from the
    // editor's values would lose them.
    graph->WinWord = "won";
    graph->RecordChessPlanKey = "boards/x.record.json";
    Open(graph);
    editor->ID = 42;
    editor->Gap = 0.25f;
    editor->mGridNodes[1].Status = GridStatus::Obstacle;
    editor->SaveGridGraph();
    EXPECT_EQ(graph->ID, 42);
    EXPECT_FLOAT_EQ(graph->Gap, 0.25f);
    EXPECT_EQ(graph->WinWord, "won");
    EXPECT_EQ(graph->RecordChessPlanKey, "boards/x.record.json");
    ASSERT_EQ(graph->gridNodes.size(), 4u);
    EXPECT_EQ(graph->gridNodes[1].Status, GridStatus::Obstacle);
    // The status was changed without touching the colour, so the saved cell must carry the colour
    // that fits its new status.
    EXPECT_EQ(graph->gridNodes[1].Color, GridHelp::GetColorByGridNode(graph->gridNodes[1]));

    // Editing through the cell object afterwards reaches only the editor's cells.
    editor->GirdNodeList[1]->NodeData->Status = GridStatus::Busy;
    EXPECT_EQ(graph->gridNodes[1].Status, GridStatus::Obstacle);
    editor->SaveGridGraph();
    EXPECT_EQ(graph->gridNodes[1].Status, GridStatus::Busy);
}

TEST_F(LevelEditorManagerTest, LoadingThePlanResetsOneOfTheWrongSizeAndKeepsOneOfTheRightSize) {
    // The board has 25 cells, so 20 entries are a mismatch and 25 a match.
    for (std::size_t entries : {20u, 25u}) {
        SCOPED_TRACE(entries);
        auto graph = Board(5, 5);
        graph->DrawingBoard = Plan(*graph, entries);
        Open(graph);
        editor->LoadDyePlan();
        ASSERT_EQ(graph->DrawingBoard->DyeList.size(), 25u);
        // On a mismatch nothing is salvaged: even the 20 entries that fit a cell come back as
        // Default.
        const DyePlan expected = entries == 25u ? DyePlan::Plan2 : DyePlan::Default;
        for (std::size_t i = 0; i < 25; ++i) {
            EXPECT_EQ(graph->DrawingBoard->DyeList[i].Position, graph->gridNodes[i].Position);
            EXPECT_EQ(graph->DrawingBoard->DyeList[i].DyePlanType, expected);
            GridNodeGO* cell = editor->GirdNodeList[i];
            ASSERT_TRUE(cell->NodeDye());
            EXPECT_EQ(cell->NodeDye()->DyePlanType, expected);
            // Because of the copy, recolouring a cell leaves the asset alone until SaveDyePlan is
            // called.
            EXPECT_NE(cell->NodeDye().get(), &graph->DrawingBoard->DyeList[i]) << "the cell holds a copy";
            EXPECT_TRUE(cell->NodeData->UseDyePlan);
        }
        // The piece at (0, 0) shows the plan's colour while shown, and its own when hidden.
        const engine::Color shown = GridHelp::GetColorByGridNodeGO(*editor->GirdNodeList[0]);
        EXPECT_EQ(shown, NodeDye::DyePlanColor(expected));
        editor->HideDyePlan();
        EXPECT_FALSE(editor->GirdNodeList[0]->NodeData->UseDyePlan);
    }
}

TEST_F(LevelEditorManagerTest, SavingThePlanWritesTheCellsEntriesOnlyWhenItsSizeMatchesTheAsset) {
    auto graph = Board(2, 2);
    graph->DrawingBoard = Plan(*graph, 4);
    Open(graph);
    editor->LoadDyePlan();
    // Index 2 is the cell at (1, 0), and only its own copy of the entry changes here.
    editor->GirdNodeList[2]->NodeDye()->DyePlanType = DyePlan::Plan4;
    editor->SaveDyePlan();
    EXPECT_EQ(graph->DrawingBoard->DyeList[2].DyePlanType, DyePlan::Plan4);

    // A plan of another size than the asset's cells is left alone.
    graph->DrawingBoard->DyeList.pop_back();
    editor->GirdNodeList[0]->NodeDye()->DyePlanType = DyePlan::Plan1;
    editor->SaveDyePlan();
    // Three entries against four cells: the save returns without an error and writes nothing, so
    // entry 0 keeps Plan2 although its cell now says Plan1.
    EXPECT_EQ(graph->DrawingBoard->DyeList.size(), 3u);
    EXPECT_EQ(graph->DrawingBoard->DyeList[0].DyePlanType, DyePlan::Plan2);
}

// Unlike a wrong size, which is reset on load or skipped on save, a plan of the right size with
// wrong positions is an error.
TEST_F(LevelEditorManagerTest, ABadPlanStopsWithAnErrorNamingThePositionAndChangesNothing) {
    struct Case {
        const char* name;
        bool save; // the error comes from saving, not loading
        bool loadFirst;
        // Damages the asset's plan just before the call that should fail, after any first load has
        // given the cells good entries.
        std::function<void(DrawingBoard&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"doubled on load", false, false,
         [](DrawingBoard& p) {
             // Entry 3 belonged to [1, 1]. Moving it keeps the count at four, so the load cannot
             // take the plan for one of the wrong size and reset it.
             p.DyeList[3].Position = {0, 1};
         },
         "two entries at [0, 1]"},
        {"missing on load", false, false,
         [](DrawingBoard& p) {
             p.DyeList[3].Position = {7, 7};
         },
         "no entry for the cell at [1, 1]"},
        {"doubled on save", true, true,
         [](DrawingBoard& p) {
             // Entry 0 now shares [1, 0] with entry 2, so a save could not tell which of them that
             // cell's plan belongs to.
             p.DyeList[0].Position = {1, 0};
         },
         "two entries at [1, 0]"},
        {"save before load", true, false, [](DrawingBoard&) {}, "the cell at [0, 0] carries no plan entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto graph = Board(2, 2);
        graph->DrawingBoard = Plan(*graph, 4);
        Open(graph);
        if (c.loadFirst) editor->LoadDyePlan();
        c.spoil(*graph->DrawingBoard);
        // Taken after the damage, so the checks below demand that the faulty plan is neither
        // repaired nor partly overwritten.
        const std::vector<NodeDye> before = graph->DrawingBoard->DyeList;
        try {
            if (c.save)
                editor->SaveDyePlan();
            else
                editor->LoadDyePlan();
            // FAIL leaves the whole test, so the remaining rows do not run after a missing error.
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(graph->DrawingBoard->DyeList[i].Position, before[i].Position);
            EXPECT_EQ(graph->DrawingBoard->DyeList[i].DyePlanType, before[i].DyePlanType);
        }
        // Only in these rows have the cells never held an entry, so an empty NodeDye shows that
        // the plan is checked before it is handed out.
        if (!c.loadFirst && !c.save) {
            EXPECT_FALSE(editor->GirdNodeList[0]->NodeDye()) << "a refused plan reaches no cell";
        }
    }
}

TEST_F(LevelEditorManagerTest, OpensTheAssetBeforeTheFirstFrameAndRedrawsOnSpace) {
    // A fresh editor object with its asset set in the scene editor.
    engine::GameObject* root = engine::GameObject::Create("Second");
    auto* second = root->AddComponent<LevelEditorManager>();
    second->GridParent = engine::GameObject::Create("GridParent", root);
    second->CellTemplate = editor->CellTemplate;
    second->mGridGraph = Board(1, 2);
    // Adding the component and setting its fields draws nothing yet; the first frame opens the
    // asset, so all three fields must be set before it.
    EXPECT_TRUE(second->GirdNodeList.empty());
    engine.Step();
    ASSERT_EQ(second->GirdNodeList.size(), 2u);
    // The size comes from the asset, which has one row and two columns.
    EXPECT_EQ(second->Column, 2);

    // An edit shows after Space.
    GridNodeGO* cell = second->GirdNodeList[1];
    cell->NodeData->Status = GridStatus::Obstacle;
    // Writing to the cell does not repaint its object. Checking this first proves that the later
    // change of sprite comes from the key.
    EXPECT_NE(cell->mSpriteRenderer->sprite, cell->Settings->ObstacleImg);
    engine.GetInput().QueueKey(engine::KeyCode::Space, true);
    engine.Step();
    // The release is queued for a frame of its own, so the key press and its release are not
    // handled in the same step.
    engine.GetInput().QueueKey(engine::KeyCode::Space, false);
    engine.Step();
    EXPECT_EQ(cell->mSpriteRenderer->sprite, cell->Settings->ObstacleImg);
}

} // namespace
