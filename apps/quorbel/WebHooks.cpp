// What the browser page may ask the running game between frames: a check line's answer, where a
// press on a named object lands and which buttons a press can reach, in screen pixels. The page's test presses
// by these instead of fixed positions, so it follows the layout.
// SPDX-License-Identifier: MIT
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

// Every button a press can reach now, one a line: "path<TAB>x<TAB>y<TAB>width<TAB>height" in
// screen pixels from the top left (the canvas's drawing buffer).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorbel_pressable_buttons() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    gAnswer.clear();
    if (!engine) return gAnswer.c_str();
    for (const ScriptRunner::PressableButton& b : ScriptRunner::PressableButtons(*engine))
        gAnswer += b.path + "\t" + std::to_string(b.screen.x) + "\t" + std::to_string(b.screen.y) + "\t" +
                   std::to_string(b.screen.width) + "\t" + std::to_string(b.screen.height) + "\n";
    return gAnswer.c_str();
}
