// The browser's window backend: frames on the browser's animation callback.
#include "engine/web/WebBackend.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/PlatformLog.h"

namespace engine {
namespace {
void StepOnce(void* arg) {
    auto* engine = static_cast<Engine*>(arg);
    try {
        if (engine->QuitRequested()) {
            engine->NotifyApplicationQuit();
            emscripten_cancel_main_loop();
            return;
        }
        engine->Step();
    } catch (const std::exception& e) {
        // A frame that throws stops the game with its reason, as a desktop run would.
        PlatformLog::Error(std::string("the game stopped: ") + e.what());
        emscripten_cancel_main_loop();
    }
}
} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(Options options) {
    return std::make_unique<WebBackend>(std::move(options));
}

void WebBackend::Pace(Engine&, double, int) {}

void WebBackend::RunLoop(Engine& engine) {
    // The engine must outlive this call's stack, which the browser's loop leaves behind.
    emscripten_set_main_loop_arg(&StepOnce, &engine, 0, 1);
}

} // namespace engine
