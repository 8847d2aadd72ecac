/*
 * Holds the category table behind the logging templates and sends finished lines to the platform
 * log. The filter flag is checked before WriteLine is called, so WriteLine writes whatever it
 * gets.
 */
#include "core/LogManager.h"

#include "engine/PlatformLog.h"

namespace Tovrin::Core {
namespace {

// Undone by the prefix's rounding: 165 becomes about 0.647 and comes back as 165.
engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

std::map<LogCustomEnum, LogCustomData> MakeTable() {
    using E = LogCustomEnum;
    std::map<LogCustomEnum, LogCustomData> table;
    // One argument sets both the key and the record's type, so they cannot disagree; emplace would
    // ignore a repeated type.
    const auto add = [&table](bool bIsFilter, E type, const char* tag, engine::Color color) {
        table.emplace(type, LogCustomData(bIsFilter, type, tag, color));
    };
    // True holds a category back, so only Temp and Adv get written.
    add(true, E::Normal, "Normal", Rgb(255, 255, 255));
    add(true, E::Tovrin, "Tovrin", Rgb(0, 255, 0));
    add(true, E::TovrinEditor, "TovrinEditor", Rgb(255, 235, 4));
    add(true, E::Diagnost, "Diagnost", Rgb(255, 165, 0));
    add(false, E::Temp, "Test", Rgb(176, 224, 230));
    add(true, E::LevelEditor, "LevelEditor", Rgb(0, 255, 0));
    add(true, E::LevelRunTest, "LevelRunTest", Rgb(233, 150, 122));
    add(true, E::UI, "UI", Rgb(218, 112, 214));
    add(true, E::Audio, "Audio", Rgb(218, 112, 100));
    add(true, E::Localization, "Localization", Rgb(218, 112, 200));
    add(true, E::Command, "Command", Rgb(255, 255, 10));
    add(false, E::Adv, "Adv", Rgb(0, 255, 0));
    return table;
}

} // namespace

const std::map<LogCustomEnum, LogCustomData>& LogManager::LogCusomtConfigDict() {
    // Never rebuilt, so references to its records stay valid between calls.
    static const std::map<LogCustomEnum, LogCustomData> table = MakeTable();
    return table;
}

void LogManager::WriteLine(const LogCustomData& rData, std::string_view separator, std::string_view message) {
    std::string line = rData.ToString();
    line += separator;
    line += message;
    engine::PlatformLog::Info(line);
}

} // namespace Tovrin::Core
