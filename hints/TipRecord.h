// The hint record of one level: how far its hints are unlocked, in the current save slot or, for
// a board played outside the chapters, in a record kept for the run only.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace Tovrin::Core {
class TipData;
}

class TipRecord {
public:
    std::int32_t ChapterIndex = 0;
    std::int32_t LevelIndex = 0;
    // A record that is never saved (a board outside the chapters), or nullptr for the save slot's.
    Tovrin::Core::TipData* RunOnly = nullptr;

    // -1 when the level has no record (or no save document is loaded), else the index of the
    // last unlocked hint.
    std::int32_t UnlockedNum() const;
    // One more hint unlocked in memory; the caller starts the save when InSave().
    void Unlock() const;
    // Whether the record lives in the save slot (and an unlock is to be saved).
    bool InSave() const { return RunOnly == nullptr; }
};
