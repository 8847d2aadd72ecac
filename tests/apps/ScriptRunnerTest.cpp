// Input scripts: parsing, errors naming the line, playing a board, checks of what is shown, real
// presses through the hit test, the UI manager's pages and popups, and the game's exit status.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "apps/quorbel/GameApp.h"
#include "apps/quorbel/ScriptRunner.h"
#include "board/LevelRunManager.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/PadButton.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Toast.h"
#include "scenes/BoardOpener.h"
#include "scenes/UiRootTemplate.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TempFolder.h"
#include "ui/UIManager.h"

using namespace engine;
using Kind = ScriptRunner::Command::Kind;

TEST(ScriptRunnerTest, ParsesEveryCommand) {
    auto cmds = ScriptRunner::Parse(
                    "# a comment\n\ntap LevelRunManager/GridParent/(0, 0)\npress 10 20\n"
                    "release LevelRunManager/GridParent/(1, 0)\n"
                    "wait 30\nscreenshot out/a b.png\nquit\nkey F12\nkey U\n")
                    .commands;
    ASSERT_EQ(cmds.size(), 8u);
    EXPECT_EQ(cmds[0].kind, Kind::Tap);
    EXPECT_EQ(cmds[0].path, "LevelRunManager/GridParent/(0, 0)");
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].kind, Kind::Press);
    // A press takes either an object path or two numbers. With "press 10 20" the numbers go to x
    // and y and the path stays empty; a path that held "10 20" would later be looked up as an
    // object.
    EXPECT_TRUE(cmds[1].path.empty());
    EXPECT_FLOAT_EQ(cmds[1].x, 10);
    EXPECT_FLOAT_EQ(cmds[1].y, 20);
    EXPECT_EQ(cmds[2].kind, Kind::Release);
    EXPECT_EQ(cmds[3].frames, 30);
    // The file name is the rest of the line, so the space in "out/a b.png" is part of it and needs
    // no quotes.
    EXPECT_EQ(cmds[4].file, "out/a b.png");
    EXPECT_EQ(cmds[5].kind, Kind::Quit);
    EXPECT_EQ(cmds[6].kind, Kind::Key);
    // Keys are kept as plain ints of the KeyCode value. The same field also carries controller
    // buttons and the pad's connect state, so a key number means nothing without the command's
    // kind.
    EXPECT_EQ(cmds[6].key, static_cast<int>(engine::KeyCode::F12));
    EXPECT_EQ(cmds[7].key, static_cast<int>(engine::KeyCode::U));
}

// One table covers the commands that fill different fields of the same Command. Each row also
// names the fields that must stay empty or zero, so a parser that writes a value into the wrong
// field fails here even when the kind is right.
TEST(ScriptRunnerTest, ParsesChecksCellsAndSeconds) {
    struct Case {
        const char* line;
        Kind kind;
        const char* path;
        const char* text;
        int value;
        // What x and y mean depends on the kind: a screen point for hold, the board position for a
        // cell tap, the notches in x for the wheel. For a drag they are the start point; the end
        // point of "drag 100 900 100.5 300" is not compared here.
        float x, y;
        double seconds;
    };
    // Near misses sit side by side. "tap cell(-1,10)" is a cell tap without the space and with a
    // negative column, while "tap cellar/door" only begins with the same letters and must stay an
    // object path. A wait ending in "s" is in seconds and may be fractional or 0, and extra spaces
    // before a quoted text are dropped.
    const Case cases[] = {
        {"expect active UIRoot/Page/MainMenuView", Kind::ExpectActive, "UIRoot/Page/MainMenuView", "", 0, 0, 0, 0},
        {"expect inactive A/(1, 0)/SelectGo", Kind::ExpectInactive, "A/(1, 0)/SelectGo", "", 0, 0, 0, 0},
        {"expect text A/B \"Play\"", Kind::ExpectText, "A/B", "Play", 0, 0, 0, 0},
        {"expect text A/(2, 2)/HealthLabel   \"\"", Kind::ExpectText, "A/(2, 2)/HealthLabel", "", 0, 0, 0, 0},
        {"expect text A/B \"say \\\"hi\\\" \\\\ 开始\"", Kind::ExpectText, "A/B", "say \"hi\" \\ 开始", 0, 0, 0, 0},
        {"expect page LevelSelect", Kind::ExpectPage, "", "LevelSelect", static_cast<int>(UIPage::LevelSelect), 0, 0,
         0},
        {"expect page None", Kind::ExpectPage, "", "None", static_cast<int>(UIPage::None), 0, 0, 0},
        {"expect popup GameOver", Kind::ExpectPopup, "", "GameOver", static_cast<int>(UIPopup::GameOver), 0, 0, 0},
        {"expect no popup Studio", Kind::ExpectNoPopup, "", "Studio", static_cast<int>(UIPopup::Studio), 0, 0, 0},
        {"tap cell (2, 1)", Kind::TapCell, "", "", 0, 2, 1, 0},
        {"tap cell(-1,10)", Kind::TapCell, "", "", 0, -1, 10, 0},
        {"tap cellar/door", Kind::Tap, "cellar/door", "", 0, 0, 0, 0},
        {"press UIRoot/Page/MainMenuView/StartBtn", Kind::Press, "UIRoot/Page/MainMenuView/StartBtn", "", 0, 0, 0, 0},
        {"hold UIRoot/WatchChessBtn", Kind::Hold, "UIRoot/WatchChessBtn", "", 0, 0, 0, 0},
        {"hold 5 6", Kind::Hold, "", "", 0, 5, 6, 0},
        {"drag 100 900 100.5 300", Kind::Drag, "", "", 0, 100, 900, 0},
        {"wheel -2", Kind::Wheel, "", "", 0, -2, 0, 0},
        {"wait 1.5s", Kind::WaitSeconds, "", "", 0, 0, 0, 1.5},
        {"wait 0s", Kind::WaitSeconds, "", "", 0, 0, 0, 0},
        {"wait page MainMenu", Kind::WaitPage, "", "MainMenu", static_cast<int>(UIPage::MainMenu), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto cmds = ScriptRunner::Parse(c.line).commands;
        // An assertion, not an expectation: with no command parsed, the reads of cmds[0] below
        // would go past the end of the vector.
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, c.kind);
        EXPECT_EQ(cmds[0].path, c.path);
        EXPECT_EQ(cmds[0].text, c.text);
        EXPECT_EQ(cmds[0].value, c.value);
        EXPECT_FLOAT_EQ(cmds[0].x, c.x);
        EXPECT_FLOAT_EQ(cmds[0].y, c.y);
        EXPECT_DOUBLE_EQ(cmds[0].seconds, c.seconds);
    }
}

// Controller lines reuse the fields of the other commands: the button goes to key as an int, the
// stick's deflection to x and y, and "pad disconnect" is a PadConnect command with key 0. "expect
// focus board" keeps the word "board" in path, where an object path would otherwise stand.
TEST(ScriptRunnerTest, ParsesControllerLinesAndFocusChecks) {
    const auto cmds =
        ScriptRunner::Parse("button DPadDown\nstick -1 0.5\npad disconnect\nexpect focus board\nexpect no focus ring\n")
            .commands;
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].kind, Kind::PadButton);
    EXPECT_EQ(cmds[0].key, static_cast<int>(engine::PadButton::DPadDown));
    EXPECT_EQ(cmds[1].kind, Kind::Stick);
    EXPECT_FLOAT_EQ(cmds[1].x, -1.0f);
    EXPECT_FLOAT_EQ(cmds[1].y, 0.5f);
    EXPECT_EQ(cmds[2].kind, Kind::PadConnect);
    EXPECT_EQ(cmds[2].key, 0);
    EXPECT_EQ(cmds[3].kind, Kind::ExpectFocus);
    EXPECT_EQ(cmds[3].path, "board");
    EXPECT_EQ(cmds[4].kind, Kind::ExpectNoFocusRing);
}

// These errors come from parsing, before a frame runs or an input is sent, so a bad line late in a
// script stops the whole script and not only the part after it.
TEST(ScriptRunnerTest, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        // Looked for inside the message, not compared with all of it, so a row may give just the
        // start. That is why "wait page Levels" can leave out the list of page names that the row
        // above it spells out.
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\njump Board\n", "t.script:2: unknown command \"jump\""},
        {"wait\n", "t.script:1: wait needs a whole number"},
        {"wait -3\n", "t.script:1: wait needs a whole number"},
        {"wait 1.5\n", "t.script:1: wait needs a whole number"},
        {"wait -1s\n", "t.script:1: wait needs seconds"},
        {"wait s\n", "t.script:1: wait needs seconds"},
        {"wait 1e9s\n", "t.script:1: wait needs seconds"},
        {"wait page\n", "t.script:1: wait page needs a page: None, MainMenu, GamePlay, LevelSelect, Setting"},
        {"wait page Levels\n", "t.script:1: wait page needs a page"},
        {"\n\ntap\n", "t.script:3: tap needs an object path"},
        {"press\n", "t.script:1: press needs an object path"},
        {"drag 1 2 3\n", "t.script:1: drag needs two points X1 Y1 X2 Y2"},
        {"drag 1 2 3 4 5\n", "t.script:1: drag needs two points"},
        {"wheel 0\n", "t.script:1: wheel needs notches"},
        {"button Q\n", "t.script:1: button needs a controller button such as A, B, Start or DPadDown"},
        {"button\n", "t.script:1: button needs a controller button"},
        {"stick 1.5 0\n", "t.script:1: stick needs a deflection X Y, each -1 to 1"},
        {"stick 1\n", "t.script:1: stick needs a deflection"},
        {"pad on\n", "t.script:1: pad needs connect or disconnect"},
        {"expect focus\n", "t.script:1: expect focus needs an object path or board"},
        {"wheel up\n", "t.script:1: wheel needs notches"},
        {"tap cell\n", "t.script:1: tap cell needs a board position"},
        {"tap cell (1)\n", "t.script:1: tap cell needs a board position"},
        {"tap cell (1, 2) x\n", "t.script:1: tap cell needs a board position"},
        {"screenshot\n", "t.script:1: screenshot needs a file name"},
        {"quit now\n", "t.script:1: quit takes nothing"},
        {"key F13\n", "t.script:1: key needs a key name"},
        {"key u\n", "t.script:1: key needs a key name"},
        {"expect\n",
         "t.script:1: expect needs active, inactive, text, toast, clipboard, board code, page, popup, no popup, "
         "file, no file or touch targets"},
        {"expect board QB12\n", "t.script:1: expect board code needs a quoted code"},
        {"expect clipboard QB12\n", "t.script:1: expect clipboard needs a quoted text"},
        {"expect file\n", "t.script:1: expect file needs a file name and a quoted text"},
        {"expect file results.json\n", "t.script:1: expect file needs a file name and a quoted text"},
        {"expect file \"{}\"\n", "t.script:1: expect file needs a file name and a quoted text"},
        {"expect no file\n", "t.script:1: expect no file needs a file name"},
        {"expect touch\n", "t.script:1: expect touch needs targets"},
        {"expect touch buttons\n", "t.script:1: expect touch needs targets"},
        {"expect visible A\n", "t.script:1: expect needs active"},
        {"expect toast Saved\n", "t.script:1: expect toast needs a quoted text"},
        {"expect active\n", "t.script:1: expect active needs an object path"},
        {"expect text A/B\n", "t.script:1: expect text needs an object path and a quoted text"},
        {"expect text \"Play\"\n", "t.script:1: expect text needs an object path and a quoted text"},
        {"expect text A \"Play\" x\n", "t.script:1: expect text needs an object path and a quoted text"},
        {"expect text A \"Pl\\ay\"\n", "t.script:1: expect text needs an object path and a quoted text"},
        {"expect text A \"Play\n", "t.script:1: expect text needs an object path and a quoted text"},
        {"expect page Levels\n",
         "t.script:1: expect page needs a page: None, MainMenu, GamePlay, LevelSelect, Setting"},
        {"expect page mainmenu\n", "t.script:1: expect page needs a page"},
        {"expect popup\n", "t.script:1: expect popup needs a popup: GameOver, StartWord, RandomWords"},
        {"expect no GameOver\n", "t.script:1: expect no needs popup NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught by hand because the message matters as well as the type. ADD_FAILURE does not
        // leave the test, so the remaining rows still run after a line that was wrongly accepted;
        // an exception of another type is not caught here and ends the test as a failure.
        try {
            ScriptRunner::Parse(c.text, "t.script");
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

namespace {
// Builds one cell of a test board. Health defaults to 1, the value with which a piece leaves the
// board after a single jump over it; pass 2 for a piece that has to survive one.
GridNode Node(int x, int y, GridStatus status, int health = 1) {
    GridNode n;
    n.Position = {x, y};
    n.Status = status;
    n.Health = health;
    return n;
}
} // namespace

TEST(ScriptRunnerTest, TapsPlayAJumpOnTheBoardAndQuitStops) {
    Screen::Reset();
    Engine engine;
    GridGraph g;
    g.Row = 1;
    g.Column = 3;
    // The smallest board with a move: the piece at (0, 0) jumps over (1, 0) and lands on the empty
    // (2, 0). One piece remains, at the landing cell.
    g.gridNodes = {Node(0, 0, GridStatus::Busy), Node(1, 0, GridStatus::Busy), Node(2, 0, GridStatus::Empty)};
    LevelRunManager& run = BoardOpener::Open(engine, g);
    engine.RunFrames(1);
    // The landing cell is pressed by its screen point, to go through the hit test.
    Vec2 landing = Camera::Main()->WorldToScreen(BoardOpener::Cell({2, 0})->GetTransform().Position().XY());
    std::vector<std::string> shots;
    // The second tap is written as "tap X Y" from the computed point. The 100-frame wait after
    // quit is there to be skipped: were it run, the frame count below would exceed 100.
    auto script = ScriptRunner::Parse("tap LevelRunManager/GridParent/(0, 0)\ntap " + std::to_string(landing.x) + " " +
                                      std::to_string(landing.y) + "\nscreenshot a.png\nquit\nwait 100\n");
    const auto before = engine.FrameCount();
    // The callback receives the name from the screenshot line. Recording it instead of writing an
    // image lets the test check that the request came through once and with the right name.
    ScriptRunner::Result result = ScriptRunner::Run(engine, script, [&](const std::string& f) { shots.push_back(f); });
    EXPECT_TRUE(result.passed) << result.message;
    EXPECT_TRUE(result.quit);
    // Looks the cell up again on each call, so it reads the board after the script has run. A
    // position that is not on the board makes at() throw, which fails the test.
    const auto status = [&](int x) { return run.GridNodeDict().at({x, 0})->Status; };
    EXPECT_EQ(status(0), GridStatus::Empty);
    EXPECT_EQ(status(1), GridStatus::Empty); // health 1: it left
    EXPECT_EQ(status(2), GridStatus::Busy);
    EXPECT_TRUE(run.Busy); // its effects are still playing
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(engine.FrameCount() - before, 4u); // the wait after quit never ran
    EXPECT_TRUE(engine.QuitRequested());

    result = ScriptRunner::RunText(engine, "tap Nowhere/x\nquit\n", {}, "gone.script");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, "gone.script:1: no object \"Nowhere/x\"");
    engine.Step(); // the cells' end-of-frame destruction, while the engine runs
}

// A row of three: a piece of health 1, one of health 2, an empty cell, and a lone piece below.
class ScriptBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        GridGraph g;
        g.Row = 2;
        g.Column = 3;
        // Listed by rows, y = 0 first. The only jump is in row y = 1: (0, 1) over the health 2
        // piece at (1, 1) into (2, 1). The piece at (2, 0) has no neighbour to jump over sideways,
        // and the cell below it is empty.
        g.gridNodes = {Node(0, 0, GridStatus::Empty), Node(1, 0, GridStatus::Empty),   Node(2, 0, GridStatus::Busy),
                       Node(0, 1, GridStatus::Busy),  Node(1, 1, GridStatus::Busy, 2), Node(2, 1, GridStatus::Empty)};
        run = &BoardOpener::Open(engine, g);
        engine.RunFrames(1);
    }
    // Destroyed objects go at the end of a frame, so one more frame runs here, before the
    // fixture's engine member is itself destroyed.
    void TearDown() override { engine.Step(); }

    Engine engine;
    LevelRunManager* run = nullptr;
};

TEST_F(ScriptBoardTest, ChecksOfTheBoardPassWhileTheyHold) {
    // The health label shows a number only above 1, so (1, 1) starts with "2" and (0, 1) with an
    // empty text. Tapping (0, 1) selects it and marks (2, 1), two cells away, as a landing cell
    // but not (1, 0). After the jump the health at (1, 1) is 2 - 1 = 1 and its label turns empty.
    // The 1.5 s wait lets the move's effects finish, which the Busy check below relies on.
    const auto result = ScriptRunner::RunText(engine, R"(
expect text LevelRunManager/GridParent/(1, 1)/HealthLabel "2"
expect text LevelRunManager/GridParent/(0, 1)/HealthLabel ""
tap cell (0, 1)
expect active LevelRunManager/GridParent/(0, 1)/SelectGo
expect active LevelRunManager/GridParent/(2, 1)/CanArriveGo
expect inactive LevelRunManager/GridParent/(1, 0)/CanArriveGo
tap cell (2, 1)
wait 1.5s
expect text LevelRunManager/GridParent/(1, 1)/HealthLabel ""
expect inactive LevelRunManager/GridParent/(0, 1)/SelectGo
)");
    EXPECT_TRUE(result.passed) << result.message;
    EXPECT_FALSE(result.quit);
    // With health 2 the jumped piece loses one and stays on the board, unlike the health 1 piece
    // in the test above, whose cell became empty.
    EXPECT_EQ(run->GridNodeDict().at({1, 1})->Health, 1);
    EXPECT_EQ(run->GridNodeDict().at({2, 1})->Status, GridStatus::Busy);
    EXPECT_FALSE(run->Busy);
}

TEST_F(ScriptBoardTest, AFailedCheckStopsTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The last case selects a piece; the ones before leave the board as it is.
    const Case cases[] = {
        {"\n\nexpect active LevelRunManager/GridParent/(2, 1)/CanArriveGo\nquit\n",
         "b.script:3: expected \"LevelRunManager/GridParent/(2, 1)/CanArriveGo\" active, is inactive"},
        {"expect text LevelRunManager/GridParent/(1, 1)/HealthLabel \"3\"\nquit\n",
         "b.script:1: expected text \"3\" at \"LevelRunManager/GridParent/(1, 1)/HealthLabel\", shows \"2\""},
        {"expect text LevelRunManager/GridParent/(1, 1) \"2\"\nquit\n",
         "b.script:1: \"LevelRunManager/GridParent/(1, 1)\" has no text label"},
        {"expect active LevelRunManager/GridParent/(5, 5)\nquit\n",
         "b.script:1: no object \"LevelRunManager/GridParent/(5, 5)\""},
        {"tap cell (5, 5)\nquit\n", "b.script:1: the board has no cell (5, 5)"},
        {"press LevelRunManager/GridParent/(0, 1)/SelectGo\nquit\n",
         "b.script:1: cannot press \"LevelRunManager/GridParent/(0, 1)/SelectGo\": it is not shown"},
        {"expect page MainMenu\nquit\n", "b.script:1: no UI manager: the game runs without its views"},
        {"tap cell (0, 1)\nexpect inactive LevelRunManager/GridParent/(0, 1)/SelectGo\nquit\n",
         "b.script:2: expected \"LevelRunManager/GridParent/(0, 1)/SelectGo\" inactive, is active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case runs on the board the previous one left, since the fixture opens it once for
        // the whole test. A new case that taps or moves a piece belongs at the end, or the
        // messages expected after it may change.
        const auto result = ScriptRunner::RunText(engine, c.script, {}, "b.script");
        EXPECT_FALSE(result.passed);
        EXPECT_FALSE(result.quit); // the line after the failure never ran
        EXPECT_FALSE(engine.QuitRequested());
        // Compared in full, so the wording, the quoted path and the actual state that was found
        // are all part of what scripts can rely on.
        EXPECT_EQ(result.message, c.message);
    }
}

// The browser page's questions: one check answered at once, and where a press lands.
TEST_F(ScriptBoardTest, ACheckIsAnsweredWithoutAFrameAndOnlyChecksAreTaken) {
    struct Case {
        const char* line;
        const char* message; // "" when it holds
    };
    // Two kinds of refusal differ in their prefix. "check: " means the input was not one expect
    // line that can be answered at once: another command, two lines, an empty text or a file
    // check. "check:1: " means the line was taken, and then either did not hold or did not parse,
    // as with "expect colour X". Both come back as a message, not as an exception.
    const Case cases[] = {
        {"expect text LevelRunManager/GridParent/(1, 1)/HealthLabel \"2\"", ""},
        {"expect inactive LevelRunManager/GridParent/(0, 1)/SelectGo", ""},
        {"expect active LevelRunManager/GridParent/(0, 1)/SelectGo",
         "check:1: expected \"LevelRunManager/GridParent/(0, 1)/SelectGo\" active, is inactive"},
        {"expect page MainMenu", "check:1: no UI manager: the game runs without its views"},
        {"tap cell (0, 1)", "check: one expect line is asked for, not \"tap cell (0, 1)\""},
        {"wait 5", "check: one expect line is asked for, not \"wait 5\""},
        {"expect inactive A\nexpect inactive B",
         "check: one expect line is asked for, not \"expect inactive A\nexpect inactive B\""},
        {"", "check: one expect line is asked for, not \"\""},
        {"expect touch targets", "check:1: no button can be pressed"},
        {"expect colour X",
         "check:1: expect needs active, inactive, text, toast, clipboard, board code, page, popup, no popup, file, "
         "no file or touch targets (\"expect colour X\")"},
        // A file check may wait for frames: not taken.
        {"expect no file results.json", "check: one expect line is asked for, not \"expect no file results.json\""},
    };
    // Taken once before the loop and compared after it, so a single frame run by any of the rows
    // shows up.
    const auto frames = engine.FrameCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = ScriptRunner::Check(engine, c.line);
        // An empty expected message stands for a check that holds, so passed must be true for
        // exactly those rows.
        EXPECT_EQ(result.passed, *c.message == '\0');
        EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(engine.FrameCount(), frames);
    // The table contained "tap cell (0, 1)". The piece is still not selected, which shows that the
    // refused line was not played either.
    EXPECT_FALSE(ScriptRunner::Check(engine, "expect active LevelRunManager/GridParent/(0, 1)/SelectGo").passed);
}

TEST_F(ScriptBoardTest, APressAtThePressPointSelectsThePiece) {
    // Gives the screen point for an object's path, here a world cell, so that the caller can send
    // its own pointer events. The press and the release are queued at the same point before the
    // frames run.
    const engine::Vec2 p = ScriptRunner::PressPoint(engine, "LevelRunManager/GridParent/(0, 1)");
    engine.GetInput().QueuePointer(p, true);
    engine.GetInput().QueuePointer(p, false);
    engine.RunFrames(2);
    EXPECT_TRUE(ScriptRunner::Check(engine, "expect active LevelRunManager/GridParent/(0, 1)/SelectGo").passed);
    // An unknown path throws instead of returning some default point that could hit another
    // object. The message has no file and line prefix because no script line is involved.
    try {
        ScriptRunner::PressPoint(engine, "LevelRunManager/GridParent/(9, 9)");
        ADD_FAILURE() << "a missing object has no press point";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no object \"LevelRunManager/GridParent/(9, 9)\"");
    }
}

// A message shown at a moment the check cannot wait for (at the start) is still checked after
// its time is up, until another replaces it.
TEST_F(ScriptBoardTest, TheLastToastIsCheckedAlsoAfterItWent) {
    // A duration of 0 makes the toast go within the next frame. The check after it therefore
    // passes on the remembered text and not on something still on screen.
    engine::Toast::Show("Saved elsewhere", 0.0);
    engine.RunFrames(1);
    EXPECT_FALSE(engine::Toast::IsShowing());
    EXPECT_TRUE(ScriptRunner::Check(engine, "expect toast \"Saved elsewhere\"").passed);
    // The new toast replaces the remembered text at once, with no frame in between, and the
    // failure message names it.
    engine::Toast::Show("Hint unlocked");
    EXPECT_EQ(ScriptRunner::Check(engine, "expect toast \"Saved elsewhere\"").message,
              "check:1: expected toast \"Saved elsewhere\", the last one was \"Hint unlocked\"");
    // Toasts are shown and checked through static calls, not through this fixture's engine, so the
    // text is cleared here rather than left for a later test.
    engine::Toast::Clear();
}

TEST_F(ScriptBoardTest, TextOfAHiddenLabelIsNotShown) {
    // Only the label is switched off; the piece keeps its health of 2. The check must report that
    // the label is hidden, even though the expected text "2" would match, because a player cannot
    // see it.
    BoardOpener::Cell({1, 1})->Find("HealthLabel")->SetActive(false);
    const auto result =
        ScriptRunner::RunText(engine, "expect text LevelRunManager/GridParent/(1, 1)/HealthLabel \"2\"\n", {}, "h");
    EXPECT_EQ(result.message, "h:1: text label \"LevelRunManager/GridParent/(1, 1)/HealthLabel\" is hidden");
}

TEST(ScriptRunnerTest, WaitInSecondsFollowsGameTime) {
    Engine engine;
    auto before = engine.FrameCount();
    EXPECT_TRUE(ScriptRunner::RunText(engine, "wait 1.5s\n").passed);
    EXPECT_EQ(engine.FrameCount() - before, 90u); // headless frames are 1/60 s
    engine.SetTimeScale(0.5);
    before = engine.FrameCount();
    // At half speed a frame of 1/60 s advances game time by 1/120 s, so one second takes 120
    // frames. The "wait 0s" line adds no frame to that count.
    EXPECT_TRUE(ScriptRunner::RunText(engine, "wait 1s\nwait 0s\n").passed);
    EXPECT_EQ(engine.FrameCount() - before, 120u);
    // With a time scale of 0 the wait could never be reached, so the run has to give up with an
    // error instead of looping for ever.
    engine.SetTimeScale(0.0);
    const auto stopped = ScriptRunner::RunText(engine, "wait 0.1s\n", {}, "w");
    EXPECT_FALSE(stopped.passed);
    EXPECT_NE(stopped.message.find("w:1: game time stood still during the wait"), std::string::npos) << stopped.message;
}

// A view button under a full-screen mask that can be switched off.
TEST(ScriptRunnerTest, PressGoesThroughTheHitTestSoAMaskBlocksItButTapDoesNot) {
    Screen::Reset();
    Engine engine;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* buttonObject = GameObject::Create("Button", root);
    auto* rect = buttonObject->AddComponent<RectTransform>();
    rect->anchoredPosition = {200, -300}; // off the centre, so a wrong point misses it
    rect->sizeDelta = {120, 80};
    buttonObject->AddComponent<Image>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Created after the button under the same root, so it lies on top and is hit first wherever
    // the two overlap, which is everywhere because it is stretched over its parent.
    GameObject* mask = GameObject::Create("Mask", root);
    mask->AddComponent<RectTransform>()->StretchToParent();
    mask->AddComponent<Image>();
    engine.RunFrames(1);

    // The run passes although nothing was clicked: a press line reports only that the press could
    // be made at the object's point. A script that depends on the effect has to check it with an
    // expect line.
    EXPECT_TRUE(ScriptRunner::RunText(engine, "press Canvas/Button\n").passed);
    EXPECT_EQ(clicks, 0); // the mask took it
    EXPECT_TRUE(ScriptRunner::RunText(engine, "tap Canvas/Button\n").passed);
    EXPECT_EQ(clicks, 1); // a tap goes to the object directly
    mask->SetActive(false);
    EXPECT_TRUE(ScriptRunner::RunText(engine, "press Canvas/Button\n").passed);
    EXPECT_EQ(clicks, 2);
    // Hold presses down and release lets go, as two separate commands. Done on the same button
    // they add up to one click, so the count goes from 2 to 3.
    EXPECT_TRUE(ScriptRunner::RunText(engine, "hold Canvas/Button\nrelease Canvas/Button\n").passed);
    EXPECT_EQ(clicks, 3);
    // Destroy takes effect at the end of a frame, so the step after it removes the canvas while
    // the engine and the click counter captured by reference still exist.
    Object::Destroy(root);
    engine.Step();
}

// The game's own UI root: the main menu opens behind the start-up overlay.
TEST(ScriptRunnerTest, PagesAndPopupsOfTheUiManager) {
    Screen::Reset();
    Engine engine;
    GameObject* root = UiRootTemplate::Build();
    root->SetActive(true);
    UIManager* ui = root->GetComponent<UIManager>();
    ui->Initialize();
    engine.RunFrames(1);

    // The 2 s wait lets the start-up overlay go before the first press, which would otherwise land
    // on it. The last two lines belong together: the press on StartBtn is sent while the Studio
    // popup is open, and the popup is still there after it.
    auto result = ScriptRunner::RunText(engine, R"(
expect page MainMenu
expect active UIRoot/Page/MainMenuView/StartBtn
expect text UIRoot/Page/MainMenuView/StartBtn/Text "mainmenu_play"
expect no popup Studio
wait 2s
press UIRoot/Page/MainMenuView/StudioBtn
expect popup Studio
press UIRoot/Page/MainMenuView/StartBtn
expect popup Studio
)");
    EXPECT_TRUE(result.passed) << result.message;
    EXPECT_EQ(ui->CurrentPage(), UIPage::MainMenu); // the popup's backdrop took the last press

    ui->CloseUIPopup(UIPopup::Studio);
    result = ScriptRunner::RunText(engine, R"(
expect no popup Studio
press UIRoot/Page/MainMenuView/StartBtn
wait 2s
expect page LevelSelect
expect inactive UIRoot/Page/MainMenuView
expect page MainMenu
)",
                                   {}, "menu.script");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, "menu.script:7: expected page MainMenu, is LevelSelect");

    // A recorded popup is open even before its root is shown.
    ui->OpenUIPopup(UIPopup::GameOver, [](UIBase& view) { EXPECT_FALSE(view.Root->ActiveSelf()); });
    // The test runs no frame between opening the popup and this check, so it is answered from the
    // manager's record. StartWord was never opened and must not count as open along with it.
    EXPECT_TRUE(ScriptRunner::RunText(engine, "expect popup GameOver\nexpect no popup StartWord\n").passed);
    ui->CloseAllUIPopup();
    result = ScriptRunner::RunText(engine, "expect popup GameOver\n", {}, "p");
    EXPECT_EQ(result.message, "p:1: expected popup GameOver open, is closed");
    Object::Destroy(root);
    engine.Step();
}

namespace {
// Opens a page from its Update in the given frame after it starts, as the game's start-up does.
class OpensPageLater : public Component {
public:
    // Counts down by one in each Update. Left at 0 it goes to -1 and below, and no page is opened.
    int frames = 0;
    UIPage page = UIPage::None;

protected:
    void Update() override {
        // Equality makes this happen in one frame only: once the page is open the counter goes on
        // below 0, so later frames neither reopen the page nor touch the UI manager, which the
        // test destroys before its last step.
        if (--frames == 0) UIManager::Instance()->OpenUIPage(page);
    }
};
} // namespace

// `wait page` returns at the first frame the page is current: at once when it already is, else
// after the frame that opened it; a page that never opens fails naming the line and the page.
TEST(ScriptRunnerTest, WaitPageStopsAtTheFirstFrameOfThePage) {
    Screen::Reset();
    Engine engine;
    GameObject* root = UiRootTemplate::Build();
    root->SetActive(true);
    UIManager* ui = root->GetComponent<UIManager>();
    ui->Initialize();
    engine.RunFrames(1);

    std::uint64_t before = engine.FrameCount();
    EXPECT_TRUE(ScriptRunner::RunText(engine, "wait page MainMenu\n").passed);
    // The page was already current, so the wait must cost no frame at all, not even one to look.
    EXPECT_EQ(engine.FrameCount(), before);

    auto* opener = GameObject::Create("Opener")->AddComponent<OpensPageLater>();
    // Seven updates in total: the frame run just below uses one, which leaves six for the script.
    // The wait must therefore end after 7 - 1 = 6 frames; a seventh would mean that it noticed the
    // page one frame late.
    opener->frames = 7;
    opener->page = UIPage::Setting;
    engine.RunFrames(1); // its Start
    before = engine.FrameCount();
    auto result = ScriptRunner::RunText(engine, "wait page Setting\nexpect page Setting\n");
    EXPECT_TRUE(result.passed) << result.message;
    EXPECT_EQ(engine.FrameCount() - before, 6u) << "stopped at the frame that opened it";

    result = ScriptRunner::RunText(engine, "wait 1\nwait page LevelSelect\n", {}, "t");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, "t:2: page LevelSelect did not open within " +
                                  std::to_string(ScriptRunner::kWaitPageFrames) + " frames, is Setting");
    Object::Destroy(root);
    engine.Step();
}

// The game itself: a failed check ends it with status 1 and the file and line on stderr.
TEST(ScriptRunnerTest, TheGameExitsWithStatusOneOnAFailedCheck) {
    testsupport::TempFolder folder("script");
    testsupport::TempDataFolder data;
    const auto script = folder.Path() / "fail.script";
    std::ofstream(script) << "tap cell (0, 1)\nexpect inactive LevelRunManager/GridParent/(0, 1)/SelectGo\nquit\n";
    GameOptions options;
    options.headless = true;
    // Points the game at the temporary data folder, so that its run does not read or change a
    // player's own files.
    options.dataDir = data.Path().string();
    // The script needs a piece at (0, 1) on this board. If the example changes so that the cell is
    // empty, the tap selects nothing and the expected failure does not appear.
    options.board = "boards/examples/two_pieces.json";
    options.script = script.string();
    ::testing::internal::CaptureStderr();
    // The app is a temporary too and is gone when this statement ends, so whatever it writes to
    // stderr while shutting down is still captured.
    const int status = GameApp(options).Run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // Searched for within the output, since the game may write other lines to stderr. The prefix
    // is the script path as it was given in the options.
    EXPECT_NE(
        err.find(script.string() + ":2: expected \"LevelRunManager/GridParent/(0, 1)/SelectGo\" inactive, is active"),
        std::string::npos)
        << err;
}
