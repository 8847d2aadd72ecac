// Overlays on the window backend, on the dummy video driver: they see events before the game
// and a consumed press or key never reaches it, quitting always does; they draw over the drawn
// scene into the frame that is shown (and into none while the window is held); they attach to
// the window and detach when removed.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/sdl/IOverlay.h"
#include "engine/sdl/SdlBackend.h"

namespace {

using engine::SdlBackend;

struct Rgb {
    Uint8 r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

Rgb PixelAt(SDL_Renderer* renderer, int x, int y) {
    Uint8 rgba[4] = {};
    SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0) << SDL_GetError();
    return {rgba[0], rgba[1], rgba[2]};
}

class RecordingOverlay : public engine::IOverlay {
public:
    void Attach(SDL_Window*, SDL_Renderer* r) override {
        renderer = r;
        ++attached;
    }
    void Detach() override { ++detached; }
    bool HandleEvent(const SDL_Event& e) override {
        events.push_back(e.type);
        if (onEvent) onEvent();
        return consume;
    }
    // Notes what the scene drew at the top left, then paints a red square there.
    void Draw(SDL_Renderer* r) override {
        ++draws;
        sceneUnderneath = PixelAt(r, 1, 1);
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
        SDL_Rect square{0, 0, 4, 4};
        SDL_RenderFillRect(r, &square);
    }

    bool consume = false;
    std::function<void()> onEvent;
    std::vector<Uint32> events;
    SDL_Renderer* renderer = nullptr;
    int attached = 0, detached = 0, draws = 0;
    Rgb sceneUnderneath;
};

class SdlBackendOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlBackend::Available()) GTEST_SKIP() << "no video driver";
        engine::Screen::Reset();
        auto owned = std::make_unique<SdlBackend>(SdlBackend::Options{"overlay test", 60, 120});
        backend = owned.get();
        backend->AddOverlay(bottom); // before the window opens: attached when it does
        engine = std::make_unique<engine::Engine>(std::move(owned));
        backend->AddOverlay(top);
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
        camera->isMain = true;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        engine.reset();
        engine::Screen::Reset();
    }

    static void PushPress(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    RecordingOverlay bottom, top;
    SdlBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(SdlBackendOverlayTest, AConsumedPressOrKeyNeverReachesTheGame) {
    struct Case {
        bool topConsumes, bottomConsumes;
        bool reachesGame;
        std::size_t bottomSees; // events the lower overlay is offered
    };
    // The topmost overlay is asked first: what it keeps, the one below never sees.
    const Case cases[] = {
        {false, false, true, 2},
        {false, true, false, 2},
        {true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.topConsumes << ", bottom " << c.bottomConsumes);
        top.consume = c.topConsumes;
        bottom.consume = c.bottomConsumes;
        top.events.clear();
        bottom.events.clear();
        PushPress(10, 20);
        PushKey(SDLK_u);
        engine->Step();
        EXPECT_EQ(top.events, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_KEYDOWN}));
        EXPECT_EQ(bottom.events.size(), c.bottomSees);
        EXPECT_EQ(engine->GetInput().PointerHeld(), c.reachesGame);
        EXPECT_EQ(engine->GetInput().GetKeyDown(engine::KeyCode::U), c.reachesGame);
        // Let go, so the next case starts with nothing held.
        SDL_Event up{};
        up.type = SDL_MOUSEBUTTONUP;
        up.button.button = SDL_BUTTON_LEFT;
        top.consume = bottom.consume = false;
        SDL_PushEvent(&up);
        engine->Step();
    }
}

TEST_F(SdlBackendOverlayTest, QuittingReachesTheGameEvenWhenAnOverlayConsumesIt) {
    top.consume = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->Step();
    EXPECT_EQ(top.events, std::vector<Uint32>{SDL_QUIT});
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(SdlBackendOverlayTest, OverlaysDrawOverTheDrawnSceneIntoTheShownFrame) {
    engine->Step();
    EXPECT_EQ(bottom.draws, 1);
    EXPECT_EQ(top.draws, 1);
    // The scene (the camera's green) was drawn before the first overlay; the second overlay
    // draws after the first (it finds the first one's red).
    EXPECT_EQ(bottom.sceneUnderneath, (Rgb{0, 255, 0}));
    EXPECT_EQ(top.sceneUnderneath, (Rgb{255, 0, 0}));
    // The shown frame holds the overlay's square over the scene.
    EXPECT_EQ(PixelAt(top.renderer, 2, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(top.renderer, 30, 60), (Rgb{0, 255, 0}));
}

// A start-up builds its first screen over several frames: the window shows none of them (the
// overlay draws into every shown frame) until the hold is let go, and that frame is shown even
// if it changed nothing; a hold nobody lets go runs out.
TEST_F(SdlBackendOverlayTest, AHeldWindowShowsNoFrameUntilReleasedOrTheHoldRunsOut) {
    engine->Step();
    ASSERT_EQ(top.draws, 1);
    engine->HoldPresenting(60.0);
    for (int i = 0; i < 3; ++i) {
        engine->RequestRedraw();
        engine->Step();
    }
    EXPECT_EQ(top.draws, 1);
    engine->ReleasePresenting();
    engine->Step();
    EXPECT_EQ(top.draws, 2);

    engine->HoldPresenting(0.05);
    const double start = engine->RealTime();
    engine->RequestRedraw();
    engine->Step();
    EXPECT_EQ(top.draws, 2);
    EXPECT_TRUE(engine->RunUntil([&] { return top.draws == 3; }, 100));
    EXPECT_GE(engine->RealTime() - start, 0.05);
    EXPECT_FALSE(engine->PresentingHeld());
}

TEST_F(SdlBackendOverlayTest, AttachesToTheWindowAndDetachesWhenRemovedEvenFromItsOwnCall) {
    EXPECT_EQ(bottom.attached, 1);
    EXPECT_EQ(top.attached, 1);
    EXPECT_NE(bottom.renderer, nullptr);
    backend->AddOverlay(top); // already there: nothing changes
    EXPECT_EQ(top.attached, 1);

    // The top overlay removes itself while offered an event: the one below still gets it, and
    // the removed one is neither drawn nor offered anything again.
    top.onEvent = [&] { backend->RemoveOverlay(top); };
    PushKey(SDLK_u);
    PushKey(SDLK_r);
    engine->Step();
    EXPECT_EQ(top.events, std::vector<Uint32>{SDL_KEYDOWN});
    EXPECT_EQ(bottom.events, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN}));
    EXPECT_EQ(top.detached, 1);
    EXPECT_EQ(top.draws, 0);
    EXPECT_EQ(bottom.draws, 1);

    engine.reset(); // closing the window detaches what is left
    EXPECT_EQ(bottom.detached, 1);
    EXPECT_EQ(top.detached, 1);
}

} // namespace
