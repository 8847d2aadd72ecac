// The announcement sink of a desktop run: says nothing (no screen reader listens to a window's
// pixels), so announcing costs nothing there.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/IAnnouncementSink.h"

namespace engine {

class NullAnnouncementSink : public IAnnouncementSink {
public:
    void Announce(const std::string&) override {}
    void Label(const std::string&) override {}
};

} // namespace engine
