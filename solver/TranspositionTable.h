// A capped open-addressing table of searched states with what the search learned about them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/MemoryBudget.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// Each entry keeps the whole state, so a lookup never confuses two states; it stores only the
// words the board uses (one for plain one-health boards), so plain boards fit several times as
// many states. The table grows by doubling while the budget pays for the new storage next to
// the old, then refuses new states; the caller decides what that means.
class TranspositionTable {
public:
    static constexpr std::uint16_t kUnreachable = 0xFFFF;  // no win can be reached from here

    // What the search keeps about one state, packed in one word of the table.
    class Entry {
    public:
        explicit Entry(std::uint64_t* word) : mWord(word) {}

        // Visit number during the solvability search.
        std::uint32_t Index() const { return static_cast<std::uint32_t>(*mWord); }
        void SetIndex(std::uint32_t index) { *mWord = (*mWord & ~0xFFFFFFFFull) | index; }
        // The fewest jumps to a win are at least this many.
        std::uint16_t LowerBound() const { return static_cast<std::uint16_t>(*mWord >> 32); }
        void SetLowerBound(std::uint16_t bound) {
            *mWord = (*mWord & ~(0xFFFFull << 32)) | (static_cast<std::uint64_t>(bound) << 32);
        }
        // In a group of mutually reachable states still being explored.
        bool OnStack() const { return (*mWord & kOnStackBit) != 0; }
        void SetOnStack(bool on) { *mWord = on ? (*mWord | kOnStackBit) : (*mWord & ~kOnStackBit); }

        explicit operator bool() const { return mWord != nullptr; }

    private:
        std::uint64_t* mWord;
    };

    TranspositionTable(int planes, MemoryBudget& budget);
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // The entry of `state`; empty when it is not stored.
    Entry Find(const PackedState& state);

    // The entry of `state`, stored with zero values when new; empty when the table is full.
    // `inserted` tells whether it was new. Entries stay valid only until the next insert.
    Entry Insert(const PackedState& state, bool& inserted);

    std::size_t Size() const { return mSize; }
    std::size_t Capacity() const { return mCapacity; }
    std::size_t Bytes() const { return mWords.size() * sizeof(std::uint64_t); }
    std::size_t BytesPerEntry() const { return mStride * sizeof(std::uint64_t); }

private:
    static constexpr std::uint64_t kUsedBit = 1ull << 63;
    static constexpr std::uint64_t kOnStackBit = 1ull << 62;

    std::size_t Probe(const PackedState& state) const;
    bool Matches(std::size_t slot, const PackedState& state) const;
    void Store(std::size_t slot, const PackedState& state);
    PackedState Load(std::size_t slot) const;
    bool Grow();

    int mPlanes;
    std::size_t mStride;  // words per entry: the meta word, then the state's words
    MemoryBudget& mBudget;
    std::size_t mCapacity = 0;
    std::size_t mSize = 0;
    std::vector<std::uint64_t> mWords;
};

}  // namespace quorbel::solver
