// The window backend's translation of zoom input: the plus, minus and shift keys in their
// spellings, a wheel notch, and a two-finger pinch that also pans.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlBackend.h"

namespace {

using engine::SdlBackend;

// Feeds hand-made SDL events through the real queue: a test pushes events, steps the engine so the
// backend polls them, then reads the result from the engine's Input. Every test gets its own
// engine and backend, so no held key or finger carries over from one test to the next.
class SdlBackendInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlBackend::Available()) GTEST_SKIP() << "no video driver";
        engine::Screen::Reset();
        eng =
            std::make_unique<engine::Engine>(std::make_unique<SdlBackend>(SdlBackend::Options{"input test", 200, 400}));
        // Drops whatever creating the backend left in the queue, so the first Step sees only what
        // the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Runs even when SetUp skipped; eng is then still null, and resetting it does nothing.
    void TearDown() override {
        eng.reset();
        engine::Screen::Reset();
    }
    // SDL copies the event into its queue, so passing the address of a parameter is enough.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        return e;
    }
    // x and y are the centre of the fingers as fractions of the window, 0 to 1; a positive dDist
    // means they spread, a negative one that they close.
    static SDL_Event Pinch(float dDist, float x, float y) {
        SDL_Event e{};
        e.type = SDL_MULTIGESTURE;
        e.mgesture.numFingers = 2;
        e.mgesture.dDist = dDist;
        e.mgesture.x = x;
        e.mgesture.y = y;
        return e;
    }

    // SDL hands a gesture over within a frame or two of its arrival.
    void StepUntilZoom() {
        // Stops on the very frame that shows the zoom, because the next Step would clear it. If
        // none shows in three frames, the caller's expectation fails.
        for (int i = 0; i < 3; ++i) {
            eng->Step();
            if (eng->GetInput().ZoomSteps() != 0.0f) return;
        }
    }

    std::unique_ptr<engine::Engine> eng;
};

TEST_F(SdlBackendInputTest, PlusMinusAndShiftKeysInTheirSpellings) {
    const struct {
        SDL_Keycode sdl;
        engine::KeyCode key;
    } cases[] = {{SDLK_EQUALS, engine::KeyCode::Plus},    {SDLK_PLUS, engine::KeyCode::Plus},
                 {SDLK_KP_PLUS, engine::KeyCode::Plus},   {SDLK_MINUS, engine::KeyCode::Minus},
                 {SDLK_KP_MINUS, engine::KeyCode::Minus}, {SDLK_LSHIFT, engine::KeyCode::Shift},
                 {SDLK_RSHIFT, engine::KeyCode::Shift}};
    for (const auto& c : cases) {
        Push(Key(c.sdl, true));
        eng->Step();
        EXPECT_TRUE(eng->GetInput().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        // Lifted before the next case, since several spellings share one KeyCode and each must
        // start from a key that is up.
        Push(Key(c.sdl, false));
        eng->Step();
    }
}

TEST_F(SdlBackendInputTest, AWheelNotchAndAPinchZoomAndTwoFingersPan) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Push(wheel);
    eng->Step();
    EXPECT_EQ(eng->GetInput().ZoomSteps(), 1.0f);
    // y stays 1, so the changed sign can only come from the direction flag.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    eng->Step();
    EXPECT_EQ(eng->GetInput().ZoomSteps(), -1.0f) << "natural scrolling turned back";
    eng->Step();
    EXPECT_EQ(eng->GetInput().ZoomSteps(), 0.0f) << "one frame only";

    // Fingers spreading: zoom in about their centre; the second event also moves them.
    const float w = static_cast<float>(engine::Screen::Width());
    Push(Pinch(0.05f, 0.5f, 0.5f));
    StepUntilZoom();
    EXPECT_GT(eng->GetInput().ZoomSteps(), 0.0f);
    EXPECT_NEAR(eng->GetInput().ZoomPoint().x, w * 0.5f, 0.5f);
    EXPECT_EQ(eng->GetInput().PanPixels().x, 0.0f) << "the first event only finds the fingers";
    // The centre moves from 0.5 to 0.6 of the width, a pan of 20 pixels in a window 200 wide,
    // while y stays put.
    Push(Pinch(-0.05f, 0.6f, 0.5f));
    StepUntilZoom();
    EXPECT_LT(eng->GetInput().ZoomSteps(), 0.0f);
    EXPECT_NEAR(eng->GetInput().PanPixels().x, w * 0.1f, 0.5f);
    EXPECT_NEAR(eng->GetInput().PanPixels().y, 0.0f, 0.5f);
}

TEST_F(SdlBackendInputTest, ASecondFingerCallsOffThePressUntilBothAreLifted) {
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        return e;
    };
    Push(finger(SDL_FINGERDOWN, 1));
    eng->Step();
    EXPECT_TRUE(eng->GetInput().PointerHeld());
    Push(finger(SDL_FINGERDOWN, 2));
    eng->Step();
    EXPECT_FALSE(eng->GetInput().PointerHeld()) << "a pinch, not a press";
    // Taken after the second finger landed, so the comparison below covers only the two lifts.
    const std::uint64_t delivered = eng->GetInput().DeliveredCount();
    Push(finger(SDL_FINGERUP, 1));
    Push(finger(SDL_FINGERUP, 2));
    eng->Step();
    EXPECT_EQ(eng->GetInput().DeliveredCount(), delivered) << "the pinch's fingers press nothing";
    Push(finger(SDL_FINGERDOWN, 3));
    eng->Step();
    EXPECT_TRUE(eng->GetInput().PointerHeld()) << "one finger presses again";
}

} // namespace
