// A capped open-addressing table of searched states with what the search learned about them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/solver/PackedState.h"

namespace quorbel::solver {

// Each entry keeps the whole state, so a lookup never confuses two states. The table grows by
// doubling up to its byte cap and then refuses new states; the caller decides what that means.
class TranspositionTable {
public:
    static constexpr std::uint16_t kUnreachable = 0xFFFF;  // no win can be reached from here

    // What the search keeps about one state.
    struct Entry {
        std::uint32_t Index = 0;      // visit number during the solvability search
        std::uint16_t LowerBound = 0; // fewest jumps to a win are at least this many
        bool OnStack = false;         // in a strongly connected part still being explored
    };

    explicit TranspositionTable(std::size_t maxBytes);

    // The entry of `state`, or null when it is not stored.
    Entry* Find(const PackedState& state);

    // The entry of `state`, stored with default values when new; null when the table is full.
    // `inserted` tells whether it was new. Pointers stay valid only until the next insert.
    Entry* Insert(const PackedState& state, bool& inserted);

    std::size_t Size() const { return mSize; }
    std::size_t Capacity() const { return mCapacity; }
    std::size_t Bytes() const { return mCapacity * sizeof(Slot); }
    std::size_t MaxBytes() const { return mMaxBytes; }

private:
    struct Slot {
        PackedState State;
        Entry Value;
        bool Used = false;
    };

    std::size_t Probe(const PackedState& state) const;
    bool Grow();

    std::size_t mMaxBytes;
    std::size_t mCapacity = 0;
    std::size_t mSize = 0;
    std::vector<Slot> mSlots;
};

}  // namespace quorbel::solver
