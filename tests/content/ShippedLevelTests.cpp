// Every shipped level: its board loads with its recorded solution; the solution replays from
// the start through the level run's own presses and rules, each snapshot decoding to one legal
// jump and equal to the board after it, and ends in the one win; its colouring plan
// names its own cells; its story keys exist in every locale; small levels are re-solved.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/BoardCode.h"
#include "board/BoardPicture.h"
#include "board/GridNodeGO.h"
#include "board/JumpRules.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"
#include "tests/content/ShippedContent.h"
#include "solver/GridGraphConverter.h"
#include "solver/Solver.h"

namespace {

// Levels whose recorded win is at most this long are solved again here; the search for the
// fewest jumps on them takes milliseconds even in the sanitizer build.
constexpr std::size_t kResolveUpToJumps = 13;

// Each test runs once for each level in the catalogue, with the level as its parameter. The board
// is shared and const, so a test that plays it must load it into a level run of its own.
class ShippedLevelTest : public ::testing::TestWithParam<ShippedContent::Level> {
protected:
    const GridGraph& Board() const { return ShippedContent::Board(GetParam()); }
};

TEST_P(ShippedLevelTest, LoadsWithItsSolutionAndTheSetsLayout) {
    const GridGraph& board = Board();
    EXPECT_FLOAT_EQ(board.UnitLength, 1.5f);
    EXPECT_FLOAT_EQ(board.Gap, 0.5f);
    EXPECT_FLOAT_EQ(board.Scale, 1.5f);
    std::set<std::pair<int, int>> positions;
    int pieces = 0;
    for (const GridNode& node : board.gridNodes) {
        // The insert fails on a second node at the same position, which would otherwise hide
        // behind the first in a lookup by position.
        EXPECT_TRUE(positions.insert({node.Position.X, node.Position.Y}).second) << node.Position.ToString();
        EXPECT_GE(node.Position.X, 0);
        // X is bounded by Column and Y by Row: with 7 columns X runs from 0 to 6.
        EXPECT_LT(node.Position.X, board.Column);
        EXPECT_GE(node.Position.Y, 0);
        EXPECT_LT(node.Position.Y, board.Row);
        if (node.Status == GridStatus::Busy) {
            ++pieces;
            EXPECT_GE(node.Health, 1) << node.Position.ToString();
        }
    }
    // A jump needs one piece to move and another to pass over, so a board with fewer than two
    // could not be played.
    EXPECT_GE(pieces, 2);
    ASSERT_NE(board.RecordChessPlan, nullptr) << "every level offers hints";
    EXPECT_FALSE(board.RecordChessPlan->recordPoints.empty());
}

// Plays the recorded snapshots on `board` through the level run's presses: each is one legal
// jump leaving the board as it shows, and the last one wins.
void ReplayToTheWin(const GridGraph& board, const std::vector<RecordPoint>& points) {
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("LevelRunManager");
    LevelRunManager* run = root->AddComponent<LevelRunManager>();
    run->GridParent = engine::GameObject::Create("GridParent", root);
    run->CellTemplate = CellTemplate::Make(nullptr);
    int wins = 0;
    run->WinHook.Add([&wins] { ++wins; });
    run->LoadGridGraph(board);
    engine.Step();
    const auto cellAt = [&](NodePosition position) -> const GridNode* {
        const auto it = run->GridNodeDict().find(position);
        return it == run->GridNodeDict().end() ? nullptr : it->second;
    };
    const auto press = [&](const GridNode& node) {
        ASSERT_NE(node.GridNodeGO, nullptr);
        engine.GetInput().QueuePressObject(&node.GridNodeGO->gameObject());
        engine.Step();
    };

    for (std::size_t step = 0; step < points.size(); ++step) {
        SCOPED_TRACE("snapshot " + std::to_string(step + 1) + " of " + std::to_string(points.size()));
        const auto& snapshot = points[step].gridNodes;
        ASSERT_EQ(snapshot.size(), board.gridNodes.size()) << "a snapshot holds the whole board";
        // The snapshot names its jump: the tagged landed piece, and the one piece whose jump
        // there leaves the board as the snapshot shows it.
        BoardJump jump;
        try {
            jump = JumpRules::DecodeStep(run->GridNodeDict(), points[step]);
        } catch (const std::invalid_argument& e) {
            FAIL() << e.what() << "\n" << BoardPicture::Print(run->GridNodes(), board.Column, board.Row);
        }
        const GridNode* from = cellAt(jump.From);
        const GridNode* to = cellAt(jump.To);

        press(*from);
        ASSERT_EQ(run->BeforeNode(), from) << from->Position.ToString() << " cannot be selected";
        const auto& marked = run->CanArriveNodes();
        ASSERT_NE(std::find(marked.begin(), marked.end(), to), marked.end())
            << "the level run does not allow " << jump.ToString();
        press(*to);
        ASSERT_TRUE(engine.RunUntil([run] { return !run->Busy; }, 240)) << "the jump never ends";

        EXPECT_EQ(BoardPicture::Print(run->GridNodes(), board.Column, board.Row),
                  BoardPicture::Print(snapshot, board.Column, board.Row))
            << "the board after " << jump.ToString();
        if (::testing::Test::HasFailure()) break;
        EXPECT_EQ(wins, step + 1 == points.size() ? 1 : 0) << "the win comes with the last jump only";
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(run->RemainingCount(), 1u);
    engine.Step();
}

TEST_P(ShippedLevelTest, RecordedSolutionReplaysThroughTheLevelRunToAWin) {
    const GridGraph& board = Board();
    ASSERT_NE(board.RecordChessPlan, nullptr);
    ReplayToTheWin(board, board.RecordChessPlan->recordPoints);
}

TEST_P(ShippedLevelTest, ItsBoardCodeReadsBackToTheSameCodeAndPlaysToTheSameWin) {
    const GridGraph& board = Board();
    const std::string code = BoardCode::Write(board);
    const GridGraph read = BoardCode::Read(code);
    EXPECT_EQ(BoardCode::Write(read), code);
    EXPECT_LE(code.size(), 80u) << "short enough for a chat message";
    EXPECT_EQ(BoardPicture::Print(read), BoardPicture::Print(board));
    EXPECT_EQ(read.gridNodes.size(), board.gridNodes.size());
    ASSERT_NE(board.RecordChessPlan, nullptr);
    ReplayToTheWin(read, board.RecordChessPlan->recordPoints);
}

TEST_P(ShippedLevelTest, ColouringPlanColoursTheBoardsOwnCells) {
    const GridGraph& board = Board();
    if (board.DrawingBoard == nullptr) {
        // A level may ship without a colouring plan, but then it must not offer the colour hint.
        EXPECT_FALSE(board.IsEnableDyeSelect) << "the colour hint is offered without a plan";
        GTEST_SKIP() << "no colouring plan";
    }
    std::set<std::pair<int, int>> cells;
    for (const GridNode& node : board.gridNodes) cells.insert({node.Position.X, node.Position.Y});
    std::set<std::pair<int, int>> named;
    for (const NodeDye& dye : board.DrawingBoard->DyeList) {
        EXPECT_TRUE(cells.count({dye.Position.X, dye.Position.Y})) << dye.Position.ToString() << " is not a cell";
        EXPECT_TRUE(named.insert({dye.Position.X, dye.Position.Y}).second) << dye.Position.ToString() << " twice";
    }
    // Together with the check for repeats above, equal sets mean exactly one entry for each cell.
    EXPECT_EQ(named, cells) << "every cell has its entry";
    for (const GridNode& node : board.gridNodes) {
        // Cells without a piece may keep the Default plan; only pieces must belong to a group.
        if (node.Status != GridStatus::Busy) continue;
        const auto dye = std::find_if(board.DrawingBoard->DyeList.begin(), board.DrawingBoard->DyeList.end(),
                                      [&](const NodeDye& d) { return d.Position.Equals(node.Position); });
        ASSERT_NE(dye, board.DrawingBoard->DyeList.end());
        EXPECT_NE(dye->DyePlanType, DyePlan::Default) << "the piece at " << node.Position.ToString() << " has no group";
    }
}

TEST_P(ShippedLevelTest, StoryKeysExistInEveryLocale) {
    const GridGraph& board = Board();
    // A copy, so that adding the win and start words leaves the shared board as it was.
    std::vector<std::string> keys = board.RandomWords;
    keys.push_back(board.WinWord);
    // A start word that is switched off is not looked up, so its key may be missing from the
    // tables.
    if (board.IsEnableStartWord) keys.push_back(board.StartWord);
    if (GetParam().LevelIndex == 0) {
        EXPECT_TRUE(board.IsEnableStartWord) << "a chapter opens with a start word";
    }
    for (const char* locale : ShippedContent::kLocales) {
        const engine::StringTable& table = ShippedContent::LevelWords(locale);
        for (const std::string& key : keys) {
            const std::string* text = table.Find(key);
            ASSERT_NE(text, nullptr) << locale << " has no \"" << key << "\"";
            EXPECT_FALSE(text->empty()) << locale << " \"" << key << "\"";
        }
    }
}

TEST_P(ShippedLevelTest, SmallLevelsNeedNoFewerJumpsThanRecorded) {
    const GridGraph& board = Board();
    ASSERT_NE(board.RecordChessPlan, nullptr);
    const std::size_t recorded = board.RecordChessPlan->recordPoints.size();
    // A win of 13 jumps is still searched again, one of 14 is skipped.
    if (recorded > kResolveUpToJumps) GTEST_SKIP() << "its replay proves it winnable; a fresh search would be slow";
    quorbel::solver::Solver solver(quorbel::solver::GridGraphConverter::ToSolverBoard(board));
    const quorbel::solver::SolveResult result = solver.Solve();
    ASSERT_EQ(result.Outcome, quorbel::solver::SolveOutcome::Solvable);
    // The comparison of lengths below means something only if the solver has proved its answer to
    // be the shortest.
    EXPECT_TRUE(result.Optimal);
    // A longer result would contradict the replay, and a shorter one would show that the hints
    // take a detour.
    EXPECT_EQ(result.Jumps.size(), recorded) << "the hints should show a shortest win";
}

// The figure the game compares a win with: the solver's proven fewest, which the hints show too.
// Every level is searched again (a few seconds for the longest in a debug build).
TEST_P(ShippedLevelTest, ProvenFewestFigureIsTheSolversAndTheHintsLength) {
    const GridGraph& board = Board();
    const int figure = ShippedContent::Fewest().Of({GetParam().ChapterIndex, GetParam().LevelIndex});
    ASSERT_GT(figure, 0) << ProvenFewest::kAssetKey << " has no figure for " << GetParam().Name();
    ASSERT_NE(board.RecordChessPlan, nullptr);
    EXPECT_EQ(board.RecordChessPlan->recordPoints.size(), static_cast<std::size_t>(figure));
    quorbel::solver::Solver solver(quorbel::solver::GridGraphConverter::ToSolverBoard(board));
    const quorbel::solver::SolveResult result = solver.Solve();
    ASSERT_EQ(result.Outcome, quorbel::solver::SolveOutcome::Solvable);
    EXPECT_TRUE(result.Optimal) << result.Message;
    EXPECT_EQ(result.Jumps.size(), static_cast<std::size_t>(figure));
}

// The level's name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores; "Chapter2_Level07" fits.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(ShippedContent::Levels()),
                         [](const ::testing::TestParamInfo<ShippedContent::Level>& info) { return info.param.Name(); });
// Levels() gives an empty list when the catalogue cannot be read. GoogleTest would report a suite
// without parameters as a failure of its own, while the catalogue tests already show the cause.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedLevelTest);

}  // namespace
