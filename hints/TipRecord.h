// The hint record of one level in the current save slot: how far its hints are unlocked.
#pragma once

#include <cstdint>

class TipRecord {
public:
    std::int32_t ChapterIndex = 0;
    std::int32_t LevelIndex = 0;

    // -1 when the level has no record (or no save document is loaded), else the index of the
    // last unlocked hint.
    std::int32_t UnlockedNum() const;
    // One more hint unlocked in memory; the caller starts the save.
    void Unlock() const;
};
