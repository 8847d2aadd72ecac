// The level run: landing cells, selection, jumps and their effects, undo, the win, reloads and
// the colouring plan, driven by presses through the input queue and the frame loop.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/support/LevelRunFixture.h"
#include <optional>

#include "board/BoardLayout.h"
#include "board/Command_ChessEliminate.h"
#include "board/GridInteractCtrl.h"
#include "board/GridNodeGO.h"
#include "board/NodeDyeGO.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"

using Behaviour = RunNodeHandler::RunNodeBehaviour;
using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;

namespace {

// One board and the selection it must give. The rows are written from the top down, so the last
// one is y 0. In a row, o is a piece, a digit a piece with that health, x an obstacle, # a hidden
// cell, . an empty cell and - a place without a cell.
struct LandingCase {
    const char* name;
    std::vector<std::string> rows;
    NodePosition pressed;
    std::vector<NodePosition> landings;
};

class LandingTest : public LevelRunFixture, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, SelectionMarksExactlyTheReachableEmptyCellsInOrder) {
    const LandingCase& c = GetParam();
    Load(c.rows);
    Press(c.pressed.X, c.pressed.Y);

    // The vectors are compared element by element, so the order of the landing cells counts too:
    // +X, -X, +Y, -Y, as GetNeighborhood yields the neighbours.
    EXPECT_EQ(CanArrivePositions(), c.landings);
    EXPECT_EQ(run->BeforeNode(), &Node(c.pressed.X, c.pressed.Y));
    EXPECT_EQ(State(c.pressed.X, c.pressed.Y), Behaviour::Selecting);
    // Checks the cells that must not be marked as well, so a stray mark anywhere on the board
    // fails the case.
    for (const GridNode& node : run->GridNodes()) {
        if (node.Position == c.pressed) continue;
        const bool landing = std::find(c.landings.begin(), c.landings.end(), node.Position) != c.landings.end();
        EXPECT_EQ(node.Handler->Behaviour(), landing ? Behaviour::CanArrive : Behaviour::Waitting) << node.ToString();
    }
    EXPECT_EQ(sounds, std::vector<LevelRunSound>{LevelRunSound::Selected});
    // Selecting is not a move that can be undone; only a jump enters the command stack.
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 0u);
}

// A landing needs a piece or an obstacle next to the pressed cell and an existing empty cell right
// behind it. In MixedNeighbours, +X fails on the hidden neighbour, -X lands on (0, 2) over a
// piece, +Y lands on (2, 4) over an obstacle, and -Y has a piece to jump but a hidden cell behind
// it.
INSTANTIATE_TEST_SUITE_P(
    Boards, LandingTest,
    ::testing::Values(LandingCase{"OverPiece", {"o o ."}, {0, 0}, {{2, 0}}},
                      LandingCase{"OverObstacle", {"o x ."}, {0, 0}, {{2, 0}}},
                      LandingCase{"OverWeakenedPiece", {"o 3 ."}, {0, 0}, {{2, 0}}},
                      LandingCase{"EmptyNeighbour", {"o . ."}, {0, 0}, {}},
                      LandingCase{"HiddenNeighbour", {"o # ."}, {0, 0}, {}},
                      LandingCase{"LandingMissing", {"o o"}, {0, 0}, {}},
                      LandingCase{"LandingGap", {"o o - o"}, {0, 0}, {}},
                      LandingCase{"LandingBusy", {"o o o"}, {0, 0}, {}},
                      LandingCase{"LandingObstacle", {"o o x"}, {0, 0}, {}},
                      LandingCase{"LandingHidden", {"o o #"}, {0, 0}, {}},
                      LandingCase{"Leftwards", {". o o"}, {2, 0}, {{0, 0}}},
                      LandingCase{"MixedNeighbours",
                                  {". . . . .", ". . x . .", ". o o # .", ". . o . .", ". . # . ."},
                                  {2, 2},
                                  {{0, 2}, {2, 4}}},
                      LandingCase{"AllLandingsTaken",
                                  {". . o . .", ". . o . .", "o o o o o", ". . o . .", ". . o . ."},
                                  {2, 2},
                                  {}},
                      LandingCase{"AllFourDirectionsOpen",
                                  {". . . . .", ". . o . .", ". o o o .", ". . o . .", ". . . . ."},
                                  {2, 2},
                                  {{4, 2}, {0, 2}, {2, 4}, {2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelRunTest : public LevelRunFixture {};

TEST_F(LevelRunTest, MovingTheSelectionReleasesThePreviousPieceAndItsMarks) {
    Load({"o . o",
          "o . o",
          ". . ."});
    Press(0, 2); // A: lands on (0, 0) over (0, 1)
    ASSERT_EQ(CanArrivePositions(), (std::vector<NodePosition>{{0, 0}}));
    Press(2, 1); // B: no landing cell, still selected
    // B is pressed while A is still selected, without a cancel between. The change must release A
    // and also its mark on (0, 0), which would otherwise offer a landing cell for a piece no
    // longer selected.
    EXPECT_EQ(State(0, 2), Behaviour::Waitting);
    EXPECT_EQ(State(0, 0), Behaviour::Waitting);
    EXPECT_EQ(State(2, 1), Behaviour::Selecting);
    EXPECT_EQ(run->BeforeNode(), &Node(2, 1));
    Press(2, 2); // C: lands on (2, 0) over (2, 1)
    EXPECT_EQ(State(2, 1), Behaviour::Waitting);
    EXPECT_EQ(State(2, 0), Behaviour::CanArrive);
    EXPECT_EQ(CanArrivePositions(), (std::vector<NodePosition>{{2, 0}}));
}

TEST_F(LevelRunTest, PressingTheSelectedPieceAgainDropsSelectionAndMarksButNotTheUndoStack) {
    Load({"o o . o .",
          ". . . . ."});
    // Both horizontal neighbours of this piece are empty, so it is selected without any landing
    // cell. The cancel has to work in that case too.
    Press(3, 1);
    EXPECT_EQ(State(3, 1), Behaviour::Selecting);
    Press(3, 1);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    EXPECT_TRUE(run->CanArriveNodes().empty());
    for (const GridNode& node : run->GridNodes()) EXPECT_EQ(node.Handler->Behaviour(), Behaviour::Waitting);

    // With a recorded jump, a cancel leaves the stack as it was.
    Press(0, 1);
    PressAndSettle(2, 1);
    ASSERT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 1u);
    // The first press selects the piece that has just landed, the second lets it go. The jump
    // recorded before must stay on the stack, so the count remains 1.
    Press(2, 1);
    Press(2, 1);
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 1u);
    EXPECT_EQ(run->BeforeNode(), nullptr);
}

// One jump from x 0 to x 2 over x 1, with the board, the count and the effect expected at each
// stage. The counts are of pieces, not of health, so a piece weakened from 2 to 1 leaves the count
// unchanged.
struct JumpCase {
    const char* name;
    std::string before;     // one row: the piece at x 0 jumps to x 2
    std::string after;      // the row after the jump completed
    std::uint32_t countBefore;
    std::uint32_t countAfter;
    Behaviour middleEffect; // the jumped cell's state while the jump plays
    int winChecks;          // win judgements that see at most one piece
};

class JumpTest : public LevelRunFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, JumpPlaysItsEffectsCompletesAfterThemAndUndoesExactly) {
    const JumpCase& c = GetParam();
    // The row under test is written first and is therefore y 1; the empty row below it is y 0 and
    // must come out of the jump unchanged.
    Load({c.before, ". . . ."});
    const std::string start = BoardText(*run);
    ASSERT_EQ(run->RemainingCount(), c.countBefore);

    Press(0, 1);
    Press(2, 1);
    // Executed, not yet completed.
    EXPECT_TRUE(run->Busy);
    EXPECT_EQ(masks, std::vector<bool>{true});
    EXPECT_EQ(State(0, 1), Behaviour::Narrow);
    EXPECT_EQ(State(2, 1), Behaviour::Enlarge);
    EXPECT_EQ(State(1, 1), c.middleEffect);
    EXPECT_EQ(run->RemainingCount(), c.countBefore);
    EXPECT_EQ(sounds, (std::vector<LevelRunSound>{LevelRunSound::Selected, LevelRunSound::Eliminate}));
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 1u);

    Settle();
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
    EXPECT_EQ(BoardText(*run), c.after + "\n. . . .\n");
    EXPECT_EQ(run->RemainingCount(), c.countAfter);
    // The run's own count is compared with the pieces actually on the board, so a count that
    // drifts from the cells is noticed even if the table holds the same wrong number.
    EXPECT_EQ(run->RemainingCount(), BusyCount());
    EXPECT_EQ(wins, c.winChecks);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    for (const GridNode& node : run->GridNodes()) EXPECT_EQ(node.Handler->Behaviour(), Behaviour::Waitting);

    // Undo needs no Settle: board, count and behaviours are back as soon as it returns, which is
    // why it raises no mask and plays no sound.
    run->Undo();
    EXPECT_EQ(BoardText(*run), start);
    EXPECT_EQ(run->RemainingCount(), c.countBefore);
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 0u);
    EXPECT_EQ(masks, (std::vector<bool>{true, false})) << "undo raises no mask";
    EXPECT_EQ(sounds.size(), 2u) << "undo plays no sound";
    for (const GridNode& node : run->GridNodes()) EXPECT_EQ(node.Handler->Behaviour(), Behaviour::Waitting);
}

// In OverHealthTwo the jumped piece drops to health 1 and stays, so 3 pieces remain 3. In
// HealthTravelsWithThePiece the 3 arrives at x 2 and only the health-1 piece goes.
// LonePieceOverObstacleIsNoWin ends with a single piece but expects no win, because the jump
// eliminated nothing.
INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpTest,
    ::testing::Values(JumpCase{"OverHealthOne", "o o . o", ". . o o", 3, 2, Behaviour::Eliminate, 0},
                      JumpCase{"OverHealthTwo", "o 2 . o", ". o o o", 3, 3, Behaviour::Eliminate, 0},
                      JumpCase{"OverObstacle", "o x . o", ". x o o", 2, 2, Behaviour::Shake, 0},
                      JumpCase{"LastJumpWins", "o o . .", ". . o .", 2, 1, Behaviour::Eliminate, 1},
                      JumpCase{"WeakenedLastTwoStillJudged", "o 2 . .", ". o o .", 2, 2, Behaviour::Eliminate, 0},
                      JumpCase{"LonePieceOverObstacleIsNoWin", "o x . .", ". x o .", 1, 1, Behaviour::Shake, 0},
                      JumpCase{"HealthTravelsWithThePiece", "3 o . o", ". . 3 o", 3, 2, Behaviour::Eliminate, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRunTest, TheWinHookIsCalledOnceAfterTheEliminationEffectNotAtThePress) {
    Load({"o o .",
          ". . ."});
    Press(0, 1);
    Press(2, 1);
    EXPECT_EQ(wins, 0);
    // Five frames are fewer than the effect needs, so a win raised by the press or shortly after
    // it would show up here.
    engine.RunFrames(5);
    EXPECT_EQ(wins, 0) << "the effect is still playing";
    Settle();
    EXPECT_EQ(wins, 1);
    // Busy is already down when the win hook runs, so a listener meets a run that is no longer in
    // a jump and may rebuild the board.
    EXPECT_EQ(busyAtWin, std::vector<bool>{false});
    engine.RunFrames(60);
    EXPECT_EQ(wins, 1);
    // Replaying the broken effect by hand must not complete the jump a second time.
    GridInteractCtrl* effects = Node(1, 1).GridNodeGO->gameObject().GetComponent<GridInteractCtrl>();
    // The end of this effect is what completed the jump. Played again, it must not lower the
    // count, judge the win or touch the mask a second time.
    effects->RePlay();
    engine.RunFrames(30);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(run->RemainingCount(), 1u);
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
}

TEST_F(LevelRunTest, AWinHookThatRebuildsOrClearsTheBoardAtOnceIsSafe) {
    for (const bool rebuild : {true, false}) {
        Load({"o o ."});
        // The listener destroys or replaces the cells while the run is still inside its own win
        // call, so the run must not rely on those cells after the hook returns.
        const auto token = run->WinHook.Add([this, rebuild] {
            if (rebuild) {
                run->ReloadLevel();
            } else {
                run->ClearLevelStatus();
            }
        });
        Press(0, 0);
        Press(2, 0);
        ASSERT_TRUE(engine.RunUntil([this] { return !run->Busy; }, 120));
        // More frames pass after the jump so that anything still pending on the old cells would
        // run now and disturb the new or cleared board.
        engine.RunFrames(30);
        EXPECT_EQ(masks, (std::vector<bool>{true, false}));
        if (rebuild) {
            EXPECT_EQ(BoardText(*run), "o o .\n");
            EXPECT_EQ(run->RemainingCount(), 2u);
            // A press on the rebuilt board shows that it takes input and that its cells are linked
            // again, not only that its text matches.
            Press(0, 0);
            EXPECT_EQ(CanArrivePositions(), (std::vector<NodePosition>{{2, 0}}));
        } else {
            EXPECT_TRUE(run->GrideNodeList().empty());
        }
        // Without the removal the listener of the first pass would also run in the second and
        // reload the board that is meant to be cleared.
        EXPECT_TRUE(run->WinHook.Remove(token));
    }
    // One win for each pass, counted by the fixture's own listener, which hears it even though
    // another listener changes the board in the same call.
    EXPECT_EQ(wins, 2);
}

TEST_F(LevelRunTest, AWeakenedPieceStillTriggersTheWinJudgementWithOnePieceLeft) {
    // Two pieces, one with health 2 that is then removed by a second jump back.
    Load({"o 2 . ."});
    // The first jump takes the middle piece from health 2 to 1, giving \". o o .\" with two pieces
    // and no win. The jump back over it removes it and leaves one piece, so only the second jump
    // wins.
    Press(0, 0);
    PressAndSettle(2, 0);
    EXPECT_EQ(wins, 0);
    Press(2, 0);
    PressAndSettle(0, 0);
    EXPECT_EQ(BoardText(*run), "o . . .\n");
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelRunTest, PressesDuringAJumpAreDroppedAndTheNextOneAfterwardsIsHandled) {
    Load({"o o . o",
          ". . . o",
          ". . . ."});
    Press(0, 2);
    Press(2, 2);
    ASSERT_TRUE(run->Busy);
    const std::string during = BoardText(*run);
    // Both presses hit pieces that could be selected at any other time, so it is Busy that drops
    // them. The sound count stays at 2, one for the selection and one for the jump.
    Press(3, 2); // a piece
    Press(3, 1);
    EXPECT_EQ(BoardText(*run), during);
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 1u);
    EXPECT_EQ(sounds.size(), 2u);
    Settle();
    EXPECT_EQ(State(3, 1), Behaviour::Waitting) << "the dropped press was not queued";
    Press(3, 2);
    EXPECT_EQ(State(3, 2), Behaviour::Selecting);
    // After the jump the top row is \". . o o\". The piece at (3, 2) can go over (2, 2) to (1, 2)
    // and down over (3, 1) to (3, 0); -X comes before -Y in the list.
    EXPECT_EQ(CanArrivePositions(), (std::vector<NodePosition>{{1, 2}, {3, 0}}));
}

TEST_F(LevelRunTest, PressesWhilePlayIsOffAreDropped) {
    Load({"o o ."});
    // With CanPlay off the press has no effect at all, not even a sound, and it is not kept for
    // later: after switching back, a new press is needed to select.
    run->CanPlay = false;
    Press(0, 0);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    EXPECT_TRUE(sounds.empty());
    run->CanPlay = true;
    Press(0, 0);
    EXPECT_EQ(run->BeforeNode(), &Node(0, 0));
}

TEST_F(LevelRunTest, EmptyCellsThatAreNotMarkedAndObstaclesRaiseNoPress) {
    Load({"o x . ."});
    // The piece at x 0 could land on x 2 over the obstacle, but nothing is selected, so the empty
    // cell carries no mark and its press leads nowhere.
    Press(2, 0);
    Press(1, 0);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(LevelRunTest, UndoingTwoJumpsRestoresTheStartingBoardExactly) {
    Load({"o 2 . .",
          "o . . .",
          ". . . ."});
    const std::string start = BoardText(*run);
    const std::uint32_t count = run->RemainingCount();
    Press(0, 2);
    PressAndSettle(2, 2); // over the health-2 piece: it keeps health 1
    Press(2, 2);
    PressAndSettle(0, 2); // back over it: now it is removed
    ASSERT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 2u);
    ASSERT_EQ(BoardText(*run), "o . . .\no . . .\n. . . .\n");
    Press(0, 1); // a selection in progress is cleared by the undo
    run->Undo();
    EXPECT_EQ(run->BeforeNode(), nullptr);
    EXPECT_TRUE(run->CanArriveNodes().empty());
    // The two undos must restore different health values. The first brings the removed piece back
    // with health 1, as the second jump found it, and this one raises it to 2 again, with the
    // count back at 3.
    run->Undo();
    EXPECT_EQ(BoardText(*run), start);
    EXPECT_EQ(run->RemainingCount(), count);
    for (const GridNode& node : run->GridNodes()) EXPECT_EQ(node.Handler->Behaviour(), Behaviour::Waitting);
    run->Undo(); // empty: nothing happens
    EXPECT_EQ(BoardText(*run), start);
}

TEST_F(LevelRunTest, UndoWhileAJumpPlaysDoesNothing) {
    Load({"o o . o o ."});
    Press(0, 0);
    PressAndSettle(2, 0);
    const std::string afterFirst = BoardText(*run);
    Press(3, 0);
    Press(5, 0);
    ASSERT_TRUE(run->Busy);
    const std::string during = BoardText(*run);
    // The jump is on the stack from the press on, so the count is already 2, but its effects have
    // not ended. Undo checks for this and leaves both stack and board alone; taking the jump back
    // now would clash with its pending completion.
    run->Undo();
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 2u) << "the playing jump stays recorded";
    EXPECT_EQ(BoardText(*run), during);
    Settle();
    EXPECT_EQ(BoardText(*run), ". . o . . o\n");
    run->Undo(); // once the jump has completed, undo takes it back
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 1u);
    EXPECT_EQ(BoardText(*run), afterFirst);
}

TEST_F(LevelRunTest, ShakeTurnsTowardsTheLandingCell) {
    struct Case {
        NodePosition from, to;
        float degrees;
    };
    // The obstacle sits at (2, 2); pieces around it jump over it to the far side.
    const Case cases[] = {{{1, 2}, {3, 2}, 0.0f}, {{2, 1}, {2, 3}, 90.0f}, {{3, 2}, {1, 2}, 180.0f}, {{2, 3}, {2, 1}, 270.0f}};
    for (const Case& c : cases) {
        GridGraph graph = BoardFromText({". . . . .", ". . . . .", ". . x . .", ". . . . .", ". . . . ."});
        for (GridNode& node : graph.gridNodes) {
            if (node.Position == c.from) node.Status = GridStatus::Busy;
        }
        Load(graph);
        Press(c.from.X, c.from.Y);
        Press(c.to.X, c.to.Y);
        ASSERT_EQ(State(2, 2), Behaviour::Shake);
        engine::GameObject* shake = Node(2, 2).GridNodeGO->gameObject().Find("ShakeGo");
        ASSERT_NE(shake, nullptr);
        EXPECT_FLOAT_EQ(shake->GetTransform().RotationZ(), c.degrees) << c.to.ToString();
        Settle();
        EXPECT_EQ(Node(2, 2).Status, GridStatus::Obstacle);
        // Only one piece is on the board after the jump, yet there is no win, because an obstacle
        // is shaken and not eliminated.
        EXPECT_EQ(wins, 0);
    }
}

TEST_F(LevelRunTest, ReloadLevelRebuildsFromTheAssetWithNothingSelectedAndNoUndo) {
    Load({"o o . o",
          "2 . . ."});
    const std::string start = BoardText(*run);
    Press(0, 1);
    PressAndSettle(2, 1);
    // Leaves a piece selected on top of the recorded jump, so the reload has both a selection and
    // an undo step to discard.
    Press(2, 1);
    // Refs are kept instead of raw pointers because a Ref can be tested after its object is gone;
    // it then reads as false.
    std::vector<engine::Ref<engine::GameObject>> oldCells;
    for (GridNodeGO* cell : run->GrideNodeList()) oldCells.emplace_back(&cell->gameObject());

    run->ReloadLevel();
    EXPECT_EQ(BoardText(*run), start);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    EXPECT_TRUE(run->CanArriveNodes().empty());
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 0u);
    EXPECT_EQ(run->RemainingCount(), 4u);
    EXPECT_EQ(run->RemainingCount(), BusyCount());
    // Destroyed objects go with the frame, so the old cells can only be expected gone, and the
    // children of GridParent counted, after this step.
    engine.Step();
    for (const auto& old : oldCells) EXPECT_FALSE(old) << "the previous cells are destroyed";
    EXPECT_EQ(run->GrideNodeList().size(), run->GridNodes().size());
    EXPECT_EQ(run->GridParent->ChildCount(), run->GridNodes().size());
    for (const GridNode& node : run->GridNodes()) EXPECT_EQ(node.Handler->Behaviour(), Behaviour::Waitting);
}

// One line per reported move, so a whole sequence compares at once.
std::string MoveLine(const LevelRunMove& move) {
    const auto at = [](NodePosition p) { return std::to_string(p.X) + "," + std::to_string(p.Y); };
    std::string line;
    switch (move.What) {
    case LevelRunMove::Kind::Selected:
        line = "selected " + at(move.Piece) + " ->";
        for (const NodePosition& landing : move.Landings) line += " " + at(landing);
        break;
    case LevelRunMove::Kind::Dropped: line = "dropped " + at(move.Piece); break;
    case LevelRunMove::Kind::Jumped:
        // OverHealth is the health left after the hit: a piece with 2 reports 1, a removed piece
        // reports 0, and so does an obstacle, which the extra word tells apart from a removed
        // piece.
        line = "jumped " + at(move.Piece) + " over " + at(move.Over) + (move.OverObstacle ? " (obstacle)" : "") +
               " to " + at(move.To) + " health " + std::to_string(move.OverHealth);
        break;
    case LevelRunMove::Kind::TakenBack:
        // A move taken back is described as it was first made, from start to landing, not in the
        // direction the piece travels during the undo.
        line = "taken back " + at(move.Piece) + " over " + at(move.Over) + " to " + at(move.To);
        break;
    case LevelRunMove::Kind::Restarted: line = "restarted"; break;
    }
    return line + " left " + std::to_string(move.Remaining);
}

TEST_F(LevelRunTest, TheMoveHookReportsEachMoveOnceItIsDoneAndTheJumpBeforeTheWin) {
    std::vector<std::string> heard;
    // Both listeners write to one list, so the order between a move and a win can be checked. They
    // are added before Load, and the list still begins with a selection, so loading a board is not
    // reported as a move.
    run->MoveHook.Add([&](const LevelRunMove& move) { heard.push_back(MoveLine(move)); });
    run->WinHook.Add([&] { heard.push_back("win"); });
    Load({"o 2 . x ."});
    Press(0, 0);
    Press(0, 0); // the same piece again lets it go
    Press(0, 0);
    Press(2, 0);
    // Nothing is said of the jump while its effects play: the sighted player sees it land first.
    EXPECT_EQ(heard.back(), "selected 0,0 -> 2,0 left 2");
    Settle();
    // From x 2 the piece has two landings: x 4 over the obstacle, and x 0 back over the weakened
    // piece. +X comes first, hence \"4,0 0,0\" in the expected line.
    PressAndSettle(2, 0);
    PressAndSettle(4, 0);
    run->Undo();
    run->Undo();
    run->Undo(); // nothing left to take back: not reported
    run->ReloadLevel();
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "selected 0,0 -> 2,0 left 2", "dropped 0,0 left 2", "selected 0,0 -> 2,0 left 2",
                         "jumped 0,0 over 1,0 to 2,0 health 1 left 2", "selected 2,0 -> 4,0 0,0 left 2",
                         "jumped 2,0 over 3,0 (obstacle) to 4,0 health 0 left 2",
                         "taken back 2,0 over 3,0 to 4,0 left 2", "taken back 0,0 over 1,0 to 2,0 left 2",
                         "restarted left 2"}));

    heard.clear();
    Load({"o o ."});
    PressAndSettle(0, 0);
    PressAndSettle(2, 0);
    // The jump is reported with the count already lowered to 1 and before the win, so a listener
    // hears the last move ahead of its result.
    EXPECT_EQ(heard, (std::vector<std::string>{"selected 0,0 -> 2,0 left 2",
                                               "jumped 0,0 over 1,0 to 2,0 health 0 left 1", "win"}));

    // A run beside the player's reports nothing.
    heard.clear();
    Load({"o o ."});
    // DrivesPlayer silences the move reports but not WinHook, so the list holds nothing but the
    // win.
    run->DrivesPlayer = false;
    PressAndSettle(0, 0);
    PressAndSettle(2, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"win"}));
}

TEST_F(LevelRunTest, BuildingPlacesNamesAndLinksEveryCellInAssetOrder) {
    GridGraph graph = BoardFromText({"o . x",
                                     ". o #"});
    graph.UnitLength = 1.0f;
    graph.Gap = 1.0f;
    graph.Scale = 0.5f;
    Load(graph);
    ASSERT_EQ(run->GridNodes().size(), graph.gridNodes.size());
    EXPECT_EQ(run->RemainingCount(), 2u);
    // The step between cells is UnitLength + Gap = 2, and the board is centred on the origin.
    // Three columns span 2 * 2 = 4, so x starts at -2; two rows span 2, so y starts at -1. Scale
    // changes the size of a cell but not this step.
    EXPECT_FLOAT_EQ(run->StartPos().x, -2.0f);
    EXPECT_FLOAT_EQ(run->StartPos().y, -1.0f);
    for (std::size_t i = 0; i < graph.gridNodes.size(); ++i) {
        const GridNode& node = run->GridNodes()[i];
        EXPECT_EQ(node.Position, graph.gridNodes[i].Position);
        EXPECT_NE(&node, &graph.gridNodes[i]) << "the run plays on copies";
        ASSERT_NE(node.GridNodeGO, nullptr);
        // The links must agree in both directions, node to cell object and back, and through the
        // position map, because the run reaches a cell by each of these ways.
        EXPECT_EQ(node.GridNodeGO->NodeData, &node);
        EXPECT_EQ(node.Handler, node.GridNodeGO->Handler);
        EXPECT_EQ(run->GridNodePosDict().at(node.Position), node.GridNodeGO);
        engine::GameObject& object = node.GridNodeGO->gameObject();
        EXPECT_EQ(object.Name(), BoardLayout::CellName(node.Position));
        EXPECT_EQ(object.Parent(), run->GridParent.Get());
        // The sibling order follows the order of the nodes in the asset, so index i means the same
        // cell in the graph, in GridNodes and under GridParent.
        EXPECT_EQ(object.SiblingIndex(), i);
        EXPECT_FLOAT_EQ(object.GetTransform().localPosition.x, -2.0f + 2.0f * static_cast<float>(node.Position.X));
        EXPECT_FLOAT_EQ(object.GetTransform().localPosition.y, -1.0f + 2.0f * static_cast<float>(node.Position.Y));
        EXPECT_FLOAT_EQ(object.GetTransform().localScale.x, 0.5f);
        // A redrawn empty cell has health 0; the asset keeps its own.
        if (node.Status == GridStatus::Empty) {
            EXPECT_EQ(node.Health, 0);
            EXPECT_EQ(graph.gridNodes[i].Health, 1);
        }
    }
}

TEST_F(LevelRunTest, AbsentBoardKeepsTheCurrentOneAndDuplicatePositionsAreRefused) {
    Load({"o o ."});
    // A null graph is ignored and the board on screen stays. A graph with two nodes on one
    // position throws instead, since the position map can hold only one cell for each position.
    run->LoadGridGraph(nullptr);
    EXPECT_EQ(BoardText(*run), "o o .\n");
    GridGraph twice = BoardFromText({"o . o"});
    twice.gridNodes.push_back(twice.gridNodes[0]);
    EXPECT_THROW(run->LoadGridGraph(twice), std::invalid_argument);
}

TEST_F(LevelRunTest, RebuildingDuringAJumpDropsItsCompletionAndTakesTheMaskDown) {
    Load({"o o . o"});
    Press(0, 0);
    Press(2, 0);
    ASSERT_TRUE(run->Busy);
    // Replaces the board while the completion of the jump is still to come. The run must drop that
    // completion and lower Busy and the mask itself, because the cells whose effects would have
    // done so are going away.
    run->LoadGridGraph(BoardFromText({"o . o o"}));
    EXPECT_FALSE(run->Busy);
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
    engine.RunFrames(60); // the old cells' effects would have ended in here
    EXPECT_EQ(BoardText(*run), "o . o o\n");
    EXPECT_EQ(run->RemainingCount(), 3u);
    EXPECT_EQ(wins, 0);
    // Still two entries after the extra frames, so the mask was not taken down a second time by
    // the old effects.
    EXPECT_EQ(masks.size(), 2u);
    Press(3, 0);
    EXPECT_EQ(CanArrivePositions(), (std::vector<NodePosition>{{1, 0}}));
}

TEST_F(LevelRunTest, ClearLevelStatusDestroysTheCellsAndEmptiesTheUndoStack) {
    Load({"o o . o"});
    Press(0, 0);
    PressAndSettle(2, 0);
    // Leaves a selection and its mark in place, so the clear has to deal with those as well as
    // with the recorded jump.
    Press(3, 0);
    run->ClearLevelStatus();
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 0u);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    EXPECT_TRUE(run->GrideNodeList().empty());
    // The nodes themselves remain after a clear; only their links to the cell objects are set to
    // null, so code that walks GridNodes at this point must expect null there.
    for (const GridNode& node : run->GridNodes()) {
        EXPECT_EQ(node.Handler, nullptr);
        EXPECT_EQ(node.GridNodeGO, nullptr);
    }
    engine.Step();
    EXPECT_EQ(run->GridParent->ChildCount(), 0u);
    // With the cells gone, both calls must return without following the null links that the clear
    // has left in the nodes.
    run->Undo();
    run->CleariIndicator();
}

TEST_F(LevelRunTest, HandRaisedPressesThatDoNotFitTheBoardAreDropped) {
    Load({"o o ."});
    GridNode stranger;
    stranger.Status = GridStatus::Busy;
    // Raises the event directly, without the input queue and its cells, to hand the run a node
    // that is not on its board. It has the status of a piece, so the status alone must not be
    // enough to select it.
    EventManager::Instance().Trigger(GameEvent::kEventNodePressDown, &stranger, Behaviour::Waitting);
    EXPECT_EQ(run->BeforeNode(), nullptr);
    // A landing press with nothing selected.
    EventManager::Instance().Trigger(GameEvent::kEventNodePressDown, &Node(2, 0), Behaviour::CanArrive);
    EXPECT_EQ(run->GetOperateCommandMgr().ValidOperateCount(), 0u);
    EXPECT_FALSE(run->Busy);
}

TEST(LevelRunRulesTest, NeighboursComeInTheOrderPlusXMinusXPlusYMinusYAndMissingOnesAreSkipped) {
    GridGraph graph = BoardFromText({"- o -",
                                     "o o o",
                                     "- - -"});
    // The map holds plain pointers into graph.gridNodes, so the graph has to outlive it and must
    // not grow after it is filled.
    LevelRunManager::GridMap map;
    for (GridNode& node : graph.gridNodes) map[node.Position] = &node;
    const GridNode& centre = *map.at({1, 1});
    std::vector<NodePosition> found;
    for (GridNode* n : LevelRunManager::GetNeighborhood(centre, map)) found.push_back(n->Position);
    // (1, 0) has no cell in the bottom row and is left out instead of appearing as null, so the
    // result can have fewer than four entries and an index does not stand for a direction.
    EXPECT_EQ(found, (std::vector<NodePosition>{{2, 1}, {0, 1}, {1, 2}}));
}

TEST(LevelRunRulesTest, MiddleCellHalvesTowardZero) {
    struct Case {
        NodePosition a, b;
        std::optional<NodePosition> middle;
    };
    std::vector<GridNode> cells(6);
    // There is a cell at (-1, 0) but none at (-2, 0), so halving -1.5 downwards would find nothing
    // and fail the case. There is none at (0, 6) either, which makes the middle of (0, 5) and (0,
    // 7) null.
    const NodePosition at[] = {{1, 0}, {-1, 0}, {0, 0}, {0, 1}, {2147483647, 0}, {2147483646, 0}};
    LevelRunManager::GridMap map;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].Position = at[i];
        map[at[i]] = &cells[i];
    }
    const Case cases[] = {
        {{0, 0}, {2, 0}, NodePosition{1, 0}},
        {{-3, 0}, {0, 0}, NodePosition{-1, 0}}, // -1.5 toward zero
        {{-2, 0}, {0, 0}, NodePosition{-1, 0}},
        {{0, 0}, {0, 2}, NodePosition{0, 1}},
        {{0, 5}, {0, 7}, std::nullopt},
        {{2147483647, 0}, {2147483645, 0}, NodePosition{2147483646, 0}}, // no overflow
    };
    for (const Case& c : cases) {
        // The two end nodes are not in the map and carry nothing but a position, so the result can
        // only come from the coordinates. For the last case, adding the two X values as 32-bit
        // integers would overflow.
        GridNode a, b;
        a.Position = c.a;
        b.Position = c.b;
        GridNode* middle = LevelRunManager::GetMiddleNode(a, b, map);
        if (c.middle) {
            ASSERT_NE(middle, nullptr) << c.a.ToString() << c.b.ToString();
            EXPECT_EQ(middle->Position, *c.middle);
        } else {
            EXPECT_EQ(middle, nullptr);
        }
    }
}

TEST_F(LevelRunTest, ColouringPlanIsAppliedOnReloadTravelsWithThePieceAndComesBackOnUndo) {
    GridGraph graph = BoardFromText({"o o . o"});
    graph.DrawingBoard = std::make_shared<DrawingBoard>();
    // Indexed by X, which works because the board is a single row with x from 0 to 3. The moving
    // piece and its landing cell get different plans, so a mix-up between them is visible.
    const DyePlan plans[] = {DyePlan::Plan1, DyePlan::Plan2, DyePlan::Default, DyePlan::Plan3};
    for (const GridNode& node : graph.gridNodes) {
        NodeDye dye;
        dye.Position = node.Position;
        dye.DyePlanType = plans[node.Position.X];
        graph.DrawingBoard->DyeList.push_back(dye);
    }
    run->UseDrawPlan = true;
    Load(graph);
    EXPECT_EQ(Node(0, 0).GridNodeGO->NodeDye(), nullptr) << "the first load applies no plan";
    run->ReloadLevel();
    engine.Step();
    for (const GridNode& node : run->GridNodes()) {
        ASSERT_NE(node.GridNodeGO->NodeDye(), nullptr);
        EXPECT_EQ(node.GridNodeGO->NodeDye()->DyePlanType, plans[node.Position.X]);
        EXPECT_TRUE(node.UseDyePlan);
    }
    // Both entries are taken before the jump so that identity can be compared later: the checks
    // below are about the same object, not about equal contents.
    const auto moving = Node(0, 0).GridNodeGO->NodeDye();
    const auto landingBefore = Node(2, 0).GridNodeGO->NodeDye();
    Press(0, 0);
    PressAndSettle(2, 0);
    EXPECT_EQ(Node(2, 0).GridNodeGO->NodeDye(), moving) << "the same entry object";
    // The jump copies the reference to the landing cell and leaves the start cell's own in place,
    // so for now both cells share one entry.
    EXPECT_EQ(Node(0, 0).GridNodeGO->NodeDye(), moving);
    EXPECT_EQ(moving->Position, (NodePosition{0, 0})) << "the entry keeps the cell it was loaded for";
    run->Undo();
    EXPECT_EQ(Node(0, 0).GridNodeGO->NodeDye(), moving);
    EXPECT_EQ(Node(2, 0).GridNodeGO->NodeDye(), moving);
    // The landing cell began with another entry. Without this check the equalities above would
    // also hold if both cells had shared one from the start.
    EXPECT_NE(landingBefore, moving);
}

TEST_F(LevelRunTest, WithoutUseDrawPlanThePlanStaysPutAndBadPlansAreRefused) {
    GridGraph graph = BoardFromText({"o o ."});
    graph.DrawingBoard = std::make_shared<DrawingBoard>();
    for (const GridNode& node : graph.gridNodes) {
        NodeDye dye;
        dye.Position = node.Position;
        dye.DyePlanType = DyePlan::Plan4;
        graph.DrawingBoard->DyeList.push_back(dye);
    }
    Load(graph);
    run->ReloadLevel();
    const auto first = Node(0, 0).GridNodeGO->NodeDye();
    // The plan is loaded on reload even with UseDrawPlan off. The switch decides whether
    // UseDyePlan is set on the nodes and whether the entry moves along with a jump.
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Node(0, 0).UseDyePlan);
    Press(0, 0);
    PressAndSettle(2, 0);
    EXPECT_NE(Node(2, 0).GridNodeGO->NodeDye(), first);

    GridGraph missing = graph;
    // Copying a GridGraph copies only the shared pointer to its plan. The plan needs a copy of its
    // own here, or removing an entry would change graph, from which the next case is made, as
    // well.
    missing.DrawingBoard = std::make_shared<DrawingBoard>(*graph.DrawingBoard);
    missing.DrawingBoard->DyeList.pop_back();
    Load(missing);
    // The first load applies no plan, so Load accepts the graph and the refusal comes from this
    // call. A plan must have exactly one entry for each cell: one too few fails here, a doubled
    // one below.
    EXPECT_THROW(run->LoadDrawingBoard(), std::invalid_argument);
    GridGraph doubled = graph;
    doubled.DrawingBoard = std::make_shared<DrawingBoard>(*graph.DrawingBoard);
    doubled.DrawingBoard->DyeList.push_back(doubled.DrawingBoard->DyeList.front());
    Load(doubled);
    EXPECT_THROW(run->LoadDrawingBoard(), std::invalid_argument);
}

// A second run in the same scene, beside the fixture's (as the replay board or the editor).
class TwoRunsTest : public LevelRunFixture {
protected:
    // Parent and template are set before LoadGridGraph because building the board creates the
    // cells from them. DrivesPlayer is left as it is, so a test that wants a silent run has to
    // switch it off itself.
    LevelRunManager& SecondRun(std::initializer_list<std::string> rows) {
        engine::GameObject* root = engine::GameObject::Create("SecondRun");
        auto* second = root->AddComponent<LevelRunManager>();
        second->GridParent = engine::GameObject::Create("GridParent", root);
        second->CellTemplate = CellTemplate::Make(nullptr);
        second->LoadGridGraph(BoardFromText(rows));
        engine.Step();
        return *second;
    }
    void PressOn(LevelRunManager& rRun, NodePosition position) {
        // Queues the press on the cell object itself, so it reaches the run that owns the cell
        // even though two boards are in the scene. The press is handled in the step that follows.
        engine.GetInput().QueuePressObject(&rRun.GridNodePosDict().at(position)->gameObject());
        engine.Step();
    }
    void Jump(LevelRunManager& rRun, NodePosition from, NodePosition to) {
        PressOn(rRun, from);
        PressOn(rRun, to);
        // Busy is also false when no jump has begun, so passing this wait does not prove that one
        // took place; the tests check count, board or wins afterwards.
        ASSERT_TRUE(engine.RunUntil([&] { return !rRun.Busy; }, 120)) << "the jump never completed";
    }
};

TEST_F(TwoRunsTest, ASecondRunsWinSoundsAndMaskNeverReachThePlayersRun) {
    Load({"o o ."});
    LevelRunManager& second = SecondRun({"o o ."});
    second.DrivesPlayer = false;
    int secondWins = 0;
    int alsoWins = 0;
    std::vector<LevelRunSound> secondSounds;
    second.WinHook.Add([&] { ++secondWins; });
    second.WinHook.Add([&] { ++alsoWins; });
    second.SoundHook.Add([&](LevelRunSound sound) { secondSounds.push_back(sound); });

    // Both runs listen for the same kind of press, so this jump also shows that the player's run
    // ignores a press on a cell that is not its own.
    Jump(second, {0, 0}, {2, 0});
    EXPECT_EQ(second.RemainingCount(), 1u);
    EXPECT_EQ(secondWins, 1);
    EXPECT_EQ(alsoWins, 1) << "every listener of the hook hears the win";
    EXPECT_TRUE(secondSounds.empty()) << "a run beside the player's asks for no sound";
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(masks.empty()) << "only the player's run raises the input mask";

    // The player's run still plays as before, heard by its own listeners only.
    Jump(*run, {0, 0}, {2, 0});
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(sounds, (std::vector<LevelRunSound>{LevelRunSound::Selected, LevelRunSound::Eliminate}));
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
    EXPECT_EQ(secondWins, 1);
}

TEST_F(TwoRunsTest, AWinListenerThatRemovesItselfAndAnotherDuringTheWinIsSafe) {
    Load({"o o . o ."});
    // The tokens are declared before the listeners because the first lambda refers to both. They
    // are filled when Add returns, well before the win that runs the lambda.
    Tovrin::Core::HookToken self;
    Tovrin::Core::HookToken later;
    int selfCalls = 0;
    int laterCalls = 0;
    self = run->WinHook.Add([&] {
        ++selfCalls;
        EXPECT_TRUE(run->WinHook.Remove(self));
        EXPECT_TRUE(run->WinHook.Remove(later));
    });
    later = run->WinHook.Add([&] { ++laterCalls; });
    // Two pieces left after the first jump, one after the second: only the second wins.
    Jump(*run, {0, 0}, {2, 0});
    // The first jump leaves \". . o o .\" and the second goes from x 2 over x 3 to x 4, so the
    // listeners run once, with one piece on the board.
    Jump(*run, {2, 0}, {4, 0});
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0) << "removed before its turn in the same call";
    EXPECT_EQ(run->WinHook.Count(), 1u) << "only the fixture's listener is left";
}

TEST_F(TwoRunsTest, ARunThatStopsDrivingThePlayerMidJumpStillTakesItsMaskDown) {
    Load({"o o o o ."});
    Press(2, 0);
    Press(4, 0);
    ASSERT_TRUE(run->Busy);
    // Switched off after the mask went up. Taking it down must depend on this jump having raised
    // it and not on the present value of the flag, or the input would stay masked.
    run->DrivesPlayer = false;
    Settle();
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
    masks.clear();
    sounds.clear();
    // The same run jumps again with the flag off from the start. The board changes as usual, while
    // neither a mask nor a sound is requested.
    Jump(*run, {0, 0}, {2, 0});
    EXPECT_EQ(BoardText(*run), ". . o . o\n");
    EXPECT_TRUE(masks.empty());
    EXPECT_TRUE(sounds.empty());
}

} // namespace
