// The texts of one string-table collection in one locale, by entry name.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class StringTable {
public:
    StringTable(std::string collection, std::string locale, std::unordered_map<std::string, std::string> entries);

    // Reads a table file: one JSON object of entry names to texts, by the rules of StrictJson
    // (an entry named twice is refused). Throws std::invalid_argument "source: entry: reason".
    static StringTable Parse(std::string_view json, std::string collection, std::string locale,
                             std::string_view sourceName);

    // The entry's text, or nullptr when the table has no entry of that name.
    const std::string* Find(std::string_view entryName) const;

    const std::string& Collection() const { return mCollection; }
    const std::string& Locale() const { return mLocale; }
    std::size_t Size() const { return mEntries.size(); }

private:
    std::string mCollection;
    std::string mLocale;
    std::unordered_map<std::string, std::string> mEntries;
};

} // namespace engine
