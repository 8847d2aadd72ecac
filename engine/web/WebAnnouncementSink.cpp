// Announcements handed to the page's live region through window.QuorbelAnnounce.
// SPDX-License-Identifier: MIT
#include "engine/web/WebAnnouncementSink.h"

#include <emscripten.h>

namespace engine {
namespace {
// The game runs on the page's own thread (the frame loop is the browser's animation callback),
// so the page is called directly.
EM_JS(void, quorbel_page_announce, (const char* text), {
    var page = window["QuorbelAnnounce"];
    if (page) page["say"](UTF8ToString(text));
});
EM_JS(void, quorbel_page_label, (const char* text), {
    var page = window["QuorbelAnnounce"];
    if (page) page["label"](UTF8ToString(text));
});
} // namespace

void WebAnnouncementSink::Announce(const std::string& text) { quorbel_page_announce(text.c_str()); }

void WebAnnouncementSink::Label(const std::string& text) { quorbel_page_label(text.c_str()); }

} // namespace engine
