// Bucketed storage of proven bounds, doubled on demand within a byte cap, lossy once it is full.
#include "tools/solver/BoundTable.h"

#include <algorithm>
#include <utility>

namespace quorbel::solver {

namespace {

constexpr std::size_t kInitialBuckets = 1u << 10;

}  // namespace

BoundTable::BoundTable(int planes, std::size_t maxBytes)
    : mPlanes(planes), mStride(2 + static_cast<std::size_t>(planes)), mMaxBytes(maxBytes) {
    mBuckets = kInitialBuckets;
    while (mBuckets > 1 && mBuckets * kWays * BytesPerEntry() > mMaxBytes) mBuckets /= 2;
    mWords.assign(mBuckets * kWays * mStride, 0);
}

bool BoundTable::Matches(const std::uint64_t* slot, const PackedState& state) const {
    if ((slot[0] & kUsedBit) == 0 || slot[1] != state.Occupied) return false;
    for (int k = 0; k < mPlanes; ++k) {
        if (slot[2 + k] != state.Health[k]) return false;
    }
    return true;
}

std::size_t BoundTable::BucketIndex(std::uint64_t hash, int choice, std::size_t buckets) {
    // The state's hash is mixed once more, so that its low and high halves pick two buckets
    // independently of each other.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(choice == 0 ? hash : hash >> 32) & (buckets - 1);
}

const std::uint64_t* BoundTable::Bucket(std::uint64_t hash, int choice) const {
    return &mWords[BucketIndex(hash, choice, mBuckets) * kWays * mStride];
}

void BoundTable::Prefetch(const PackedState& state) const {
    const std::uint64_t hash = state.Hash();
    for (int choice = 0; choice < 2; ++choice) {
        const char* bucket = reinterpret_cast<const char*>(Bucket(hash, choice));
        __builtin_prefetch(bucket);
        if (kWays * BytesPerEntry() > 64) __builtin_prefetch(bucket + 64);
    }
}

int BoundTable::Get(const PackedState& state) const {
    const std::uint64_t hash = state.Hash();
    for (int choice = 0; choice < 2; ++choice) {
        const std::uint64_t* slot = Bucket(hash, choice);
        for (int way = 0; way < kWays; ++way, slot += mStride) {
            if (Matches(slot, state)) return static_cast<int>(slot[0] & 0xFFFFu);
        }
    }
    return 0;
}

bool BoundTable::Place(std::vector<std::uint64_t>& words, std::size_t buckets, const PackedState& state,
                       std::uint16_t bound, std::size_t& dropped) const {
    // Each state may sit in either of two buckets, so one crowded bucket seldom loses a bound.
    const std::uint64_t hash = state.Hash();
    std::uint64_t* empty = nullptr;
    int emptyCount = 0;
    std::uint64_t* weakest = nullptr;
    for (int choice = 0; choice < 2; ++choice) {
        std::uint64_t* slot = &words[BucketIndex(hash, choice, buckets) * kWays * mStride];
        std::uint64_t* bucketEmpty = nullptr;
        int bucketEmptyCount = 0;
        for (int way = 0; way < kWays; ++way, slot += mStride) {
            if (Matches(slot, state)) {
                slot[0] = kUsedBit | std::max<std::uint64_t>(slot[0] & 0xFFFFu, bound);
                return false;
            }
            if ((slot[0] & kUsedBit) == 0) {
                if (bucketEmpty == nullptr) bucketEmpty = slot;
                ++bucketEmptyCount;
            } else if (weakest == nullptr || (slot[0] & 0xFFFFu) < (weakest[0] & 0xFFFFu)) {
                weakest = slot;
            }
        }
        // The emptier bucket takes it, which keeps both from filling up.
        if (bucketEmptyCount > emptyCount) {
            empty = bucketEmpty;
            emptyCount = bucketEmptyCount;
        }
    }
    const bool fresh = empty != nullptr;
    std::uint64_t* victim = fresh ? empty : weakest;
    if (!fresh) {
        ++dropped;
        if ((victim[0] & 0xFFFFu) > bound) return false;  // the buckets hold only costlier bounds
    }
    victim[0] = kUsedBit | bound;
    victim[1] = state.Occupied;
    for (int k = 0; k < mPlanes; ++k) victim[2 + k] = state.Health[k];
    return fresh;
}

bool BoundTable::CanGrow() const {
    // While rehashing, the old and the new storage both exist: both count against the cap.
    return mBuckets * 3 * kWays * BytesPerEntry() <= mMaxBytes;
}

void BoundTable::Put(const PackedState& state, int needed) {
    const std::uint16_t bound = static_cast<std::uint16_t>(std::clamp(needed, 0, int{kUnreachable}));
    if (bound == 0) return;
    // Keep the load under three quarters while the cap allows; an overfull bucket drops a bound.
    if ((mSize + 1) * 4 > mBuckets * kWays * 3 && CanGrow()) Grow();
    if (Place(mWords, mBuckets, state, bound, mDropped)) ++mSize;
}

void BoundTable::Grow() {
    std::vector<std::uint64_t> old(mBuckets * 2 * kWays * mStride, 0);
    std::swap(old, mWords);
    const std::size_t oldSlots = mBuckets * kWays;
    mBuckets *= 2;
    mSize = 0;
    for (std::size_t s = 0; s < oldSlots; ++s) {
        const std::uint64_t* slot = &old[s * mStride];
        if ((slot[0] & kUsedBit) == 0) continue;
        PackedState state;
        state.Occupied = slot[1];
        for (int k = 0; k < mPlanes; ++k) state.Health[k] = slot[2 + k];
        if (Place(mWords, mBuckets, state, static_cast<std::uint16_t>(slot[0] & 0xFFFFu), mDropped)) ++mSize;
    }
}

}  // namespace quorbel::solver
