// The browser's announcement sink: every announcement goes into the page's visually hidden live
// region, which screen readers read out, and the label becomes the canvas's accessible name.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/IAnnouncementSink.h"

namespace engine {

// The page's side is web/page.js (window.QuorbelAnnounce); a page without it hears nothing.
class WebAnnouncementSink : public IAnnouncementSink {
public:
    void Announce(const std::string& text) override;
    void Label(const std::string& text) override;
};

} // namespace engine
