// Input scripts: parsing, errors naming the line, and playing a board in the play scene.
#include <gtest/gtest.h>

#include "apps/quorbel/ScriptRunner.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/BoardOpener.h"

using namespace engine;

TEST(ScriptRunnerTest, ParsesEveryCommand) {
    auto cmds = ScriptRunner::Parse("# a comment\n\ntap LevelRunManager/GridParent/(0, 0)\npress 10 20\n"
                                    "release LevelRunManager/GridParent/(1, 0)\n"
                                    "wait 30\nscreenshot out/a b.png\nquit\nkey F12\nkey U\n");
    ASSERT_EQ(cmds.size(), 8u);
    EXPECT_EQ(cmds[0].kind, ScriptRunner::Command::Kind::Tap);
    EXPECT_EQ(cmds[0].path, "LevelRunManager/GridParent/(0, 0)");
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].kind, ScriptRunner::Command::Kind::Press);
    EXPECT_TRUE(cmds[1].path.empty());
    EXPECT_FLOAT_EQ(cmds[1].x, 10);
    EXPECT_FLOAT_EQ(cmds[1].y, 20);
    EXPECT_EQ(cmds[2].kind, ScriptRunner::Command::Kind::Release);
    EXPECT_EQ(cmds[3].frames, 30);
    EXPECT_EQ(cmds[4].file, "out/a b.png");
    EXPECT_EQ(cmds[5].kind, ScriptRunner::Command::Kind::Quit);
    EXPECT_EQ(cmds[6].kind, ScriptRunner::Command::Kind::Key);
    EXPECT_EQ(cmds[6].key, static_cast<int>(engine::KeyCode::F12));
    EXPECT_EQ(cmds[7].key, static_cast<int>(engine::KeyCode::U));
}

TEST(ScriptRunnerTest, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\njump Board\n", "script line 2: unknown command \"jump\""},
        {"wait\n", "script line 1: wait needs a whole number"},
        {"wait -3\n", "script line 1: wait needs a whole number"},
        {"\n\ntap\n", "script line 3: tap needs an object path"},
        {"screenshot\n", "script line 1: screenshot needs a file name"},
        {"quit now\n", "script line 1: quit takes nothing"},
        {"key F13\n", "script line 1: key needs a key name"},
        {"key u\n", "script line 1: key needs a key name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ScriptRunner::Parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

namespace {
GridNode Node(int x, int y, GridStatus status) {
    GridNode n;
    n.Position = {x, y};
    n.Status = status;
    return n;
}
} // namespace

TEST(ScriptRunnerTest, TapsPlayAJumpOnTheBoardAndQuitStops) {
    Screen::Reset();
    Engine engine;
    GridGraph g;
    g.Row = 1;
    g.Column = 3;
    g.gridNodes = {Node(0, 0, GridStatus::Busy), Node(1, 0, GridStatus::Busy), Node(2, 0, GridStatus::Empty)};
    LevelRunManager& run = BoardOpener::Open(engine, g);
    engine.RunFrames(1);
    // The landing cell is pressed by its screen point, to go through the hit test.
    Vec2 landing = Camera::Main()->WorldToScreen(BoardOpener::Cell({2, 0})->GetTransform().Position().XY());
    std::vector<std::string> shots;
    auto script = ScriptRunner::Parse("tap LevelRunManager/GridParent/(0, 0)\ntap " + std::to_string(landing.x) + " " +
                                      std::to_string(landing.y) + "\nscreenshot a.png\nquit\nwait 100\n");
    const auto before = engine.FrameCount();
    EXPECT_TRUE(ScriptRunner::Run(engine, script, [&](const std::string& f) { shots.push_back(f); }));
    const auto status = [&](int x) { return run.GridNodeDict().at({x, 0})->Status; };
    EXPECT_EQ(status(0), GridStatus::Empty);
    EXPECT_EQ(status(1), GridStatus::Empty); // health 1: it left
    EXPECT_EQ(status(2), GridStatus::Busy);
    EXPECT_TRUE(run.Busy); // its effects are still playing
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(engine.FrameCount() - before, 4u); // the wait after quit never ran
    EXPECT_TRUE(engine.QuitRequested());

    EXPECT_THROW(ScriptRunner::Run(engine, ScriptRunner::Parse("tap Nowhere/x\n"), {}), std::runtime_error);
    engine.Step(); // the cells' end-of-frame destruction, while the engine runs
}
