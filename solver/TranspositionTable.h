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
// many states. The table is split into up to 256 shards by the top bits of the hash, and each
// shard doubles on its own while the budget pays for its new storage next to its old one: a
// step is a small part of the whole, so the table fills the cap to within a few per cent
// instead of stopping where one doubling of everything no longer fits. A shard that cannot
// grow fills up further, then refuses new states; the caller decides what that means, or asks
// Replace to use the table as a cache.
class TranspositionTable {
public:
    static constexpr std::uint16_t kUnreachable = 0xFFFF;  // no win can be reached from here
    static constexpr int kMaxShardBits = 8;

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
    // Asks the memory for the slot where a lookup of `state` starts, ahead of the lookup.
    void Prefetch(const PackedState& state) const {
        const std::uint64_t hash = state.Hash();
        const Shard& shard = mShards[ShardOf(hash)];
        if (shard.Capacity == 0) return;
        __builtin_prefetch(&shard.Words[(static_cast<std::size_t>(hash) & (shard.Capacity - 1)) * mStride]);
    }

    // The entry of `state`, stored with zero values when new; empty when the table is full.
    // `inserted` tells whether it was new. Entries stay valid only until the next insert.
    Entry Insert(const PackedState& state, bool& inserted);

    // As Insert, but when the table is full the entry of `state` takes the place of the one
    // with the lowest bound among the few slots where a lookup of `state` looks first: what
    // it forgets is only a bound, which the search can learn again. Empty when there is no
    // such slot (the lookup starts on a free one) or no storage at all. Only for the bounded searches: a replaced entry
    // loses its visit number and group mark.
    Entry Replace(const PackedState& state, bool& inserted);

    // Some shard could not grow and refused a state (the table is at its cap).
    bool Full() const { return mFull; }
    std::size_t Size() const { return mSize; }
    std::size_t Capacity() const { return mCapacity; }
    std::size_t Bytes() const { return mCapacity * BytesPerEntry(); }
    std::size_t BytesPerEntry() const { return mStride * sizeof(std::uint64_t); }

private:
    static constexpr std::uint64_t kUsedBit = 1ull << 63;
    static constexpr std::uint64_t kOnStackBit = 1ull << 62;

    struct Shard {
        std::vector<std::uint64_t> Words;
        std::size_t Capacity = 0; // a power of two, or 0
        std::size_t Size = 0;
        bool Tight = false; // could not grow: fills up to 7/8 before it refuses
    };

    std::size_t ShardOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> mShardShift); }
    std::size_t Probe(const Shard& shard, const PackedState& state, std::uint64_t hash) const;
    bool Matches(const Shard& shard, std::size_t slot, const PackedState& state) const;
    void Store(Shard& shard, std::size_t slot, const PackedState& state);
    bool Grow(Shard& shard);

    int mPlanes;
    std::size_t mStride;  // words per entry: the meta word, then the state's words
    MemoryBudget& mBudget;
    std::size_t mCapacity = 0;
    std::size_t mSize = 0;
    bool mFull = false;
    int mShardShift = 64; // the top bits of the hash pick the shard
    std::vector<Shard> mShards;
};

}  // namespace quorbel::solver
