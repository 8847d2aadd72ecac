// String tables and their JSON file form.
// SPDX-License-Identifier: MIT
#include "engine/localization/StringTable.h"

#include <stdexcept>

#include "engine/StrictJson.h"

namespace engine {

// Holds one collection's texts in a hash map that Parse fills from JSON and Find looks up. Parse
// gathers all entries before it builds the table, so a bad entry throws and no partial table comes
// out.
StringTable::StringTable(std::string collection, std::string locale,
                         std::unordered_map<std::string, std::string> entries)
    : mCollection(std::move(collection)), mLocale(std::move(locale)), mEntries(std::move(entries)) {}

StringTable StringTable::Parse(std::string_view json, std::string collection, std::string locale,
                               std::string_view sourceName) {
    const std::string where(sourceName);
    nlohmann::json doc;
    try {
        doc = StrictJson::Parse(json);
    } catch (const StrictJson::Error& e) {
        throw std::invalid_argument(where + ": " + e.what());
    }
    if (!doc.is_object()) throw std::invalid_argument(where + ": a string table must be a JSON object");
    std::unordered_map<std::string, std::string> entries;
    for (auto& [key, value] : doc.items()) {
        // Numbers, null and nested objects are refused, while an empty text is accepted.
        if (!value.is_string())
            throw std::invalid_argument(where + ": " + StrictJson::Member("", key) + ": must be a text, not " +
                                        value.type_name());
        entries.emplace(key, value.get<std::string>());
    }
    return StringTable(std::move(collection), std::move(locale), std::move(entries));
}

const std::string* StringTable::Find(std::string_view entryName) const {
    // The map's default hash accepts only std::string keys, hence the copy.
    auto it = mEntries.find(std::string(entryName));
    // The pointer leads into the map, so it must not outlive the table.
    return it == mEntries.end() ? nullptr : &it->second;
}

} // namespace engine
