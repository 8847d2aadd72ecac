// The window's run loop with nothing to do, on the dummy video driver: it sleeps until what is
// due (a wake-up a timer asked for), the frame after the sleep carries the whole time slept, and
// work posted from another thread ends a sleep that nothing else would.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlBackend.h"

namespace {

using engine::SdlBackend;

// Counts frame time towards a deadline, as the ad retries do, and quits when it is reached.
class Deadline : public engine::Component {
public:
    double left = 0.4;
    double longestStep = 0.0;
    int frames = 0;
    void Update() override {
        ++frames;
        const double dt = engine::Time::deltaTime();
        longestStep = std::max(longestStep, dt);
        left -= dt;
        if (left <= 0.0)
            engine::Engine::Current().Quit();
        else
            engine::Engine::Current().WakeIn(left);
    }
};

class SdlBackendIdleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlBackend::Available()) GTEST_SKIP() << "no video driver";
        engine::Screen::Reset();
        eng =
            std::make_unique<engine::Engine>(std::make_unique<SdlBackend>(SdlBackend::Options{"idle test", 200, 400}));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        eng.reset();
        engine::Screen::Reset();
    }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(SdlBackendIdleTest, ATimerCountedInUpdateWakesTheSleepAndSeesTheTimeSlept) {
    auto* deadline = engine::GameObject::Create("timer")->AddComponent<Deadline>();
    const auto start = std::chrono::steady_clock::now();
    eng->Run();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 0.35);
    EXPECT_LT(took, 5.0);
    EXPECT_GT(deadline->longestStep, 0.15) << "the frame after the sleep is given the time slept";
    EXPECT_LT(deadline->frames, 20) << "the loop slept instead of stepping every frame";
}

TEST_F(SdlBackendIdleTest, WorkPostedFromAnotherThreadEndsASleepWithNothingDue) {
    engine::GameObject::Create("idle");
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        engine::MainThreadQueue::Post([] { engine::Engine::Current().Quit(); });
    });
    const auto start = std::chrono::steady_clock::now();
    eng->Run(); // would sleep for good without the post
    poster.join();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 5.0);
    EXPECT_LT(eng->FrameCount(), 30u) << "the loop slept instead of stepping every frame";
}

} // namespace
