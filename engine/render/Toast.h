// One short message shown for a moment over everything, at the lower part of the screen.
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
};

} // namespace engine
