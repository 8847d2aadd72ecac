// Sharded linear-probing storage of searched states, each shard doubled on demand within a byte cap.
// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#if defined(MADV_HUGEPAGE)
#define QUORBEL_LARGE_PAGES
#endif
#endif

namespace quorbel::solver {

namespace {

// Slots per shard at the start.
constexpr std::size_t kInitialShardCapacity = 16;
constexpr std::size_t kShardBytesAtLeast = std::size_t{4} << 20;
// Slots a replacement looks at from where a lookup starts.
constexpr std::size_t kReplaceWindow = 8;

// Appends the low `count` bits of `value` (count at most 64) to the words at bit `offset`.
void Put(std::uint64_t* words, int& offset, std::uint64_t value, int count) {
    if (count == 0) return;
    const int shift = offset % 64;
    words[offset / 64] |= value << shift;
    if (shift + count > 64) words[offset / 64 + 1] |= value >> (64 - shift);
    offset += count;
}

// Reads `count` bits (at most 64) from bit `offset` on, and moves past them.
std::uint64_t Take(const std::uint64_t* words, int& offset, int count) {
    if (count == 0) return 0;
    const int shift = offset % 64;
    std::uint64_t value = words[offset / 64] >> shift;
    if (shift + count > 64) value |= words[offset / 64 + 1] << (64 - shift);
    offset += count;
    return count == 64 ? value : value & ((std::uint64_t{1} << count) - 1);
}

#if defined(QUORBEL_LARGE_PAGES)
// Large pages are asked for storage of at least this much.
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;
#endif

}  // namespace

TranspositionTable::Storage TranspositionTable::NewWords(std::size_t count) {
#if defined(QUORBEL_LARGE_PAGES)
    const std::size_t bytes = count * sizeof(std::uint64_t);
    if (bytes >= kLargePageBytes) {
        void* words = nullptr;
        if (posix_memalign(&words, kLargePageBytes, bytes) != 0) return Storage();
        // Only advice, for the whole large pages in it (a partly used one would hold memory
        // the budget never paid for): where the system has none, small pages serve as before.
        madvise(words, bytes & ~(kLargePageBytes - 1), MADV_HUGEPAGE);
        std::memset(words, 0, bytes);
        return Storage(static_cast<std::uint64_t*>(words));
    }
#endif
    return Storage(static_cast<std::uint64_t*>(std::calloc(count, sizeof(std::uint64_t))));
}

TranspositionTable::TranspositionTable(int freeCells, int planes, int maxPieces, MemoryBudget& budget)
    : mFreeCells(freeCells), mPlanes(planes), mMaxPieces(maxPieces),
      mStride(static_cast<std::size_t>(kMetaBits + freeCells + planes * maxPieces + 63) / 64), mBudget(budget) {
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
        shard.Words = NewWords(std::max<std::size_t>(perShard * mStride, 1));
        if (!shard.Words) throw std::bad_alloc();
    }
    mCapacity = perShard * mShards.size();
}

TranspositionTable::~TranspositionTable() { mBudget.Give(Bytes()); }

bool TranspositionTable::Pack(const PackedState& state, Key& key) const {
    for (std::size_t w = 0; w < mStride; ++w) key[w] = 0;
    int offset = kMetaBits;
    Put(key, offset, state.Occupied, mFreeCells);
    if (mPlanes == 0) return std::popcount(state.Occupied) <= mMaxPieces;
    // Each piece's health - 1 in cell order, a few pieces gathered per write.
    std::uint64_t gathered = 0;
    int bits = 0;
    int pieces = 0;
    for (std::uint64_t rest = state.Occupied; rest != 0; rest &= rest - 1) {
        if (++pieces > mMaxPieces) return false;
        const int cell = std::countr_zero(rest);
        std::uint64_t value = 0;
        for (int k = 0; k < mPlanes; ++k) value |= ((state.Health[k] >> cell) & 1u) << k;
        gathered |= value << bits;
        bits += mPlanes;
        if (bits + mPlanes > 64) {
            Put(key, offset, gathered, bits);
            gathered = 0;
            bits = 0;
        }
    }
    Put(key, offset, gathered, bits);
    return true;
}

PackedState TranspositionTable::Unpack(const std::uint64_t* words) const {
    PackedState state;
    int offset = kMetaBits;
    state.Occupied = Take(words, offset, mFreeCells);
    for (std::uint64_t pieces = state.Occupied; mPlanes > 0 && pieces != 0; pieces &= pieces - 1) {
        const int cell = std::countr_zero(pieces);
        const std::uint64_t value = Take(words, offset, mPlanes);
        for (int k = 0; k < mPlanes; ++k) state.Health[k] |= ((value >> k) & 1u) << cell;
    }
    return state;
}

bool TranspositionTable::Matches(const Shard& shard, std::size_t slot, const Key& key) const {
    const std::uint64_t* words = &shard.Words[slot * mStride];
    if ((words[0] ^ key[0]) >> kMetaBits != 0) return false;
    for (std::size_t w = 1; w < mStride; ++w) {
        if (words[w] != key[w]) return false;
    }
    return true;
}

void TranspositionTable::Store(Shard& shard, std::size_t slot, const Key& key) {
    std::uint64_t* words = &shard.Words[slot * mStride];
    words[0] = key[0] | kUsedBit;
    for (std::size_t w = 1; w < mStride; ++w) words[w] = key[w];
}

std::size_t TranspositionTable::Probe(const Shard& shard, const Key& key, std::uint64_t hash) const {
    const std::size_t mask = shard.Capacity - 1;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    while ((shard.Words[slot * mStride] & kUsedBit) != 0 && !Matches(shard, slot, key)) slot = (slot + 1) & mask;
    return slot;
}

TranspositionTable::Entry TranspositionTable::Find(const PackedState& state) {
    const std::uint64_t hash = HashOf(state);
    Shard& shard = mShards[ShardOf(hash)];
    Key key;
    if (shard.Capacity == 0 || !Pack(state, key)) return Entry(nullptr);
    std::uint64_t* meta = &shard.Words[Probe(shard, key, hash) * mStride];
    return Entry((*meta & kUsedBit) != 0 ? meta : nullptr);
}

TranspositionTable::Entry TranspositionTable::Insert(const PackedState& state, bool& inserted) {
    inserted = false;
    const std::uint64_t hash = HashOf(state);
    Shard& shard = mShards[ShardOf(hash)];
    Key key;
    if (shard.Capacity == 0 || !Pack(state, key)) return Entry(nullptr);
    std::size_t slot = Probe(shard, key, hash);
    if ((shard.Words[slot * mStride] & kUsedBit) != 0) return Entry(&shard.Words[slot * mStride]);
    // Keep the load under three quarters so probes stay short; a shard that cannot grow goes
    // on to seven eighths (probes a few times longer) before it refuses.
    if (!shard.Tight && (shard.Size + 1) * 4 > shard.Capacity * 3) {
        if (Grow(shard)) {
            slot = Probe(shard, key, hash);
        } else {
            shard.Tight = true;
        }
    }
    if (shard.Tight && (shard.Size + 1) * 8 > shard.Capacity * 7) {
        mFull = true;
        return Entry(nullptr);
    }
    Store(shard, slot, key);
    ++shard.Size;
    ++mSize;
    inserted = true;
    return Entry(&shard.Words[slot * mStride]);
}

TranspositionTable::Entry TranspositionTable::Replace(const PackedState& state, bool& inserted) {
    if (const Entry entry = Insert(state, inserted)) return entry;
    const std::uint64_t hash = HashOf(state);
    Shard& shard = mShards[ShardOf(hash)];
    Key key;
    if (shard.Capacity == 0 || !Pack(state, key)) return Entry(nullptr);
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
    Store(shard, victim, key);
    inserted = true;
    return Entry(&shard.Words[victim * mStride]);
}

bool TranspositionTable::Grow(Shard& shard) {
    // While rehashing, the shard's old and new storage both exist: both count against the cap.
    const std::size_t newCapacity = shard.Capacity * 2;
    if (!mBudget.Take(newCapacity * BytesPerEntry())) return false;
    Storage old = NewWords(newCapacity * mStride);
    if (!old) {
        mBudget.Give(newCapacity * BytesPerEntry());
        return false;
    }
    std::swap(old, shard.Words);
    const std::size_t oldCapacity = shard.Capacity;
    shard.Capacity = newCapacity;
    for (std::size_t slot = 0; slot < oldCapacity; ++slot) {
        const std::uint64_t* from = &old[slot * mStride];
        if ((from[0] & kUsedBit) == 0) continue;
        Key key;
        for (std::size_t w = 0; w < mStride; ++w) key[w] = from[w];
        key[0] &= ~((std::uint64_t{1} << kMetaBits) - 1);
        const std::size_t target = Probe(shard, key, HashOf(Unpack(from)));
        for (std::size_t w = 0; w < mStride; ++w) shard.Words[target * mStride + w] = from[w];
    }
    mBudget.Give(oldCapacity * BytesPerEntry());
    mCapacity += oldCapacity;
    return true;
}

}  // namespace quorbel::solver
