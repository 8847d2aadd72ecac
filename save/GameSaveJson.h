// The save document's file form: compact JSON text, and reading it back over new objects.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/GameSaveData.h"

namespace Tovrin::Core {

class GameSaveJson {
public:
    // Compact UTF-8 JSON: every object's members in their fixed order, integer map keys as
    // decimal text, absent records as null, and an empty user or slot map as null (the only
    // text that reads back as an empty one). Throws std::runtime_error naming the member when a text is not valid
    // UTF-8 (it could not be read back).
    static std::string Write(const GameSaveData& rData);

    // Builds every object as a new one and applies what the text holds over it: a missing
    // member keeps the new value, an unknown member is ignored, a map's entries replace the
    // new map's entries of the same key and leave the others. A null string, map or list, or
    // map entry, is absent: empty text, an empty map or list, a null entry (which Write writes
    // back as null); a null record held by value has every member absent (numbers 0, flags
    // off). Throws std::runtime_error saying what is wrong and where (a member path) for text
    // that is not a document: invalid JSON, an empty text, `null`, a member of the wrong kind,
    // or a null number or flag. When pUnknownMembers is given, it receives the path of every
    // member the classes do not have (a newer version's), which the document cannot keep.
    static std::shared_ptr<GameSaveData> Read(std::string_view text,
                                              std::vector<std::string>* pUnknownMembers = nullptr);
};

} // namespace Tovrin::Core
