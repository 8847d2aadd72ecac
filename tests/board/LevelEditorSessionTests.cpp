// The author's session: shipped boards saved unchanged stay byte-identical, quick keys and
// undo, unsaved-change tracking, warnings and the plan's file.
// SPDX-License-Identifier: MIT
#include "board/LevelEditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board/BoardAssetReader.h"
#include "board/GridNodeGO.h"
#include "board/LevelEditorManager.h"
#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/SceneManager.h"
#include "scenes/EditorScene.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::KeyCode;

// Each test gets its own engine, editor scene and session. The session is built on a reference to
// the scene's editor component, so it is declared after the engine: members are destroyed in
// reverse order, and the session goes while the editor still exists.
class LevelEditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEditorScene();
        engine.Scenes().LoadSceneAsync(std::string(EditorScene::kKey), engine::LoadSceneMode::Single);
        // The scene loads asynchronously, so the engine has to run until the key can be found. If
        // the limit is reached, the assertion ends SetUp before the lookup below could dereference
        // null.
        ASSERT_TRUE(
            engine.RunUntil([&] { return engine.Scenes().FindByKey(std::string(EditorScene::kKey)) != nullptr; }, 10));
        editor = engine.Scenes()
                     .FindByKey(std::string(EditorScene::kKey))
                     ->Find("LevelEditorManager")
                     ->GetComponent<LevelEditorManager>();
        // The editor opens its asset before its first frame: let that pass before a session opens one.
        engine.Step();
        session = std::make_unique<LevelEditorSession>(*editor);
    }
    // Reads the node through the cell object, so the tests see the data the cell holds now, also
    // after an undo. The position must be on the board, because the result of CellAt is
    // dereferenced unchecked.
    const GridNode& Cell(int x, int y) const { return *editor->CellAt({x, y})->NodeData; }

    engine::Engine engine;
    LevelEditorManager* editor = nullptr;
    std::unique_ptr<LevelEditorSession> session;
    testsupport::TempFolder folder{"editor"};
};

TEST_F(LevelEditorSessionTest, ShippedBoardsSavedUnchangedAreByteIdentical) {
    // With a plan, with a solution, and with pieces of more health.
    for (const char* key :
         {"boards/c2/level03.json", "boards/c3/level11.json", "boards/examples/obstacle_health.json"}) {
        SCOPED_TRACE(key);
        const auto copy = folder.Path() / "copy.json";
        // The three assets share one file name in the folder, so without overwrite_existing the
        // copy would fail on the second pass.
        std::filesystem::copy_file(engine::AssetPaths::Resolve(key), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        session->Open(copy.string());
        engine.Step();
        EXPECT_FALSE(session->IsDirty());
        session->Press(LevelEditorManager::kReload.Label);
        session->Press(LevelEditorManager::kLoadDyePlan.Label);
        EXPECT_FALSE(session->IsDirty()) << "loading and drawing change nothing";
        session->Press(LevelEditorManager::kSaveGridGraph.Label);
        // The raw text is compared, not the parsed board, so a change in spacing, key order or
        // number format fails as well as a lost field.
        EXPECT_EQ(engine::Files::ReadAllText(copy), engine::Files::ReadAllText(engine::AssetPaths::Resolve(key)));
    }
}

TEST_F(LevelEditorSessionTest, KeysEditTheSelectedCellAndUndoWalksBack) {
    session->New(2, 2);
    EXPECT_FALSE(session->ApplyKey(KeyCode::Num1)) << "nothing selected";
    ASSERT_TRUE(session->SelectAt({-0.9f, -1.1f})); // near the centre of (0, 0) at (-1, -1)
    EXPECT_EQ(session->Selected(), (NodePosition{0, 0}));
    struct Step {
        KeyCode key;
        GridStatus status;
        int health;
        TipType tip;
    };
    // The rows build on each other, since a key changes only its own part of the cell: O, H and 0
    // set the status and leave health 2 and the Tag tip from the keys before them. Num0 thus ends
    // on an empty cell that still has health 2.
    const Step steps[] = {
        {KeyCode::Num3, GridStatus::Busy, 3, TipType::Normal}, {KeyCode::Num2, GridStatus::Busy, 2, TipType::Normal},
        {KeyCode::T, GridStatus::Busy, 2, TipType::Tag},       {KeyCode::O, GridStatus::Obstacle, 2, TipType::Tag},
        {KeyCode::H, GridStatus::Hide, 2, TipType::Tag},       {KeyCode::Num0, GridStatus::Empty, 2, TipType::Tag},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(session->ApplyKey(s.key));
        EXPECT_EQ(Cell(0, 0).Status, s.status);
        EXPECT_EQ(Cell(0, 0).Health, s.health);
        EXPECT_EQ(Cell(0, 0).Tip, s.tip);
    }
    // One undo step for each key. The arrow keys below add none, which the last Undo of this test
    // proves by returning false after six steps.
    EXPECT_EQ(session->UndoCount(), std::size(steps));
    // The arrows move the selection; a step off the board keeps it.
    EXPECT_TRUE(session->ApplyKey(KeyCode::Up));
    EXPECT_EQ(session->Selected(), (NodePosition{0, 1}));
    EXPECT_TRUE(session->ApplyKey(KeyCode::Left));
    EXPECT_EQ(session->Selected(), (NodePosition{0, 1}));

    // Undoing step i must show the state that row i - 1 left: the first U takes back Num0 and
    // shows the Hide row. The selection is on (0, 1) by now, yet the undo changes (0, 0). Row 0
    // has no row before it, so its undo is checked after the loop against the new board's empty
    // cell with health 1.
    for (std::size_t i = std::size(steps) - 1; i > 0; --i) {
        ASSERT_TRUE(session->ApplyKey(KeyCode::U));
        engine.Step();
        EXPECT_EQ(Cell(0, 0).Status, steps[i - 1].status);
        EXPECT_EQ(Cell(0, 0).Tip, steps[i - 1].tip);
    }
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(Cell(0, 0).Status, GridStatus::Empty);
    EXPECT_EQ(Cell(0, 0).Health, 1);
    EXPECT_FALSE(session->Undo());
    engine.Step();
    EXPECT_EQ(editor->GridParent->ChildCount(), 4u) << "undo leaves one object per cell";
}

TEST_F(LevelEditorSessionTest, UnsavedChangesAreTrackedAndUndoneChangesAreClean) {
    const auto file = folder.Path() / "b.json";
    session->New(1, 3);
    EXPECT_TRUE(session->IsDirty()) << "a new board has no file";
    EXPECT_THROW(session->SaveBoard(), std::runtime_error);
    // Gives the board its file; the plain SaveBoard further down writes to the same one.
    session->SaveBoardAs(file);
    EXPECT_FALSE(session->IsDirty());
    // Saving a board with no piece is allowed, with a warning.
    EXPECT_NE(session->Message().find("warning: the board has no piece"), std::string::npos) << session->Message();

    session->Select({1, 0});
    session->ApplyKey(KeyCode::Num1);
    EXPECT_TRUE(session->IsDirty());
    session->Undo();
    // Taking back the only edit since the save makes the session clean again, so the state depends
    // on where the board stands relative to the save and not on whether an edit ever happened.
    EXPECT_FALSE(session->IsDirty());

    // Dragging a setting is one undo step.
    for (float gap : {0.6f, 0.7f, 0.8f}) session->Edit("Gap", [&] { editor->Gap = gap; });
    // The three edits carry the same name and merge into one step, so a single undo returns to
    // 0.5, the gap before the first of them, and not to 0.7.
    EXPECT_EQ(session->UndoCount(), 1u);
    EXPECT_TRUE(session->IsDirty());
    session->Undo();
    EXPECT_FLOAT_EQ(editor->Gap, 0.5f);
    EXPECT_FALSE(session->IsDirty());

    // A cell outside the rectangle is saved as it is, with a warning.
    session->Edit("", [&] {
        // The rectangle shrinks while the three cells stay: X has to be below Column, so with
        // Column 2 the cell at [2, 0] falls outside. Cell 0 becomes a piece so that the warning
        // about a board without pieces does not join the one expected here.
        editor->Row = 1;
        editor->Column = 2;
        editor->mGridNodes[0].Status = GridStatus::Busy;
    });
    EXPECT_EQ(session->Warnings(),
              std::vector<std::string>{"1 cell(s) outside the 1 x 2 rectangle, the first at [2, 0]"});
    session->SaveBoard();
    EXPECT_FALSE(session->IsDirty());
    const GridGraph saved = BoardAssetReader::LoadGridGraphFile(file);
    EXPECT_EQ(saved.Column, 2);
    EXPECT_EQ(saved.gridNodes.size(), 3u);

    // A refused open keeps the board that is open.
    EXPECT_ANY_THROW(session->Open((folder.Path() / "none.json").string()));
    EXPECT_EQ(session->File(), file);
    EXPECT_EQ(editor->mGridNodes.size(), 3u);
}

TEST_F(LevelEditorSessionTest, ThePlanIsSavedToItsFileAndAResetPlanCountsAsUnsaved) {
    // The root is read before the temporary one is set up, so that it still names the shipped
    // assets from which the sprites are copied.
    const std::filesystem::path shipped = engine::AssetPaths::Root();
    testsupport::TempAssetRoot assets;
    // The cells draw with the shipped sprites.
    std::filesystem::copy(shipped / "sprites", assets.Path() / "sprites", std::filesystem::copy_options::recursive);
    assets.Write("p.plan.json", R"({"DyeList": [{"Position": {"X": 0, "Y": 0}, "DyePlanType": "Plan1"}]})");
    assets.Write("p.json", R"({"Row": 1, "Column": 2, "DrawingBoard": "p.plan.json", "gridNodes": [
        {"Position": {"X": 0, "Y": 0}, "Status": "Busy"}, {"Position": {"X": 1, "Y": 0}, "Status": "Busy"}]})");
    session->Open("p.json");
    session->Press(LevelEditorManager::kLoadDyePlan.Label); // one entry for two cells: reset
    // The reset alone makes the session dirty, before any colour is set by hand, because the plan
    // in memory no longer matches its file.
    EXPECT_TRUE(session->IsDirty());
    session->Select({1, 0});
    session->SetDye(DyePlan::Plan3);
    session->Press(LevelEditorManager::kSaveDyePlan.Label);
    EXPECT_FALSE(session->IsDirty());
    const DrawingBoard plan = BoardAssetReader::LoadDrawingBoard("p.plan.json");
    ASSERT_EQ(plan.DyeList.size(), 2u);
    // The reset dropped the Plan1 that the file held for (0, 0) and made one default entry for
    // each cell; only the selected cell then received Plan3.
    EXPECT_EQ(plan.DyeList[0].DyePlanType, DyePlan::Default);
    EXPECT_EQ(plan.DyeList[1].DyePlanType, DyePlan::Plan3);
}

} // namespace
