// The browser's window backend: frames on the browser's animation callback, the page's
// safe-area insets, language and wish for less motion, and its live region for announcements.
// SPDX-License-Identifier: MIT
#include "engine/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/PlatformLog.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/web/WebAnnouncementSink.h"

namespace engine {
namespace {
// The least height of a touch target, in CSS pixels (the platforms' guidance for a finger).
constexpr double kTouchTargetCss = 44.0;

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

// The page's measured insets (top, right, bottom, left in CSS pixels) into out; 0 when the page
// has measured none yet.
EM_JS(int, quorbel_page_safe_insets, (double* out), {
    var s = Module["quorbelSafeArea"];
    if (!s) return 0;
    var at = out >> 3;
    HEAPF64[at] = s.top || 0;
    HEAPF64[at + 1] = s.right || 0;
    HEAPF64[at + 2] = s.bottom || 0;
    HEAPF64[at + 3] = s.left || 0;
    return 1;
});

// The page's reading of prefers-reduced-motion: reduce (1), or 0.
EM_JS(int, quorbel_page_reduced_motion, (), { return Module["quorbelReducedMotion"] ? 1 : 0; });

// The page's language: screen readers, fonts and translation offers follow it.
// Refused without the page's focus or leave: the log says so (the game already showed the code).
EM_JS(void, quorbel_page_copy, (const char* text), {
    var value = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        console.warn("quorbel: this browser has no clipboard to copy to");
        return;
    }
    navigator.clipboard.writeText(value).catch(function (e) { console.warn("quorbel: the clipboard was not written: " + e); });
});
EM_JS(void, quorbel_page_lang, (const char* code), { document.documentElement.lang = UTF8ToString(code); });

// Asks the page to fetch the late assets (lines of "key path": late/KEY is written at PATH in
// the file system) and to call quorbel_late_file_arrived(backend, key) for each one written,
// while the backend is there. Without the page's fetcher (another page hosting the program)
// nothing arrives.
// The body is the page's script, kept as written.
// clang-format off
EM_JS(int, quorbel_page_fetch_late, (void* backend, const char* lines), {
    var fetchLate = Module["quorbelFetchLate"];
    if (!fetchLate) return 0;
    Module["quorbelLateTarget"] = backend;
    var files = UTF8ToString(lines).split("\n").filter(function (l) { return l; }).map(function (l) {
        var space = l.indexOf(" ");
        return { key: l.slice(0, space), path: l.slice(space + 1) };
    });
    fetchLate(files, function (key) {
        var target = Module["quorbelLateTarget"];
        if (target) Module["ccall"]("quorbel_late_file_arrived", null, ["number", "string"], [target, key]);
    });
    return 1;
});
EM_JS(void, quorbel_page_forget_late, (void), { Module["quorbelLateTarget"] = 0; });
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quorbel_late_file_arrived(WebBackend* backend, const char* key) {
    backend->FileArrived(key);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(Options options) {
    return std::make_unique<WebBackend>(std::move(options));
}

void WebBackend::Start(Engine& engine) {
    SdlBackend::Start(engine);
    // What the game announces reaches the page's live region, for screen readers.
    engine.SetAnnouncements(std::make_shared<WebAnnouncementSink>());
    Screen::SetPrefersReducedMotion(quorbel_page_reduced_motion() != 0);
    UpdateSafeArea();
    quorbel_page_lang(Localization::SelectedLocale().code.c_str());
    mLocaleHandler = Localization::AddSelectedLocaleChanged(
        [](const LocaleInfo& locale) { quorbel_page_lang(locale.code.c_str()); });
    mLocaleHandled = true;

    std::ostringstream lines;
    std::istringstream keys(QUORBEL_WEB_LATE_ASSETS);
    for (std::string key; std::getline(keys, key, ',');) {
        if (key.empty()) continue;
        mArriving.insert(key);
        lines << key << ' ' << AssetPaths::Resolve(key).string() << '\n';
    }
    if (!mArriving.empty() && !quorbel_page_fetch_late(this, lines.str().c_str())) {
        PlatformLog::Warning("the page fetches no late files: " + std::to_string(mArriving.size()) +
                             " assets (later chapters' music, the rewarded video) stay missing");
        mArriving.clear();
    }
}

void WebBackend::Shutdown(Engine& engine) {
    quorbel_page_forget_late();
    if (mLocaleHandled) Localization::RemoveSelectedLocaleChanged(mLocaleHandler);
    mLocaleHandled = false;
    SdlBackend::Shutdown(engine);
}

bool WebBackend::PollEvents(Input& input) {
    const bool keepRunning = SdlBackend::PollEvents(input);
    UpdateSafeArea();
    Screen::SetPrefersReducedMotion(quorbel_page_reduced_motion() != 0);
    return keepRunning;
}

void WebBackend::UpdateSafeArea() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0.0)
        return;
    // Screen pixels per CSS pixel: the canvas's drawing buffer against its size on the page.
    const double ratio = Screen::Width() / cssWidth;
    double insets[4] = {0.0, 0.0, 0.0, 0.0};
    quorbel_page_safe_insets(insets);
    const Rect safe = Screen::SafeAreaFromInsets(
        Screen::Width(), Screen::Height(), static_cast<float>(insets[0] * ratio), static_cast<float>(insets[1] * ratio),
        static_cast<float>(insets[2] * ratio), static_cast<float>(insets[3] * ratio));
    const auto touch = static_cast<float>(kTouchTargetCss * ratio);
    // The window backend puts a full safe area back on every resize: set it each frame, but
    // redraw only for a change.
    Screen::SetSafeArea(safe);
    Screen::SetTouchTargetPixels(touch);
    if (safe == mSafeArea && touch == mTouchTarget) return;
    mSafeArea = safe;
    mTouchTarget = touch;
    if (Engine* current = Engine::TryCurrent(); current && current->InFrame()) current->RequestRedraw();
}

void WebBackend::Pace(Engine&, double, int) {}

void WebBackend::RunLoop(Engine& engine) {
    // The engine must outlive this call's stack, which the browser's loop leaves behind.
    emscripten_set_main_loop_arg(&StepOnce, &engine, 0, 1);
}

void WebBackend::SetClipboardText(const std::string& text) {
    mClipboard = text;
    quorbel_page_copy(text.c_str());
}

} // namespace engine
