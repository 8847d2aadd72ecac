// The platform log: the one place the game writes lines the player's system keeps.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PlatformLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Replaces where lines go (standard error by default); returns the previous sink so a
    // test can capture lines and put the old one back. An empty sink restores the default.
    static Sink SetSink(Sink sink);
};

} // namespace engine
