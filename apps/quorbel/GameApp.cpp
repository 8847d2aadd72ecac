// Engine start-up for the game: data folder, backend, first scene, frame loop, shutdown.
#include "apps/quorbel/GameApp.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "apps/quorbel/LevelSequence.h"
#include "apps/quorbel/ScriptRunner.h"
#include "board/BoardAssetReader.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "engine/PlatformLog.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/GameObject.h"
#include "media/AudioManager.h"
#include "media/LanguageSwitchKey.h"
#include "media/DefaultSoundTable.h"
#include "save/GameSaveSystem.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlBackend.h"
#include "scenes/AudioStartup.h"
#include "scenes/BoardOpener.h"

namespace {
// Sound effects and chapter music with the player's saved switches (the save is read first).
void SetUpAudio(engine::Engine& engine) {
    auto load = Tovrin::Core::GameSaveSystem::Instance().Load();
    engine.RunUntil([&] { return load.IsDone(); }, 600);
    if (!load.IsDone() || load.IsFaulted()) {
        engine::PlatformLog::Warning("the save file could not be read: playing without sound settings");
        return;
    }
    auto* root = engine::GameObject::Create("AudioManager");
    engine::GameObject::DontDestroyOnLoad(root); // outlives the play scene's loads
    auto* se = engine::GameObject::Create("SE", root)->AddComponent<engine::AudioSource>();
    auto* bgm = engine::GameObject::Create("BGM", root)->AddComponent<engine::AudioSource>();
    auto* audio = root->AddComponent<AudioManager>();
    audio->sources = DefaultSoundTable::Rows();
    audio->SetAudioSources(se, bgm);
    AudioStartup::Initialize(*audio);
    // F2 changes the language while playing (the texts follow once views show them).
    root->AddComponent<LanguageSwitchKey>();
}
} // namespace

int GameApp::Run() {
    if (!mOptions.dataDir.empty()) engine::DataFolder::SetOverride(mOptions.dataDir);
    // Read the script first, so a bad line is reported before any window opens.
    ScriptRunner::Script script;
    if (!mOptions.script.empty()) script = ScriptRunner::Load(mOptions.script);
    // The texts' language: --locale, else the system's, else English; a bad --locale stops here.
    engine::Localization::Initialize(mOptions.locale);
    // The board too: a bad key or field is one error line, with no window opened for nothing.
    std::optional<GridGraph> board;
    if (!mOptions.board.empty()) board = BoardAssetReader::LoadGridGraph(mOptions.board);

    bool headless = mOptions.headless;
    if (!headless && !engine::SdlBackend::Available()) {
        engine::PlatformLog::Warning("no display to open a window on: running headless");
        headless = true;
    }
    std::unique_ptr<engine::IBackend> backend;
    engine::HeadlessBackend* headlessBackend = nullptr;
    engine::SdlBackend* windowBackend = nullptr;
    if (headless) {
        engine::Screen::SetSize(mOptions.width > 0 ? mOptions.width : 900, mOptions.height > 0 ? mOptions.height : 1950);
        auto b = std::make_unique<engine::HeadlessBackend>();
        headlessBackend = b.get();
        backend = std::move(b);
    } else {
        auto b = std::make_unique<engine::SdlBackend>(engine::SdlBackend::Options{"Quorbel", mOptions.width, mOptions.height});
        windowBackend = b.get();
        backend = std::move(b);
    }
    engine::Engine engine(std::move(backend));
    // Real sound with a window (silent on the dummy driver without a sound card); headless runs
    // keep the recording device.
    if (!headless) engine::Audio::SetDevice(std::make_unique<engine::SdlAudioDevice>());
    engine::PlatformLog::Info("quorbel started, data folder " + engine::DataFolder::Path().string());

    auto screenshot = [&](const std::string& file) {
        if (headlessBackend) headlessBackend->SaveScreenshot(engine, file);
        else windowBackend->SaveScreenshot(file);
        engine::PlatformLog::Info("screenshot written to " + file);
    };

    SetUpAudio(engine);

    // A level author plays the board straight away, skipping the menus. Without a board the
    // shipped levels are played in order (until the menus exist).
    if (board)
        BoardOpener::Open(engine, *board);
    else
        LevelSequence::Begin(engine, LevelSequence::CatalogueLevels("chapters/catalogue.json"));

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
