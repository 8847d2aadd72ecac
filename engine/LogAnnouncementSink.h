// The announcement sink that writes every announcement to the platform log (the game's
// --announce flag), so a test or a developer can read what a screen reader would be told.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/IAnnouncementSink.h"

namespace engine {

class LogAnnouncementSink : public IAnnouncementSink {
public:
    // The information lines start with these, then the text.
    static constexpr std::string_view kAnnouncePrefix = "announce: ";
    static constexpr std::string_view kLabelPrefix = "announce label: ";

    void Announce(const std::string& text) override;
    void Label(const std::string& text) override;
};

} // namespace engine
