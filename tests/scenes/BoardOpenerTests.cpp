// Opening a level from inside a frame: awaited, it replaces the scene (and the component that
// asked) without nesting frames; the synchronous form refuses to run there.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "board/GridGraph.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"

namespace {

// piece, empty, piece, ...
GridGraph Row(int columns) {
    GridGraph graph;
    graph.Column = columns;
    graph.Row = 1;
    for (int x = 0; x < columns; ++x) {
        GridNode node;
        node.Position = {x, 0};
        node.Status = x % 2 == 0 ? GridStatus::Busy : GridStatus::Empty;
        graph.gridNodes.push_back(node);
    }
    return graph;
}

// What the asking component saw; it outlives the component, which the opening may destroy.
struct Asked {
    engine::Task<LevelRunManager*> opening;
    std::string error;
    int updates = 0;
    bool nested = false; // a frame ran inside the call
};

// Opens a level once, from its Update, the way a menu button or the game manager does: with a
// board it owns, and in the scene the opening replaces.
class OpensFromUpdate : public engine::Component {
public:
    enum class Form { Awaitable, Synchronous };
    OpensFromUpdate(Form form, Asked& asked) : mForm(form), mAsked(asked) {}

protected:
    void Update() override {
        if (++mAsked.updates > 1) return;
        engine::Engine& engine = engine::Engine::Current();
        const std::uint64_t frame = engine.FrameCount();
        try {
            if (mForm == Form::Awaitable)
                mAsked.opening = BoardOpener::OpenAsync(mBoard);
            else
                BoardOpener::Open(engine, mBoard);
        } catch (const std::logic_error& e) {
            mAsked.error = e.what();
        }
        mAsked.nested = engine.FrameCount() != frame;
    }

private:
    Form mForm;
    Asked& mAsked;
    GridGraph mBoard = Row(5);
};

class BoardOpenerFromUpdate : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(900, 1950); }
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_F(BoardOpenerFromUpdate, TheAwaitedOpeningBuildsTheBoardOnTheNextFrameWithoutNesting) {
    engine::Engine engine;
    Asked asked;
    engine::Ref<engine::Component> opener(
        engine::GameObject::Create("Menu")->AddComponent<OpensFromUpdate>(OpensFromUpdate::Form::Awaitable, asked));

    engine.Step(); // asks; the load replaces the scene, the asker with it, at the frame's end
    EXPECT_TRUE(asked.error.empty()) << asked.error;
    EXPECT_FALSE(asked.nested);
    EXPECT_FALSE(opener);
    ASSERT_TRUE(asked.opening.IsValid());
    EXPECT_FALSE(asked.opening.IsDone());

    engine.Step(); // the continuation fits the camera and builds the board
    ASSERT_TRUE(asked.opening.IsDone());
    LevelRunManager* run = asked.opening.Result();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run, LevelRunManager::Instance());
    EXPECT_EQ(run->GrideNodeList().size(), 5u);
    EXPECT_EQ(run->RemainingCount(), 3u);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_NEAR(engine::Camera::Main()->orthographicSize, BoardCamera::OrthographicSizeFor(Row(5), 900.0f / 1950.0f),
                1e-4f);

    // The board plays: a press selects its piece.
    engine.GetInput().QueueTapObject(BoardOpener::Cell({2, 0}));
    engine.RunFrames(2);
    ASSERT_NE(run->BeforeNode(), nullptr);
    EXPECT_EQ(run->BeforeNode()->Position, (NodePosition{2, 0}));
}

TEST_F(BoardOpenerFromUpdate, TheSynchronousOpeningRefusesInsideAFrameAndChangesNothing) {
    engine::Engine engine;
    Asked asked;
    engine::Ref<engine::Component> opener(
        engine::GameObject::Create("Menu")->AddComponent<OpensFromUpdate>(OpensFromUpdate::Form::Synchronous, asked));

    engine.RunFrames(3);
    EXPECT_NE(asked.error.find("BoardOpener::Open called from inside a frame"), std::string::npos) << asked.error;
    EXPECT_NE(asked.error.find("await BoardOpener::OpenAsync"), std::string::npos) << asked.error;
    EXPECT_FALSE(asked.nested);
    EXPECT_TRUE(opener); // no load was queued: the asker and its scene are still there
    EXPECT_EQ(asked.updates, 3);
    EXPECT_EQ(LevelRunManager::Instance(), nullptr);
}

} // namespace
