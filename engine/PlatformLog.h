// The platform log: the one place the game writes lines the player's system keeps.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlatformLog {
public:
    enum class Level { Detail, Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // How much is written: Quiet keeps errors only, Normal adds information and warnings,
    // Verbose adds the detail lines (where the program found its files). Errors always go out.
    enum class Verbosity { Quiet, Normal, Verbose };
    static void SetVerbosity(Verbosity verbosity);
    static Verbosity CurrentVerbosity();
    // "quiet", "normal" or "verbose"; nothing for any other text.
    static std::optional<Verbosity> VerbosityNamed(std::string_view name);
    // $QUORBEL_LOG applied; throws std::invalid_argument naming the variable and its value
    // when it holds anything else. Unset or empty leaves the verbosity as it is.
    static void UseEnvironment();

    static void Detail(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Replaces where lines go (standard error by default); returns the previous sink so a
    // test can capture lines and put the old one back. An empty sink restores the default.
    static Sink SetSink(Sink sink);
};

} // namespace engine
