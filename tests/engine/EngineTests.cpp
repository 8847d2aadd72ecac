// The frame loop refuses to run a frame inside a frame, and stays usable after refusing.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Background.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/Task.h"

using namespace engine;

namespace {

// What the nested call ran into; lives outside the frame that made it.
struct Nested {
    std::function<void(Engine&)> call;
    // Stays empty when the call returns normally, and the test's message checks then fail.
    std::string error;
    std::uint64_t frameBefore = 0, frameAfter = 0;
    int attempts = 0;

    // Catches the refusal here so that it does not escape into the frame that is running. The two
    // frame counts, taken on either side of the call, show whether a frame ran inside it.
    void Attempt() {
        Engine& engine = Engine::Current();
        ++attempts;
        frameBefore = engine.FrameCount();
        try {
            call(engine);
        } catch (const std::logic_error& e) {
            error = e.what();
        }
        frameAfter = engine.FrameCount();
    }
};

Routine AttemptNextFrame(Nested* nested) {
    // Waiting first moves the attempt to a later frame, where the engine resumes the routine,
    // instead of making it from within StartCoroutine.
    co_await NextFrame{};
    nested->Attempt();
}

enum class Where { Update, Continuation, Routine };

class Asker : public Component {
public:
    Asker(Nested& nested, Where where) : mNested(nested), mWhere(where) {}
    int updates = 0;

protected:
    void Start() override {
        if (mWhere == Where::Routine) StartCoroutine(AttemptNextFrame(&mNested));
    }
    void Update() override {
        // The count goes up every frame, but the attempt or the post happens on the first update
        // only, which is why attempts must end at 1.
        if (++updates > 1) return;
        if (mWhere == Where::Update) mNested.Attempt();
        // Captures the pointer to the Nested rather than this, so the queued work does not depend
        // on the component.
        if (mWhere == Where::Continuation) MainThreadQueue::Post([n = &mNested] { n->Attempt(); });
    }

private:
    Nested& mNested;
    Where mWhere;
};

struct NestedCase {
    const char* name;
    Where where;
    const char* caller;
    std::function<void(Engine&)> call;
};

class NestedFrame : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedFrame, IsRefusedWithAClearErrorAndTheEngineRunsOn) {
    const NestedCase& c = GetParam();
    Engine engine;
    Nested nested;
    nested.call = c.call;
    auto* asker = GameObject::Create("asker")->AddComponent<Asker>(nested, c.where);
    EXPECT_FALSE(engine.InFrame());

    // Three frames leave room for the posted work and the routine, which make their attempt after
    // the first Update.
    engine.RunFrames(3);
    EXPECT_EQ(nested.attempts, 1);
    // rfind with position 0 can match only at the very start, so 0 means the message begins with
    // this text.
    EXPECT_EQ(nested.error.rfind(std::string(c.caller) + " called from inside a frame", 0), 0u) << nested.error;
    EXPECT_NE(nested.error.find("await BoardOpener::OpenAsync"), std::string::npos) << nested.error;
    EXPECT_EQ(nested.frameAfter, nested.frameBefore); // no frame ran inside
    // Refusing left nothing half done: frames run on, once each.
    EXPECT_FALSE(engine.InFrame());
    // A nested frame that had run would have pushed this count past 3.
    EXPECT_EQ(engine.FrameCount(), 3u);
    EXPECT_EQ(asker->updates, 3);
    engine.Step();
    EXPECT_EQ(asker->updates, 4);
}

const NestedCase kNestedCases[] = {
    {"StepFromUpdate", Where::Update, "Engine::Step", [](Engine& e) { e.Step(); }},
    {"RunFramesFromUpdate", Where::Update, "Engine::RunFrames", [](Engine& e) { e.RunFrames(1); }},
    // Refused even when the condition already holds and no frame would run.
    {"RunUntilFromUpdate", Where::Update, "Engine::RunUntil", [](Engine& e) { e.RunUntil([] { return true; }); }},
    {"RunFromUpdate", Where::Update, "Engine::Run", [](Engine& e) { e.Run(); }},
    {"StepFromATaskContinuation", Where::Continuation, "Engine::Step", [](Engine& e) { e.Step(); }},
    {"StepFromARoutine", Where::Routine, "Engine::Step", [](Engine& e) { e.Step(); }},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Engine, NestedFrame, ::testing::ValuesIn(kNestedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A start-up chain of background steps, as the game's loads are: each continuation starts the
// next step. What it saw is kept outside the component, which the engine destroys.
struct Chain {
    int steps = 0;
    bool ownerGone = false;
    bool resumedOnAGoneOwner = false;
};

class ChainOwner : public Component {
public:
    explicit ChainOwner(Chain& chain) : mChain(chain) {}
    ~ChainOwner() override { mChain.ownerGone = true; }
    Task<void> Run(Chain* chain) {
        for (int i = 0; i < 3; ++i) {
            co_await RunInBackground([] { return 0; });
            if (chain->ownerGone) chain->resumedOnAGoneOwner = true;
            ++chain->steps;
        }
    }

    bool destroyOnQuit = false;

protected:
    // As a scene manager releasing its object when the game quits.
    void OnApplicationQuit() override {
        if (destroyOnQuit) Object::Destroy(&gameObject());
    }

private:
    Chain& mChain;
};

TEST(EngineShutdown, BackgroundChainsSettleBeforeTheirOwnersGo) {
    Chain chain;
    Task<void> run;
    {
        Engine engine;
        auto* owner = GameObject::Create("owner")->AddComponent<ChainOwner>(chain);
        run = owner->Run(&chain); // the game quits before the chain's first step lands
    }
    EXPECT_TRUE(chain.ownerGone);
    EXPECT_FALSE(chain.resumedOnAGoneOwner);
    EXPECT_EQ(chain.steps, 3);
}

TEST(EngineShutdown, BackgroundChainsSettleBeforeQuitHandlersReleaseTheirObjects) {
    Chain chain;
    Task<void> run;
    Engine engine;
    auto* owner = GameObject::Create("owner")->AddComponent<ChainOwner>(chain);
    owner->destroyOnQuit = true;
    engine.Step(); // awake and started, so it hears of the quit
    run = owner->Run(&chain);
    engine.NotifyApplicationQuit();
    EXPECT_TRUE(chain.ownerGone);
    EXPECT_FALSE(chain.resumedOnAGoneOwner);
    EXPECT_EQ(chain.steps, 3);
}

} // namespace
