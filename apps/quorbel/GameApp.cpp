// Engine start-up for the game: data folder, backend, first scene, frame loop, shutdown.
// SPDX-License-Identifier: MIT
#include "apps/quorbel/GameApp.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "apps/quorbel/ScriptRunner.h"
#include "apps/quorbel/StartGame.h"
#include "board/BoardCode.h"
#include "board/BoardCodeError.h"
#include "board/BoardLocator.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "engine/LogAnnouncementSink.h"
#include "engine/PlatformLog.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/sdl/BackendChoice.h"
#include "engine/sdl/SdlBackend.h"
#include "flow/GameManager.h"
#include "media/LanguageSetting.h"
#include "media/LocalizationManager.h"
#include "ui/UIManager.h"

namespace {
// The local calendar's day now: the app is where the clock is read.
engine::CalendarDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

#if defined(__EMSCRIPTEN__)
// Why a code did not open, in the language of the moment (read once the texts are).
std::string CodeRefusedText(BoardCodeError::Kind kind, std::size_t position) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    const std::string key = BoardCodeError::TextKey(kind);
    std::string text = texts ? texts->GetLocalizedString_SystemTx(key) : key;
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(position));
    return text;
}
#endif

// Frames the game may take to reach its main menu, and a level to become playable.
constexpr int kStartFrames = 1200;

// A level author's way in: the game scene, then its gameplay page on the one board.
void PlayOneBoard(engine::Engine& engine, const GridGraph& board, GameManager::SingleBoardKind kind,
                  GameScene::Start start) {
    StartGame(engine, std::move(start));
    auto menuOpen = [] {
        const UIManager* ui = UIManager::Instance();
        return ui != nullptr && ui->CurrentPage() != UIPage::None;
    };
    if (!engine.RunUntil(menuOpen, kStartFrames))
        throw std::runtime_error("the game did not reach its main menu in " + std::to_string(kStartFrames) + " frames");
    auto playing = GameManager::Instance()->PlayBoard(board, kind);
    if (!engine.RunUntil([&] { return playing.IsDone(); }, kStartFrames))
        throw std::runtime_error("the board did not open in " + std::to_string(kStartFrames) + " frames");
    playing.Result(); // rethrows a failed opening
}
} // namespace

namespace {
// The safe area from insets at the left, top, right and bottom edges (it is kept from the lower left).
void ApplySafeInsets(const std::array<int, 4>& insets) {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    const auto [left, top, right, bottom] = insets;
    if (left + right >= w || top + bottom >= h)
        throw std::invalid_argument("--safe-area " + std::to_string(left) + "," + std::to_string(top) + "," +
                                    std::to_string(right) + "," + std::to_string(bottom) + " leaves no room on a " +
                                    std::to_string(w) + "x" + std::to_string(h) + " screen");
    engine::Screen::SetSafeArea(engine::Rect(static_cast<float>(left), static_cast<float>(bottom),
                                             static_cast<float>(w - left - right),
                                             static_cast<float>(h - top - bottom)));
}
} // namespace

int GameApp::Run() {
    if (!mOptions.dataDir.empty()) engine::DataFolder::SetOverride(mOptions.dataDir);
    // Read the script first, so a bad line is reported before any window opens.
    ScriptRunner::Script script;
    if (!mOptions.script.empty()) script = ScriptRunner::Load(mOptions.script);
    // The texts' language: --locale, else the system's, else English; a bad --locale stops here.
    engine::Localization::Initialize(mOptions.locale);
    // Without --locale, the language the player chose last time (a broken settings file is
    // reported and kept aside, and the system's language holds).
    LanguageSetting::ApplySaved(mOptions.locale);
    // The board too: a bad key or field is one error line, with no window opened for nothing.
    std::optional<GridGraph> board;
    if (!mOptions.board.empty()) board = BoardLocator::Load(mOptions.board);
    // A friend's code: a code that cannot be read is one error line (it says what is wrong).
    // In the browser the code comes from the page's address, which the player may have
    // mistyped: the game then opens as usual and says on screen why the board did not.
    GameScene::Start start;
    if (!mOptions.code.empty() && !board) {
#if defined(__EMSCRIPTEN__)
        // The page's own start, with its splash: the game opens the board once its menu is up,
        // or says why it does not.
        try {
            start.codeBoard = BoardCode::Read(mOptions.code);
        } catch (const BoardCodeError& e) {
            engine::PlatformLog::Warning(std::string("the page's board code is not opened: ") + e.what());
            start.notice = [kind = e.GetKind(), at = e.Position()] { return CodeRefusedText(kind, at); };
        }
#else
        board = BoardCode::Read(mOptions.code);
#endif
    }
    const auto boardKind = mOptions.board.empty() && board ? GameManager::SingleBoardKind::Code
                                                            : GameManager::SingleBoardKind::File;
    // Today's board's day: the one asked for, else the local calendar's, read when asked (a
    // game left open past midnight gets the new day's board).
    if (const auto fixed = engine::CalendarDate::Parse(mOptions.date)) start.today = [day = *fixed] { return day; };
    else start.today = LocalToday;

    engine::BackendChoice chosen = engine::BackendChoice::Make(
        mOptions.headless,
        engine::SdlBackend::Options{"Quorbel", mOptions.width, mOptions.height, "quorbel", "icons/quorbel.svg"},
        mOptions.width > 0 ? mOptions.width : 900, mOptions.height > 0 ? mOptions.height : 1950);
    const bool headless = chosen.headless != nullptr;
    if (mOptions.safeInsets && headless) ApplySafeInsets(*mOptions.safeInsets);
    engine::HeadlessBackend* headlessBackend = chosen.headless;
    engine::SdlBackend* windowBackend = chosen.window;
    std::unique_ptr<engine::IBackend> backend = std::move(chosen.backend);
    // On the heap: in the browser the frame loop outlives this call's stack (Run never returns).
    auto running = std::make_unique<engine::Engine>(std::move(backend));
    engine::Engine& engine = *running;
    // Real sound with a window (silent on the dummy driver without a sound card); headless runs
    // keep the recording device.
    if (!headless) engine::Audio::SetDevice(std::make_unique<engine::SdlAudioDevice>());
    // A phone's touch targets, for trying its layout.
    if (mOptions.touchTarget > 0) engine::Screen::SetTouchTargetPixels(static_cast<float>(mOptions.touchTarget));
    // What the browser's live region would say, readable in the log (a desktop run says nothing).
    if (mOptions.announce) engine.SetAnnouncements(std::make_shared<engine::LogAnnouncementSink>());
    engine::PlatformLog::Info("quorbel started, data folder " + engine::DataFolder::Path().string());

    auto screenshot = [&](const std::string& file) {
        if (headlessBackend) headlessBackend->SaveScreenshot(engine, file);
        else windowBackend->SaveScreenshot(file);
        engine::PlatformLog::Info("screenshot written to " + file);
    };

    // A level author plays the board straight away, skipping the menus; --no-splash opens the
    // game scene the way the splash hands over to it, without the clip (start-up timing, tests).
    if (board)
        PlayOneBoard(engine, *board, boardKind, std::move(start));
    else if (mOptions.noSplash)
        StartGame(engine, std::move(start));
    else
        StartGameWithSplash(engine, !mOptions.splashShown, std::move(start));

    ScriptRunner::Result scripted;
    if (!script.commands.empty()) scripted = ScriptRunner::Run(engine, script, screenshot);
    // A failed check stops here with its message; the game still shuts down in order.
    if (!scripted.passed) std::fprintf(stderr, "quorbel: %s\n", scripted.message.c_str());
    if (scripted.passed && !scripted.quit) {
        if (mOptions.frames) engine.RunFrames(*mOptions.frames);
        else if (headless)
            engine.RunFrames(script.commands.empty() ? 60 : 0); // a windowless run must end by itself
        else engine.Run();
    }
    if (!mOptions.screenshot.empty()) screenshot(mOptions.screenshot);
    engine.NotifyApplicationQuit();
    engine::Audio::SetDevice(nullptr); // close the mixer while SDL is still up
    engine::PlatformLog::Info("quorbel stopped after " + std::to_string(engine.FrameCount()) + " frames");
    return scripted.passed ? 0 : 1;
}
