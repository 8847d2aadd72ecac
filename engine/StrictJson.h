// The one strict way outside JSON files are read: every object member named once, numbers that
// fit, bounded nesting and list lengths, and errors that name the field.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class StrictJson {
public:
    struct Limits {
        std::size_t MaxDepth;   // objects and arrays open at once, the document itself included
        std::size_t MaxEntries; // members of one object or elements of one array
    };
    static constexpr Limits kDefaultLimits{32, 65536};

    // A refusal: the field path ("gridNodes[3].Status", empty for the document) and the reason.
    class Error : public std::runtime_error {
    public:
        Error(std::string field, std::string reason);
        const std::string& Field() const { return mField; }
        const std::string& Reason() const { return mReason; }

    private:
        std::string mField;
        std::string mReason;
    };

    // Parses the whole text in one pass, in time linear in its length. Throws Error for malformed
    // JSON (reason with line and column), a member given twice, a number beyond the double range,
    // and nesting or a list past the limits; parsing stops at the first fault.
    static nlohmann::json Parse(std::string_view text, const Limits& limits = kDefaultLimits);

    // Field path notation shared by every reader: "parent.key" and "parent[index]".
    static std::string Member(const std::string& parent, std::string_view key);
    static std::string Element(const std::string& parent, std::size_t index);
};

} // namespace engine
