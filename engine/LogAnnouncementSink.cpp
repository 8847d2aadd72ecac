// Announcements as information lines of the platform log.
// SPDX-License-Identifier: MIT
#include "engine/LogAnnouncementSink.h"

#include <string>

#include "engine/PlatformLog.h"

namespace engine {

void LogAnnouncementSink::Announce(const std::string& text) { PlatformLog::Info(std::string(kAnnouncePrefix) + text); }

void LogAnnouncementSink::Label(const std::string& text) { PlatformLog::Info(std::string(kLabelPrefix) + text); }

} // namespace engine
