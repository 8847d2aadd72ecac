// Sharded linear-probing storage of searched states, each shard doubled on demand within a byte cap.
// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <utility>

namespace quorbel::solver {

namespace {

// Slots per shard at the start.
constexpr std::size_t kInitialShardCapacity = 16;
constexpr std::size_t kShardBytesAtLeast = std::size_t{4} << 20;
// Slots a replacement looks at from where a lookup starts.
constexpr std::size_t kReplaceWindow = 8;

}  // namespace

TranspositionTable::TranspositionTable(int planes, MemoryBudget& budget)
    : mPlanes(planes), mStride(2 + static_cast<std::size_t>(planes)), mBudget(budget) {
    // A shard may grow to a few MiB under the cap, no smaller: storage that small comes from the
    // heap, where freed steps leave holes the process still holds. Above that, fewer shards.
    const std::size_t room = budget.Limit() > budget.Used() ? budget.Limit() - budget.Used() : 0;
    int bits = 4;
    while (bits < kMaxShardBits && room / (std::size_t{1} << (bits + 1)) >= kShardBytesAtLeast) ++bits;
    mShardShift = 64 - bits;
    mShards.resize(std::size_t{1} << bits);
    std::size_t perShard = kInitialShardCapacity;
    while (perShard > 0 && !mBudget.Take(perShard * mShards.size() * BytesPerEntry())) perShard /= 2;
    for (Shard& shard : mShards) {
        shard.Capacity = perShard;
        shard.Words.assign(perShard * mStride, 0);
    }
    mCapacity = perShard * mShards.size();
}

TranspositionTable::~TranspositionTable() { mBudget.Give(Bytes()); }

bool TranspositionTable::Matches(const Shard& shard, std::size_t slot, const PackedState& state) const {
    const std::uint64_t* words = &shard.Words[slot * mStride + 1];
    if (words[0] != state.Occupied) return false;
    for (int k = 0; k < mPlanes; ++k) {
        if (words[1 + k] != state.Health[k]) return false;
    }
    return true;
}

void TranspositionTable::Store(Shard& shard, std::size_t slot, const PackedState& state) {
    std::uint64_t* words = &shard.Words[slot * mStride];
    words[0] = kUsedBit;
    words[1] = state.Occupied;
    for (int k = 0; k < mPlanes; ++k) words[2 + k] = state.Health[k];
}

std::size_t TranspositionTable::Probe(const Shard& shard, const PackedState& state, std::uint64_t hash) const {
    const std::size_t mask = shard.Capacity - 1;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    while ((shard.Words[slot * mStride] & kUsedBit) != 0 && !Matches(shard, slot, state)) slot = (slot + 1) & mask;
    return slot;
}

TranspositionTable::Entry TranspositionTable::Find(const PackedState& state) {
    const std::uint64_t hash = state.Hash();
    Shard& shard = mShards[ShardOf(hash)];
    if (shard.Capacity == 0) return Entry(nullptr);
    std::uint64_t* meta = &shard.Words[Probe(shard, state, hash) * mStride];
    return Entry((*meta & kUsedBit) != 0 ? meta : nullptr);
}

TranspositionTable::Entry TranspositionTable::Insert(const PackedState& state, bool& inserted) {
    inserted = false;
    const std::uint64_t hash = state.Hash();
    Shard& shard = mShards[ShardOf(hash)];
    if (shard.Capacity == 0) return Entry(nullptr);
    std::size_t slot = Probe(shard, state, hash);
    if ((shard.Words[slot * mStride] & kUsedBit) != 0) return Entry(&shard.Words[slot * mStride]);
    // Keep the load under three quarters so probes stay short; a shard that cannot grow goes
    // on to seven eighths (probes a few times longer) before it refuses.
    if (!shard.Tight && (shard.Size + 1) * 4 > shard.Capacity * 3) {
        if (Grow(shard)) {
            slot = Probe(shard, state, hash);
        } else {
            shard.Tight = true;
        }
    }
    if (shard.Tight && (shard.Size + 1) * 8 > shard.Capacity * 7) {
        mFull = true;
        return Entry(nullptr);
    }
    Store(shard, slot, state);
    ++shard.Size;
    ++mSize;
    inserted = true;
    return Entry(&shard.Words[slot * mStride]);
}

TranspositionTable::Entry TranspositionTable::Replace(const PackedState& state, bool& inserted) {
    if (const Entry entry = Insert(state, inserted)) return entry;
    const std::uint64_t hash = state.Hash();
    Shard& shard = mShards[ShardOf(hash)];
    if (shard.Capacity == 0) return Entry(nullptr);
    // Overwriting a used slot keeps every probe chain through it unbroken. The lookup of
    // `state` walks used slots from where it starts up to the first free one, so the victim is
    // taken among those; when it starts on a free slot there is nothing to give way.
    const std::size_t mask = shard.Capacity - 1;
    const std::size_t home = static_cast<std::size_t>(hash) & mask;
    std::size_t victim = shard.Capacity;
    std::uint16_t least = kUnreachable;
    for (std::size_t i = 0; i < kReplaceWindow && i < shard.Capacity; ++i) {
        const std::size_t slot = (home + i) & mask;
        if ((shard.Words[slot * mStride] & kUsedBit) == 0) break;
        const std::uint16_t bound = Entry(&shard.Words[slot * mStride]).LowerBound();
        if (victim == shard.Capacity || bound < least) {
            victim = slot;
            least = bound;
        }
    }
    if (victim == shard.Capacity) return Entry(nullptr);
    Store(shard, victim, state);
    inserted = true;
    return Entry(&shard.Words[victim * mStride]);
}

bool TranspositionTable::Grow(Shard& shard) {
    // While rehashing, the shard's old and new storage both exist: both count against the cap.
    const std::size_t newCapacity = shard.Capacity * 2;
    if (!mBudget.Take(newCapacity * BytesPerEntry())) return false;
    std::vector<std::uint64_t> old(newCapacity * mStride, 0);
    std::swap(old, shard.Words);
    const std::size_t oldCapacity = shard.Capacity;
    shard.Capacity = newCapacity;
    for (std::size_t slot = 0; slot < oldCapacity; ++slot) {
        const std::uint64_t* from = &old[slot * mStride];
        if ((from[0] & kUsedBit) == 0) continue;
        PackedState state;
        state.Occupied = from[1];
        for (int k = 0; k < mPlanes; ++k) state.Health[k] = from[2 + k];
        const std::size_t target = Probe(shard, state, state.Hash());
        for (std::size_t w = 0; w < mStride; ++w) shard.Words[target * mStride + w] = from[w];
    }
    mBudget.Give(oldCapacity * BytesPerEntry());
    mCapacity += oldCapacity;
    return true;
}

}  // namespace quorbel::solver
