// The whole game under random input: presses on whatever button is shown, board cells, random
// points and drags, the desktop keys and random waits, from a fixed seed. After every action
// the game must still run, the board must be consistent, the save file must read, and the
// current page and the recorded popups must be the views that are shown. The no-win watch asks
// a quick stand-in instead of the solver (its own tests run the real one).
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/GridNodeGO.h"
#include "board/LevelRunManager.h"
#include "core/IAsyncHelper.h"
#include "engine/AssetService.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/PadButton.h"
#include "engine/ThreadPool.h"
#include "engine/audio/Audio.h"
#include "engine/localization/Localization.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/Screen.h"
#include "flow/GameManager.h"
#include "save/GameSaveJson.h"
#include "save/GameSaveSystem.h"
#include "scenes/GameScene.h"
#include "scenes/NoWinWatch.h"
#include "solver/Solver.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kActions = 4000; // the sanitizers make each frame several times slower
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a compiler without __has_feature could not parse the call,
// even behind a defined() in the same condition.
constexpr int kActions = 4000;
#else
constexpr int kActions = 20000;
#endif
#else
constexpr int kActions = 20000;
#endif

// QUORBEL_MONKEY_ACTIONS overrides the count for a long run by hand.
int Actions() {
    // atoi gives 0 for text that is no number, and the lower bound turns that, or a negative
    // count, into one action.
    if (const char* n = std::getenv("QUORBEL_MONKEY_ACTIONS")) return std::max(1, std::atoi(n));
    return kActions;
}

constexpr std::array kKeys{engine::KeyCode::Escape, engine::KeyCode::Left,      engine::KeyCode::Right,
                           engine::KeyCode::Up,     engine::KeyCode::Down,      engine::KeyCode::Return,
                           engine::KeyCode::Z,      engine::KeyCode::Backspace, engine::KeyCode::R,
                           engine::KeyCode::H,      engine::KeyCode::F2,        engine::KeyCode::Space,
                           engine::KeyCode::Tab};
// A controller's buttons act through the same actions as the keys; the stick is the d-pad.
constexpr std::array kPadButtons{engine::PadButton::A,
                                 engine::PadButton::B,
                                 engine::PadButton::X,
                                 engine::PadButton::Y,
                                 engine::PadButton::Start,
                                 engine::PadButton::DPadUp,
                                 engine::PadButton::DPadDown,
                                 engine::PadButton::DPadLeft,
                                 engine::PadButton::DPadRight,
                                 engine::PadButton::LeftShoulder,
                                 engine::PadButton::RightShoulder};

constexpr std::array kPages{UIPage::MainMenu, UIPage::GamePlay, UIPage::LevelSelect, UIPage::Setting};
constexpr std::array kPopups{UIPopup::GameOver,    UIPopup::StartWord, UIPopup::RandomWords,
                             UIPopup::TipOverview, UIPopup::TipDetail, UIPopup::Studio};

// Stands in for the solver behind the no-win watch, answering at once: the exhaustive search
// alone (no pagoda programs, no beam) within a few thousand positions, so small lost positions
// still show the cue as the monkey plays. The real watch on every position was most of this
// test's time; its own tests run it.
NoWinWatch::Verdict QuickProof(const quorbel::solver::SolverBoard& board, const std::atomic<bool>& cancel) {
    using namespace quorbel::solver;
    SolverOptions options;
    options.FastPath = false;
    options.FewestJumps = false;
    options.MaxPositions = 4000;
    options.Cancel = &cancel;
    switch (Solver(board, options).Solve().Outcome) {
    case SolveOutcome::Solvable: return NoWinWatch::Verdict::Winnable;
    case SolveOutcome::Unsolvable: return NoWinWatch::Verdict::Lost;
    default: return NoWinWatch::Verdict::Unknown;
    }
}

// Where a press on a view element or a world object lands on the screen.
bool ScreenPoint(engine::GameObject& target, engine::Vec2& out) {
    if (auto* rt = target.GetComponent<engine::RectTransform>()) {
        engine::Canvas* canvas = rt->GetCanvas();
        if (!canvas) return false;
        const engine::Rect r = rt->LocalRect();
        // The middle of the local rectangle is used, so the point is the centre wherever the pivot
        // lies: x -60 with width 120 gives 0.
        const engine::Vec2 c = rt->CanvasMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2});
        const float s = canvas->ScaleFactor();
        // Canvas units are scaled to pixels and y is flipped. With height 1950 and scale 1.5, a
        // canvas y of 100 becomes 1950 - 150 = 1800.
        out = {c.x * s, static_cast<float>(engine::Screen::Height()) - c.y * s};
        return true;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    out = camera->WorldToScreen(target.GetTransform().Position().XY());
    return true;
}

// A listed button may still lie under another view; the press goes through the pointer, so that
// case is played too. The pointers are good only until the next frame, which may destroy the
// objects.
std::vector<engine::GameObject*> ShownButtons() {
    std::vector<engine::GameObject*> out;
    engine::SceneWalker::ForEachActive([&](engine::GameObject& g) {
        if (auto* b = g.GetComponent<engine::Button>(); b && b->Enabled()) out.push_back(&g);
        return true;
    });
    return out;
}

class Monkey : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(900, 1950);
        engine::Localization::ResetForTests();
        engine::Localization::Initialize("en");
        Tovrin::Core::GameSaveSystem::Instance().ResetForTests();
        engine::Audio::SetDevice(nullptr);
        RegisterGameScene(&QuickProof);
        Tovrin::Core::IAsyncHelper::Wrapper(eng.Scenes().LoadSceneAsync(std::string(GameScene::kKey)));
        ASSERT_TRUE(eng.RunUntil(
            [] { return UIManager::Instance() && UIManager::Instance()->CurrentPage() == UIPage::MainMenu; }, 2000));
    }
    void TearDown() override {
        eng.NotifyApplicationQuit();
        engine::ThreadPool::Shared().WaitIdle();
        engine::AssetService::ReleaseAll();
        engine::Localization::ResetForTests();
        engine::Screen::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Step();
    }
    // Callers hold for one frame or more, so the down and the up fall in different frames.
    // Different points make it a drag.
    void Press(engine::Vec2 down, engine::Vec2 up, int heldFrames) {
        eng.GetInput().QueuePointer(down, true);
        Frames(heldFrames);
        eng.GetInput().QueuePointer(up, false);
        eng.Step();
    }
    engine::Vec2 RandomPoint() {
        // The ranges match the screen size set in SetUp and must change with it.
        std::uniform_real_distribution<float> x(0.0f, 900.0f), y(0.0f, 1950.0f);
        return {x(rng), y(rng)};
    }
    template <class C>
    auto& Pick(C& items) {
        // The bounds are inclusive, and size() - 1 wraps round on an empty container, so callers
        // check for that first.
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
    }

    // One random action; returns what it was, for the failure message.
    std::string Act() {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        engine::Vec2 at;
        if (roll < 40) {
            auto buttons = ShownButtons();
            if (!buttons.empty()) {
                engine::GameObject* b = Pick(buttons);
                if (ScreenPoint(*b, at)) {
                    std::string what = "press " + b->Path(); // the press may destroy it
                    Press(at, at, 1);
                    return what;
                }
            }
        }
        if (roll < 65) {
            LevelRunManager* run = GameManager::Instance() ? GameManager::Instance()->LevelRun() : nullptr;
            if (run && !run->GrideNodeList().empty()) {
                GridNodeGO* cell = Pick(run->GrideNodeList());
                if (cell && ScreenPoint(cell->gameObject(), at)) {
                    const std::string path = cell->gameObject().Path(); // a restart destroys the cells
                    if (roll % 4 == 0) {
                        // A drag from this cell onto another one.
                        GridNodeGO* to = Pick(run->GrideNodeList());
                        engine::Vec2 end = at;
                        if (to) ScreenPoint(to->gameObject(), end);
                        Press(at, end, std::uniform_int_distribution<int>(1, 8)(rng));
                        return "drag " + path;
                    }
                    Press(at, at, 1);
                    return "press cell " + path;
                }
            }
        }
        if (roll < 80) {
            const engine::Vec2 a = RandomPoint();
            const engine::Vec2 b = roll % 2 ? RandomPoint() : a;
            Press(a, b, std::uniform_int_distribution<int>(1, 5)(rng));
            return "press at a point";
        }
        if (roll < 92 && roll % 3 == 0) {
            const engine::PadButton button = Pick(kPadButtons);
            eng.GetInput().QueuePadButton(button, true);
            eng.Step();
            eng.GetInput().QueuePadButton(button, false);
            eng.Step();
            return "button " + std::to_string(static_cast<int>(button));
        }
        if (roll < 92) {
            const engine::KeyCode key = Pick(kKeys);
            eng.GetInput().QueueKey(key, true);
            eng.Step();
            eng.GetInput().QueueKey(key, false);
            eng.Step();
            return "key " + std::to_string(static_cast<int>(key));
        }
        // Mostly short waits, now and then long enough for clips, story words and saves.
        const int frames = roll < 97 ? std::uniform_int_distribution<int>(1, 20)(rng)
                                     : std::uniform_int_distribution<int>(60, 400)(rng);
        Frames(frames);
        return "wait " + std::to_string(frames);
    }

    // Empty when every rule holds; else what is wrong.
    std::string Check() {
        std::ostringstream bad;
        const UIManager* ui = UIManager::Instance();
        if (!ui) return "the UI manager is gone";
        const UIPage page = ui->CurrentPage();
        if (page == UIPage::None) bad << "no current page; ";
        if (UIBase* view = ui->PageView(page);
            page != UIPage::None && (!view || !view->Root || !view->Root->ActiveSelf()))
            bad << "the current page " << static_cast<int>(page) << " is not shown; ";
        for (UIPopup p : kPopups) {
            if (!ui->IsPopupRecorded(p)) continue;
            UIBase* view = ui->PopupView(p);
            if (!view || ui->GetPopupView<UIBase>(p) != view)
                bad << "popup " << static_cast<int>(p) << " recorded as another view; ";
            else if (!view->Root || !view->Root->ActiveSelf())
                bad << "popup " << static_cast<int>(p) << " recorded but hidden; ";
        }
        for (UIPage p : kPages)
            if (UIBase* view = ui->PageView(p); view && view->PageType != p)
                bad << "page " << static_cast<int>(p) << " registered as another; ";

        if (LevelRunManager* run = GameManager::Instance() ? GameManager::Instance()->LevelRun() : nullptr;
            run && run->GetGridGraph() && !run->Busy) {
            std::uint32_t pieces = 0;
            for (const GridNode& n : run->GridNodes())
                if (n.Status == GridStatus::Busy) {
                    ++pieces;
                    if (n.Health < 1) bad << "a piece with health " << n.Health << "; ";
                }
            if (pieces != run->RemainingCount())
                bad << pieces << " pieces on the board, the run counts " << run->RemainingCount() << "; ";
        }

        // Each new text of the save file is parsed once (parsing it after every action was a
        // third of this test's time).
        const std::filesystem::path save = data.SaveFile();
        if (std::filesystem::exists(save)) {
            try {
                std::string text = engine::Files::ReadAllText(save);
                if (text != checkedSave) {
                    (void)Tovrin::Core::GameSaveJson::Read(text);
                    checkedSave = std::move(text);
                }
            } catch (const std::exception& e) {
                bad << "the save file does not read: " << e.what() << "; ";
            }
        }
        for (const auto& line : log.Lines())
            if (line.level == engine::PlatformLog::Level::Error) bad << "logged error: " << line.text << "; ";
        return bad.str();
    }

    testsupport::TempDataFolder data;
    testsupport::CapturedLog log;
    engine::Engine eng;
    std::mt19937 rng{20261223};
    std::string checkedSave; // the save file's text as last parsed
};

TEST_F(Monkey, RandomInputOnEveryScreenKeepsTheGameConsistent) {
    const int actions = Actions();
    std::vector<std::string> recent; // the last actions, for the failure message
    std::array<int, kPages.size() + 1> pagesSeen{};
    for (int i = 0; i < actions; ++i) {
        const std::string what = Act();
        recent.push_back(what);
        if (recent.size() > 12) recent.erase(recent.begin());
        const UIPage page = UIManager::Instance() ? UIManager::Instance()->CurrentPage() : UIPage::None;
        // A page value beyond the array is counted in slot 0, so an unexpected value cannot write
        // outside it.
        ++pagesSeen[static_cast<std::size_t>(page) < pagesSeen.size() ? static_cast<std::size_t>(page) : 0];
        const std::string bad = Check();
        if (!bad.empty()) {
            std::string trail;
            for (const auto& r : recent) trail += "\n  " + r;
            // FAIL returns from the test body, so the walk stops at the first bad state, before
            // later actions can blur its cause.
            FAIL() << "after action " << i << " (" << what << "): " << bad << "\nlast actions:" << trail;
        }
    }
    // The walk reached the game's screens, not only the menu it started on.
    for (UIPage p : kPages)
        EXPECT_GT(pagesSeen[static_cast<std::size_t>(p)], 0) << "page " << static_cast<int>(p) << " never seen";
}

} // namespace
