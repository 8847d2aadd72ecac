// Linear-probing storage of searched states, doubled on demand within a byte cap.
// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <utility>

namespace quorbel::solver {

namespace {

constexpr std::size_t kInitialCapacity = 1u << 12;

}  // namespace

TranspositionTable::TranspositionTable(int planes, MemoryBudget& budget)
    : mPlanes(planes), mStride(2 + static_cast<std::size_t>(planes)), mBudget(budget) {
    mCapacity = kInitialCapacity;
    while (mCapacity > 16 && !mBudget.Take(mCapacity * BytesPerEntry())) mCapacity /= 2;
    if (mCapacity == 16 && !mBudget.Take(mCapacity * BytesPerEntry())) mCapacity = 0;
    mWords.assign(mCapacity * mStride, 0);
}

TranspositionTable::~TranspositionTable() { mBudget.Give(Bytes()); }

bool TranspositionTable::Matches(std::size_t slot, const PackedState& state) const {
    const std::uint64_t* words = &mWords[slot * mStride + 1];
    if (words[0] != state.Occupied) return false;
    for (int k = 0; k < mPlanes; ++k) {
        if (words[1 + k] != state.Health[k]) return false;
    }
    return true;
}

void TranspositionTable::Store(std::size_t slot, const PackedState& state) {
    std::uint64_t* words = &mWords[slot * mStride];
    words[0] = kUsedBit;
    words[1] = state.Occupied;
    for (int k = 0; k < mPlanes; ++k) words[2 + k] = state.Health[k];
}

PackedState TranspositionTable::Load(std::size_t slot) const {
    PackedState state;
    const std::uint64_t* words = &mWords[slot * mStride + 1];
    state.Occupied = words[0];
    for (int k = 0; k < mPlanes; ++k) state.Health[k] = words[1 + k];
    return state;
}

std::size_t TranspositionTable::Probe(const PackedState& state) const {
    if (mCapacity == 0) return 0;
    const std::size_t mask = mCapacity - 1;
    std::size_t slot = static_cast<std::size_t>(state.Hash()) & mask;
    while ((mWords[slot * mStride] & kUsedBit) != 0 && !Matches(slot, state)) slot = (slot + 1) & mask;
    return slot;
}

TranspositionTable::Entry TranspositionTable::Find(const PackedState& state) {
    if (mCapacity == 0) return Entry(nullptr);
    const std::size_t slot = Probe(state);
    std::uint64_t* meta = &mWords[slot * mStride];
    return Entry((*meta & kUsedBit) != 0 ? meta : nullptr);
}

TranspositionTable::Entry TranspositionTable::Insert(const PackedState& state, bool& inserted) {
    std::size_t slot = Probe(state);
    inserted = false;
    if (mCapacity == 0) return Entry(nullptr);
    if ((mWords[slot * mStride] & kUsedBit) != 0) {
        return Entry(&mWords[slot * mStride]);
    }
    // Keep the load under three quarters so probes stay short.
    if ((mSize + 1) * 4 > mCapacity * 3) {
        if (!Grow()) return Entry(nullptr);
        slot = Probe(state);
    }
    Store(slot, state);
    ++mSize;
    inserted = true;
    return Entry(&mWords[slot * mStride]);
}

bool TranspositionTable::Grow() {
    // While rehashing, the old and the new storage both exist: both count against the cap.
    if (!mBudget.Take(mCapacity * 2 * BytesPerEntry())) return false;
    std::vector<std::uint64_t> old(mCapacity * 2 * mStride, 0);
    std::swap(old, mWords);
    const std::size_t oldCapacity = mCapacity;
    mCapacity *= 2;
    for (std::size_t slot = 0; slot < oldCapacity; ++slot) {
        const std::uint64_t meta = old[slot * mStride];
        if ((meta & kUsedBit) == 0) continue;
        PackedState state;
        state.Occupied = old[slot * mStride + 1];
        for (int k = 0; k < mPlanes; ++k) state.Health[k] = old[slot * mStride + 2 + k];
        const std::size_t target = Probe(state);
        for (std::size_t w = 0; w < mStride; ++w) mWords[target * mStride + w] = old[slot * mStride + w];
    }
    mBudget.Give(old.size() * sizeof(std::uint64_t));
    return true;
}

}  // namespace quorbel::solver
