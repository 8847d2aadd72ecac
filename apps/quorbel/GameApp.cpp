// Engine start-up for the game: data folder, backend, first scene, frame loop, shutdown.
#include "apps/quorbel/GameApp.h"

#include <memory>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "engine/PlatformLog.h"

int GameApp::Run() {
    if (!mOptions.dataDir.empty()) engine::DataFolder::SetOverride(mOptions.dataDir);

    if (!mOptions.headless)
        engine::PlatformLog::Warning("no window backend is built in yet: running headless");
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    engine::PlatformLog::Info("quorbel started, data folder " + engine::DataFolder::Path().string());

    // Without a frame limit a windowless run would never end: stop after one second of frames.
    const int frames = mOptions.frames.value_or(60);
    engine.RunFrames(frames);
    engine.NotifyApplicationQuit();
    engine::PlatformLog::Info("quorbel stopped after " + std::to_string(engine.FrameCount()) + " frames");
    return 0;
}
