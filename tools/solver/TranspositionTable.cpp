// Linear-probing storage of searched states, doubled on demand up to a byte cap.
#include "tools/solver/TranspositionTable.h"

#include <utility>

namespace quorbel::solver {

namespace {

// Keeps states in one flat array whose capacity is a power of two, so a hash is reduced to a slot
// by masking. Lookup and insertion share one probe, which stops at the state or at the first free
// slot. Nothing is ever removed, so probe chains stay unbroken.
constexpr std::size_t kInitialCapacity = 1u << 12;

}  // namespace

TranspositionTable::TranspositionTable(std::size_t maxBytes)
    : mMaxBytes(maxBytes) {
    // Halving keeps the power of two that Probe's mask needs, and stops at 16 slots even if those
    // exceed the cap.
    mCapacity = kInitialCapacity;
    while (mCapacity > 16 && mCapacity * sizeof(Slot) > mMaxBytes) mCapacity /= 2;
    mSlots.assign(mCapacity, Slot{});
}

// The loop ends because Insert leaves at least a quarter of the slots free.
std::size_t TranspositionTable::Probe(const PackedState& state) const {
    const std::size_t mask = mCapacity - 1;
    std::size_t index = static_cast<std::size_t>(state.Hash()) & mask;
    while (mSlots[index].Used && !(mSlots[index].State == state)) index = (index + 1) & mask;
    return index;
}

TranspositionTable::Entry* TranspositionTable::Find(const PackedState& state) {
    Slot& slot = mSlots[Probe(state)];
    return slot.Used ? &slot.Value : nullptr;
}

TranspositionTable::Entry* TranspositionTable::Insert(const PackedState& state, bool& inserted) {
    std::size_t index = Probe(state);
    if (mSlots[index].Used) {
        inserted = false;
        return &mSlots[index].Value;
    }
    // Keep the load under three quarters so probes stay short.
    if ((mSize + 1) * 4 > mCapacity * 3) {
        if (!Grow()) return nullptr;
        // Growing changed the mask and moved the entries, so the old index is stale.
        index = Probe(state);
    }
    Slot& slot = mSlots[index];
    slot.State = state;
    slot.Value = Entry{};
    slot.Used = true;
    ++mSize;
    inserted = true;
    return &slot.Value;
}

bool TranspositionTable::Grow() {
    if (mCapacity * 2 * sizeof(Slot) > mMaxBytes) return false;
    std::vector<Slot> old(mCapacity * 2);
    std::swap(old, mSlots);
    // Must precede the loop below, since Probe takes its mask from mCapacity.
    mCapacity *= 2;
    for (const Slot& slot : old) {
        if (slot.Used) mSlots[Probe(slot.State)] = slot;
    }
    return true;
}

}  // namespace quorbel::solver
