// Where the game's spoken account of itself goes: what a screen reader should say, and the name
// of the surface the game draws on.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// Main thread only. The texts are whole sentences in the player's language; the sink adds
// nothing of its own and says them in the order they came.
class IAnnouncementSink {
public:
    virtual ~IAnnouncementSink() = default;
    // One thing that just happened on screen ("Main menu", "Piece at 2, 2 selected ...").
    virtual void Announce(const std::string& text) = 0;
    // What the game's drawing surface is called (the browser canvas's accessible name).
    virtual void Label(const std::string& text) = 0;
};

} // namespace engine
