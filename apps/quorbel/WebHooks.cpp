// What the browser page may ask the running game between frames: a check line's answer and
// where a press on a named object lands, in the canvas's CSS pixels. The page's test presses
// by these instead of fixed positions, so it follows the layout.
#include <emscripten.h>

#include <exception>
#include <string>

#include "apps/quorbel/ScriptRunner.h"
#include "engine/Engine.h"

namespace {
// The answer lives until the next call; the page copies it out at once.
std::string gAnswer;
} // namespace

// "" when the check ("expect page MainMenu", "expect popup GameOver", ...) holds, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorbel_check(const char* line) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return "the game is not running";
    const ScriptRunner::Result result = ScriptRunner::Check(*engine, line ? line : "");
    gAnswer = result.passed ? "" : result.message;
    return gAnswer.c_str();
}

// "X Y" in screen pixels (the canvas's drawing buffer) for the object at path, or "error: why".
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorbel_press_point(const char* path) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return "error: the game is not running";
    try {
        const engine::Vec2 p = ScriptRunner::PressPoint(*engine, path ? path : "");
        gAnswer = std::to_string(p.x) + " " + std::to_string(p.y);
    } catch (const std::exception& e) {
        gAnswer = std::string("error: ") + e.what();
    }
    return gAnswer.c_str();
}
