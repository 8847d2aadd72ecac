// A capped cache of proven "jumps still needed" bounds that makes room by dropping the cheapest entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/solver/PackedState.h"

namespace quorbel::solver {

// The bounded searches for fewer jumps only ever learn lower bounds, and a forgotten bound is
// merely searched again, so this table may drop entries instead of failing when it is full.
// Each state may sit in either of two buckets of a few slots; when both are full, the smallest
// bound there gives way, the one cheapest to find again. The table grows by doubling while old and new storage together stay
// within the byte cap, so small boards never pay for a large table.
class BoundTable {
public:
    static constexpr int kWays = 4;
    static constexpr std::uint16_t kUnreachable = 0xFFFF;  // no win can be reached from here

    BoundTable(int planes, std::size_t maxBytes);

    // The fewest jumps to a win from `state` are proven to be at least this; 0 when unknown.
    int Get(const PackedState& state) const;

    // Starts loading the bucket of `state`, so a Get soon after need not wait for memory.
    void Prefetch(const PackedState& state) const;

    // Remembers that `state` needs at least `needed` jumps (kUnreachable or more: never wins).
    // A smaller bound than the one known is ignored.
    void Put(const PackedState& state, int needed);

    std::size_t Size() const { return mSize; }
    // Bounds given up for room in a full bucket.
    std::size_t Dropped() const { return mDropped; }
    // At its cap and loaded so far that new bounds mostly push out old ones.
    bool Full() const { return !CanGrow() && mSize * 4 > mBuckets * kWays * 3; }
    std::size_t Bytes() const { return mWords.size() * sizeof(std::uint64_t); }
    std::size_t BytesPerEntry() const { return mStride * sizeof(std::uint64_t); }

private:
    static constexpr std::uint64_t kUsedBit = 1ull << 63;

    static std::size_t BucketIndex(std::uint64_t hash, int choice, std::size_t buckets);
    const std::uint64_t* Bucket(std::uint64_t hash, int choice) const;
    bool Matches(const std::uint64_t* slot, const PackedState& state) const;
    // Stores into the bucket of `state` in `words` (of `buckets` buckets); true when it took a new
    // slot. Counts a bound given up, the new one or the one it replaced, in `dropped`.
    bool Place(std::vector<std::uint64_t>& words, std::size_t buckets, const PackedState& state,
               std::uint16_t bound, std::size_t& dropped) const;
    bool CanGrow() const;
    void Grow();

    int mPlanes;
    std::size_t mStride;  // words per entry: the bound word, then the state's words
    std::size_t mMaxBytes;
    std::size_t mBuckets = 0;
    std::size_t mSize = 0;
    std::size_t mDropped = 0;
    std::vector<std::uint64_t> mWords;
};

}  // namespace quorbel::solver
