// The replay board: building step pictures over frames, keeping and discarding them, the layout
// of a step and the camera, and how far the next-step button reaches.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/AssetReadLog.h"
#include "board/BoardPicture.h"
#include "engine/Component.h"
#include "engine/render/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "hints/TipNodeGO.h"
#include "tests/hints/TipFixture.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using hinttests::SolvedBoard;

// Runs an action once, in the Update of the next frame: as a button press would.
class RunInFrame : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

class GraphTipManagerTest : public hinttests::TipFixture {};

TEST_F(GraphTipManagerTest, AStepIsBuiltAtMostCreateMaxCountCellsAFrame) {
    struct Case {
        int cells;
        std::vector<std::size_t> cellsAfterEachFrame; // the last one is when the build is done
    };
    for (const Case& c : {Case{120, {50, 100, 120}}, Case{50, {50, 50}}, Case{49, {49}}}) {
        SCOPED_TRACE(c.cells);
        tips->RefreshGridGraph(SolvedBoard(1, c.cells, "boards/test/" + std::to_string(c.cells) + ".json"));
        engine::Task<void> build;
        engine::GameObject::Create("Press")->AddComponent<RunInFrame>()->action = [&] {
            build = tips->GenerateRedPoint_ByIndex(0);
        };
        for (std::size_t frame = 0; frame < c.cellsAfterEachFrame.size(); ++frame) {
            eng.Step();
            ASSERT_NE(Picture(0), nullptr);
            EXPECT_EQ(Picture(0)->ChildCount(), c.cellsAfterEachFrame[frame]) << "frame " << frame;
            const bool last = frame + 1 == c.cellsAfterEachFrame.size();
            EXPECT_EQ(build.IsDone(), last) << "frame " << frame;
            EXPECT_EQ(tips->RecordLoadStatusList.at(0), last) << "frame " << frame;
        }
        EXPECT_FALSE(build.IsFaulted());
        tips->ClearAll();
        eng.Step();
    }
}

TEST_F(GraphTipManagerTest, PicturesStayForTheSameBoardNameAndGoForAnother) {
    tips->RefreshGridGraph(SolvedBoard(6, 4, "boards/test/a.json"));
    EXPECT_EQ(tips->GetTipCount(), 6);
    EXPECT_EQ(tips->RecordLoadStatusList, std::vector<bool>(6, false));
    EXPECT_EQ(tips->CurrentIndex, 0);
    tips->GoPointAsync(2);
    ASSERT_NE(Picture(2), nullptr);

    // The same level started again: the picture and its entry stay, step 0 is current.
    tips->RefreshGridGraph(SolvedBoard(6, 4, "boards/test/a.json"));
    eng.Step();
    EXPECT_NE(Picture(2), nullptr);
    EXPECT_TRUE(tips->RecordLoadStatusList.at(2));
    EXPECT_EQ(tips->CurrentIndex, 0);

    // A board without a solution changes nothing.
    GridGraph plain;
    plain.AssetKey = "boards/test/plain.json";
    tips->CurrentIndex = 3;
    tips->RefreshGridGraph(plain);
    EXPECT_EQ(tips->GetGridGraph()->AssetKey, "boards/test/a.json");
    EXPECT_EQ(tips->CurrentIndex, 3);

    // Another board with a solution: every picture goes.
    tips->RefreshGridGraph(SolvedBoard(3, 4, "boards/test/b.json"));
    eng.Step();
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_EQ(tips->RecordLoadStatusList, std::vector<bool>(3, false));
}

TEST_F(GraphTipManagerTest, AStepLiesInARowFarFromTheBoardAndTheCameraFollows) {
    GridGraph board = SolvedBoard(6, 3, "boards/test/a.json", 3);
    board.Row = 1;
    board.UnitLength = 1.5f;
    board.Gap = 0.5f;
    board.Scale = 1.25f;
    tips->RefreshGridGraph(board);
    engine::Task<void> show = tips->GoPointAsync(4);
    EXPECT_TRUE(show.IsDone());
    engine::GameObject* picture = Picture(4);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetTransform().localPosition, engine::Vec3(1800.0f, 1000.0f, 0.0f));
    EXPECT_EQ(picture->Layer(), engine::Layers::NameToLayer("TipGraph"));
    EXPECT_EQ(camera->gameObject().GetTransform().localPosition, engine::Vec3(1800.0f, 1000.0f, -10.0f));
    // Three cells of pitch 2 centred on the picture, in list order, named by position.
    ASSERT_EQ(picture->ChildCount(), 3u);
    const float xs[] = {-2.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* cell = picture->Child(i);
        EXPECT_EQ(cell->Name(), "(" + std::to_string(i) + ", 0)");
        EXPECT_EQ(cell->GetTransform().localPosition.XY(), engine::Vec2(xs[i], 0.0f));
        EXPECT_EQ(cell->GetTransform().localScale, engine::Vec3(1.25f, 1.25f, 1.25f));
    }

    // Stepping is clamped to the steps there are, and the camera moves again.
    tips->GoPointAsync(5);
    camera->gameObject().GetTransform().localPosition = {};
    tips->GoNextPoint();
    EXPECT_EQ(tips->CurrentIndex, 5);
    EXPECT_EQ(camera->gameObject().GetTransform().localPosition, engine::Vec3(2000.0f, 1000.0f, -10.0f));
    tips->GoPointAsync(0);
    tips->GoPreviousPoint();
    EXPECT_EQ(tips->CurrentIndex, 0);
}

TEST_F(GraphTipManagerTest, TheNextStepReachesExactlyTheLastUnlockedHint) {
    tips->RefreshGridGraph(SolvedBoard(6, 2));
    struct Case {
        int unlocks; // 0: no record
        std::vector<bool> nextAtStep;
    };
    for (const Case& c :
         {Case{0, {false, false, false, false, false, false}}, Case{3, {true, true, false, false, false, false}},
          Case{9, {true, true, true, true, true, false}}}) {
        SCOPED_TRACE(c.unlocks);
        Tovrin::Core::GameSaveSystem::Instance().UserSlotData().TipData.ChatperTipDataDict.clear();
        UnlockTimes(c.unlocks);
        for (int step = 0; step < 6; ++step) {
            tips->CurrentIndex = step;
            EXPECT_EQ(tips->HasNextPoint(), c.nextAtStep[static_cast<std::size_t>(step)]) << "step " << step;
        }
    }
}

TEST_F(GraphTipManagerTest, ADrawnCellShowsItsStatusSpriteAndHealthAboveOne) {
    const auto settings = LevelTipGridSO::Load(TipScene::kTipSpritesKey);
    struct Case {
        GridStatus status;
        TipType tip;
        int health;
        std::shared_ptr<engine::Sprite> sprite;
        const char* label;
    };
    for (const Case& c : {Case{GridStatus::Busy, TipType::Normal, 3, settings->NormalHasChessImg, "3"},
                          Case{GridStatus::Busy, TipType::Tag, 1, settings->TipImg, ""},
                          Case{GridStatus::Empty, TipType::Normal, 2, settings->EmptyImg, ""},
                          Case{GridStatus::Obstacle, TipType::Tag, 5, settings->ObstacleImg, ""},
                          Case{GridStatus::Hide, TipType::Normal, 1, nullptr, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        GridNode node;
        node.Status = c.status;
        node.Tip = c.tip;
        node.Health = c.health;
        engine::GameObject* cell = tips->CreateGridNodeGO(node, root);
        auto* drawn = cell->GetComponent<TipNodeGO>();
        EXPECT_EQ(drawn->mSpriteRenderer->sprite, c.sprite);
        EXPECT_EQ(drawn->HealthLabel->Text(), c.label);
        // The template is on the pictures' layer, so only the tip camera draws it.
        EXPECT_EQ(cell->Layer(), engine::Layers::NameToLayer("TipGraph"));
    }
    EXPECT_NE(settings->TipImg, nullptr);
}

// Each step picture draws its jump over the board after it: a ring where the piece was, a badge
// on the cell it jumped, and the hop from one to the other, mirrored for a leftward jump. A step
// that shows no single jump is drawn as the board alone.
TEST_F(GraphTipManagerTest, AStepPictureDrawsItsJumpFromThePiecesCellOverTheJumpedCell) {
    GridGraph board = BoardPicture::Parse(". o o . o o .");
    board.AssetKey = "boards/test/move.json";
    board.RecordChessPlan = std::make_shared<RecordChess>();
    // Step 0 repeats the start (no jump); step 1 jumps left from it, step 2 right from step 1.
    for (const char* step : {". o o . o o .", "o . . . o o .", "o . . . . . o"}) {
        RecordPoint point;
        point.gridNodes = BoardPicture::Parse(step).gridNodes;
        board.RecordChessPlan->recordPoints.push_back(point);
    }
    tips->MoveSprites = LevelTipGridSO::Load(TipScene::kTipSpritesKey);
    tips->RefreshGridGraph(board);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(testsupport::DrainUntilDone(tips->GoPointAsync(i)));

    EXPECT_EQ(Picture(0)->Find("MoveArrow"), nullptr) << "no single jump: the board alone";
    struct Case {
        int step;
        NodePosition from, over;
        bool mirrored;
    };
    for (const Case& c : {Case{1, {2, 0}, {1, 0}, true}, Case{2, {4, 0}, {5, 0}, false}}) {
        SCOPED_TRACE(c.step);
        engine::GameObject* picture = Picture(c.step);
        engine::GameObject* from = picture->Find("MoveFrom");
        engine::GameObject* over = picture->Find("MoveOver");
        engine::GameObject* arrow = picture->Find("MoveArrow");
        ASSERT_TRUE(from && over && arrow);
        EXPECT_EQ(from->GetTransform().localPosition.XY(), tips->CellPosition(c.from));
        EXPECT_EQ(over->GetTransform().localPosition.XY(), tips->CellPosition(c.over));
        // The hop is centred over the jumped cell, lifted above the row, and drawn after the cells.
        EXPECT_FLOAT_EQ(arrow->GetTransform().localPosition.x, tips->CellPosition(c.over).x);
        EXPECT_GT(arrow->GetTransform().localPosition.y, tips->CellPosition(c.over).y);
        auto* hop = arrow->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(hop->flipX, c.mirrored);
        EXPECT_EQ(hop->sprite, tips->MoveSprites->MoveImg);
        EXPECT_GT(hop->sortingOrder, 5);
        for (engine::GameObject* mark : {from, over, arrow})
            EXPECT_EQ(mark->Layer(), engine::Layers::NameToLayer("TipGraph"));
    }
}

// A level is played with its solution as a key: the replay board reads it when asked, once for
// both callers of one read, keeps it for the same board, and drops a read that another board
// overtook.
TEST_F(GraphTipManagerTest, ASolutionLeftAsAKeyIsReadOnceForItsBoardAndNotTakenForAnother) {
    testsupport::TempAssetRoot assets;
    assets.Write("records/a.json", R"({"recordPoints": [{"gridNodes": []}, {"gridNodes": []}]})");
    assets.Write("records/b.json", R"({"recordPoints": [{"gridNodes": []}, {"gridNodes": []}, {"gridNodes": []}]})");
    auto keyed = [](const char* board, const char* record) {
        GridGraph graph = SolvedBoard(0, 0, board);
        graph.RecordChessPlan.reset();
        graph.RecordChessPlanKey = record;
        return graph;
    };
    const GridGraph a = keyed("boards/a.json", "records/a.json");
    // The level's own board, as the game manager holds it: without the solution.
    tips->ReadCurrentGridGraph = [&a] { return &a; };
    UnlockTimes(9);

    AssetReadLog reads;
    tips->RefreshGridGraph(a);
    EXPECT_EQ(tips->GetTipCount(), 0);
    EXPECT_FALSE(tips->HasNextPoint());
    engine::Task<void> read = tips->LoadRecordChess();
    EXPECT_EQ(tips->LoadRecordChess().StatePtr(), read.StatePtr()) << "a second caller shares the read";
    ASSERT_TRUE(testsupport::DrainUntilDone(read));
    EXPECT_EQ(tips->GetTipCount(), 2);
    EXPECT_EQ(tips->RecordLoadStatusList, std::vector<bool>(2, false));
    EXPECT_TRUE(tips->HasNextPoint()) << "the next step counts the solution read for the level";

    // The same level again (a restart): the solution stays, nothing is read.
    tips->RefreshGridGraph(a);
    EXPECT_EQ(tips->GetTipCount(), 2);
    EXPECT_TRUE(tips->LoadRecordChess().IsDone());
    EXPECT_EQ(reads.Take(), std::vector<std::string>{"records/a.json"});

    // Another board comes while its solution is read: the read is not the new board's.
    tips->RefreshGridGraph(keyed("boards/b.json", "records/b.json"));
    EXPECT_EQ(tips->GetTipCount(), 0);
    engine::Task<void> overtaken = tips->LoadRecordChess();
    tips->RefreshGridGraph(keyed("boards/c.json", "records/a.json"));
    ASSERT_TRUE(testsupport::DrainUntilDone(overtaken));
    EXPECT_EQ(tips->GetTipCount(), 0);
    ASSERT_TRUE(testsupport::DrainUntilDone(tips->LoadRecordChess()));
    EXPECT_EQ(tips->GetTipCount(), 2);
    EXPECT_EQ(tips->GetGridGraph()->AssetKey, "boards/c.json");
}

} // namespace
