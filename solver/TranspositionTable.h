// A capped open-addressing table of searched states with what the search learned about them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "solver/MemoryBudget.h"
#include "solver/PackedState.h"

namespace quorbel::solver {

// Each entry keeps the whole state, so a lookup never confuses two states, packed tightly: the
// occupied free cells, then each piece's health in cell order, in as few words as the board
// needs (a board's pieces never grow in number, so its start fixes the room). The entry's own
// fields take the low 32 bits of its first word: a crowded 8 x 8 board of 52 free cells and 22
// pieces of health 1-3 takes two words, where the meta word and one word per bit plane took four.
// The table is split into up to 256 shards by the top bits of the hash, and each
// shard doubles on its own while the budget pays for its new storage next to its old one: a
// step is a small part of the whole, so the table fills the cap to within a few per cent
// instead of stopping where one doubling of everything no longer fits. A shard that cannot
// grow fills up further, then refuses new states; the caller decides what that means, or asks
// Replace to use the table as a cache.
class TranspositionTable {
public:
    static constexpr std::uint16_t kUnreachable = 0xFFFF;  // no win can be reached from here
    static constexpr int kMaxShardBits = 8;
    // The largest visit number an entry holds.
    static constexpr std::uint32_t kMaxIndex = (1u << 30) - 1;

    // What the search keeps about one state, in the low 32 bits of its entry's first word:
    // whether the slot is used, whether the state is on the solvability search's stack, and one
    // field that holds its visit number while it is on the stack and its bound once it is off.
    class Entry {
    public:
        explicit Entry(std::uint64_t* word) : mWord(word) {}

        // Visit number during the solvability search, while the state is on its stack.
        std::uint32_t Index() const { return static_cast<std::uint32_t>(*mWord & kFieldMask); }
        void SetIndex(std::uint32_t index) { *mWord = (*mWord & ~kFieldMask) | (index & kFieldMask); }
        // The fewest jumps to a win are at least this many (nothing is known of a state on the
        // stack: 0). Setting it takes the state off the stack.
        std::uint16_t LowerBound() const { return OnStack() ? 0 : static_cast<std::uint16_t>(*mWord & kFieldMask); }
        void SetLowerBound(std::uint16_t bound) { *mWord = (*mWord & ~(kFieldMask | kOnStackBit)) | bound; }
        // In a group of mutually reachable states still being explored.
        bool OnStack() const { return (*mWord & kOnStackBit) != 0; }
        void SetOnStack(bool on) { *mWord = on ? (*mWord | kOnStackBit) : (*mWord & ~kOnStackBit); }

        explicit operator bool() const { return mWord != nullptr; }

    private:
        std::uint64_t* mWord;
    };

    // For states of at most `freeCells` cells, `planes` health planes and `maxPieces` pieces.
    // A state of more pieces is never stored: Find misses it and Insert refuses it.
    TranspositionTable(int freeCells, int planes, int maxPieces, MemoryBudget& budget);
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // The entry of `state`; empty when it is not stored.
    Entry Find(const PackedState& state);
    // Asks the memory for the slot where a lookup of `state` starts, ahead of the lookup.
    void Prefetch(const PackedState& state) const {
        const std::uint64_t hash = HashOf(state);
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
    static constexpr std::uint64_t kUsedBit = 1ull << 31;
    static constexpr std::uint64_t kOnStackBit = 1ull << 30;
    static constexpr std::uint64_t kFieldMask = kMaxIndex;
    static constexpr int kMetaBits = 32;
    static constexpr int kMaxWords = 1 + (kMetaBits + 64 + PackedState::kMaxPlanes * 64) / 64;
    using Key = std::uint64_t[kMaxWords];

    struct FreeWords {
        void operator()(std::uint64_t* words) const { std::free(words); }
    };
    using Storage = std::unique_ptr<std::uint64_t[], FreeWords>;
    // `count` zeroed words, on large pages where the system offers them: the lookups land
    // anywhere in the table, and on small pages nearly every one also missed the processor's
    // cache of pages. Empty when there is no memory.
    static Storage NewWords(std::size_t count);

    struct Shard {
        Storage Words;
        std::size_t Capacity = 0; // a power of two, or 0
        std::size_t Size = 0;
        bool Tight = false; // could not grow: fills up to 7/8 before it refuses
    };

    // The hash of what an entry keeps of `state`: healths on empty cells and unused planes
    // do not count, so a state read back from its entry hashes the same.
    std::uint64_t HashOf(PackedState state) const {
        for (int k = 0; k < PackedState::kMaxPlanes; ++k) state.Health[k] &= k < mPlanes ? state.Occupied : 0;
        return state.Hash();
    }
    std::size_t ShardOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> mShardShift); }
    // The packed words of `state`, its meta bits clear; false when it has too many pieces.
    bool Pack(const PackedState& state, Key& key) const;
    PackedState Unpack(const std::uint64_t* words) const;
    std::size_t Probe(const Shard& shard, const Key& key, std::uint64_t hash) const;
    bool Matches(const Shard& shard, std::size_t slot, const Key& key) const;
    void Store(Shard& shard, std::size_t slot, const Key& key);
    bool Grow(Shard& shard);

    int mFreeCells;
    int mPlanes;
    int mMaxPieces;
    std::size_t mStride; // words per entry: the meta bits, the occupied cells, the healths
    MemoryBudget& mBudget;
    std::size_t mCapacity = 0;
    std::size_t mSize = 0;
    bool mFull = false;
    int mShardShift = 64; // the top bits of the hash pick the shard
    std::vector<Shard> mShards;
};

}  // namespace quorbel::solver
