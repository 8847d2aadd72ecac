// One short message shown for a moment over everything, at the lower part of the screen.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

class Toast {
public:
    // Replaces any message showing; it stays for the given seconds of real time.
    static void Show(std::string text, double seconds = 2.0);
    static void Clear();
    static bool IsShowing();
    // The message showing, or empty.
    static std::string Text();
    // The last message shown, also after its time is up (until Clear): what checks of a message
    // shown at a moment they cannot wait for read.
    static std::string LastShown();
    // The player's text size for the toast's words (1 is their own size).
    static void SetTextScale(float scale);
    static float TextScale();
};

} // namespace engine
