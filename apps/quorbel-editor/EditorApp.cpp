// Engine start-up for the editor: backend, scene, session, inspector, script, frame loop.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorApp.h"

#include <memory>

#include "apps/quorbel-editor/EditorInspector.h"
#include "apps/quorbel-editor/EditorScript.h"
#include "apps/quorbel-editor/EditorStage.h"
#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "engine/PlatformLog.h"
#include "engine/imgui/ImGuiOverlay.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/sdl/BackendChoice.h"
#include "engine/sdl/SdlBackend.h"

// Runs the editor from start to end and returns 0: reads the script, picks a backend, opens or
// creates a board, plays the script, then draws frames. The inspector and its overlay are made
// only for a window; a headless run has just the stage, the session and the script. Exceptions are
// not caught here, so a bad script or board ends the run in the caller.
int EditorApp::Run() {
    // The script first, so a bad line is reported before any window opens.
    std::vector<EditorScript::Line> script;
    if (!mOptions.script.empty()) script = EditorScript::Load(mOptions.script);
    engine::Localization::Initialize("");

    engine::BackendChoice chosen =
        engine::BackendChoice::Make(mOptions.headless,
                                    engine::SdlBackend::Options{"Quorbel level editor", mOptions.width, mOptions.height,
                                                                "quorbel-editor", "icons/quorbel.svg"},
                                    mOptions.width, mOptions.height);
    const bool headless = chosen.headless != nullptr;
    engine::HeadlessBackend* headlessBackend = chosen.headless;
    engine::SdlBackend* windowBackend = chosen.window;
    // Ownership goes to the engine here. The raw pointers above are still used for screenshots and
    // the overlay, so they must not be used after the engine is gone.
    std::unique_ptr<engine::IBackend> backend = std::move(chosen.backend);
    engine::Engine engine(std::move(backend));
    EditorStage stage(engine, EditorInspector::kWidth);
    LevelEditorSession& session = stage.Session();
    if (mOptions.board.empty())
        session.New(5, 5);
    else
        session.Open(mOptions.board);

    std::unique_ptr<EditorInspector> inspector;
    std::unique_ptr<engine::ImGuiOverlay> overlay;
    if (windowBackend) {
        inspector = std::make_unique<EditorInspector>(engine, session, stage.Tools());
        engine::ImGuiOverlay::Options options;
        options.extraGlyphs = EditorInspector::Glyphs();
        // The overlay's callbacks hold the inspector by reference; declared after it, the overlay
        // is destroyed first.
        overlay = std::make_unique<engine::ImGuiOverlay>(options, [&] { inspector->Build(); });
        overlay->SetQuitQuestion([&] { return inspector->AllowQuit(); });
        windowBackend->AddOverlay(*overlay);
    }

    auto screenshot = [&](const std::string& file) {
        if (headlessBackend)
            headlessBackend->SaveScreenshot(engine, file);
        else
            windowBackend->SaveWindowScreenshot(file); // with the inspector
        engine::PlatformLog::Info("screenshot written to " + file);
    };
    bool quit = false;
    // True means the script asked to quit: the frame loop is skipped, but the final screenshot is
    // still written.
    if (!script.empty()) quit = EditorScript::Run(engine, session, stage.Tools(), script, screenshot);
    if (!quit) {
        // --frames wins in a window too. Otherwise a headless run draws 2 frames, or none after a
        // script, whose editor commands draw their own.
        if (mOptions.frames)
            engine.RunFrames(*mOptions.frames);
        else if (headless)
            engine.RunFrames(script.empty() ? 2 : 0);
        else
            engine.Run();
    }
    if (!mOptions.screenshot.empty()) screenshot(mOptions.screenshot);
    // The overlay dies before the engine that holds the backend, so the backend must let go of it
    // first.
    if (windowBackend && overlay) windowBackend->RemoveOverlay(*overlay);
    engine.NotifyApplicationQuit();
    return 0;
}
