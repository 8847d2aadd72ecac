// Development logging by category, written to the platform log.
//
// Call it through the macros TOVRIN_LOG, TOVRIN_LOG_WARNING and TOVRIN_LOG_ERROR:
//
//     TOVRIN_LOG(LogCustomEnum::Audio, "play " + clipName);
//
// The message is one value: a string, nullptr (empty text) or anything with operator<<.
//
// With QUORBEL_DEV_LOGGING defined (every build type but Release and MinSizeRel) they call
// LogManager. Without it they compile to nothing: the message is never evaluated and no line
// is formatted. The arguments are still type-checked inside a discarded `if constexpr`, so a
// release build keeps compiling the same code and a variable used only by a log line does not
// turn into an unused-variable warning. LogManager itself and its category table exist in
// every build; calling its members directly bypasses the release switch, so don't.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/LogCustomData.h"
#include "core/LogCustomEnum.h"

namespace Tovrin::Core {

namespace LogText {

template <class>
inline constexpr bool kUnsupported = false;

// The text of a message: a string as it is, null (nullptr or a null C string) as empty text,
// anything else through operator<< (bools as "true"/"false").
template <class T>
std::string Of(const T& rObj) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        const char* text = rObj;
        return text != nullptr ? std::string(text) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(rObj));
    } else if constexpr (requires(std::ostream& os) { os << rObj; }) {
        std::ostringstream os;
        os << std::boolalpha << rObj;
        return std::move(os).str();
    } else {
        static_assert(kUnsupported<T>, "a log message must be a string, nullptr or streamable with operator<<");
    }
}

} // namespace LogText

class LogManager {
public:
    LogManager() = delete;

    // The twelve categories, filled on first use. Looking up a value outside the table throws
    // std::out_of_range.
    static const std::map<LogCustomEnum, LogCustomData>& LogCusomtConfigDict();

    // "<prefix>:  <message>"
    template <class T>
    static void Log(LogCustomEnum rType, const T& rObj) {
        WriteUnlessFiltered(rType, kLogSeparator, rObj);
    }
    // "<prefix>  -<message>", written at the information level like Log.
    template <class T>
    static void LogWarning(LogCustomEnum rType, const T& rObj) {
        WriteUnlessFiltered(rType, kWarningSeparator, rObj);
    }
    // "<prefix>  -<message>", written at the information level like Log.
    template <class T>
    static void LogError(LogCustomEnum rType, const T& rObj) {
        WriteUnlessFiltered(rType, kWarningSeparator, rObj);
    }

private:
    static constexpr std::string_view kLogSeparator = ":  ";
    static constexpr std::string_view kWarningSeparator = "  -";

    template <class T>
    static void WriteUnlessFiltered(LogCustomEnum rType, std::string_view separator, const T& rObj) {
        const LogCustomData& data = LogCusomtConfigDict().at(rType);
        if (data.IsFilter) {
            return;
        }
        WriteLine(data, separator, LogText::Of(rObj));
    }

    static void WriteLine(const LogCustomData& rData, std::string_view separator, std::string_view message);
};

} // namespace Tovrin::Core

#if defined(QUORBEL_DEV_LOGGING)
#define TOVRIN_LOG(category, message) ::Tovrin::Core::LogManager::Log((category), (message))
#define TOVRIN_LOG_WARNING(category, message) ::Tovrin::Core::LogManager::LogWarning((category), (message))
#define TOVRIN_LOG_ERROR(category, message) ::Tovrin::Core::LogManager::LogError((category), (message))
#else
#define TOVRIN_LOG_DISCARDED_(category, message) \
    do {                                          \
        if constexpr (false) {                    \
            static_cast<void>(category);          \
            static_cast<void>(message);           \
        }                                         \
    } while (false)
#define TOVRIN_LOG(category, message) TOVRIN_LOG_DISCARDED_(category, message)
#define TOVRIN_LOG_WARNING(category, message) TOVRIN_LOG_DISCARDED_(category, message)
#define TOVRIN_LOG_ERROR(category, message) TOVRIN_LOG_DISCARDED_(category, message)
#endif
