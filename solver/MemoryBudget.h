// The memory one solver run may use, shared by its table, beams, stacks and recorded paths.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quorbel::solver {

// Every large structure of a run takes its bytes from the budget before it allocates them and
// gives them back when it frees them, so the sum over the whole run stays within the cap.
// The budget may start with bytes already taken: the process's own size before the run.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t limit, std::size_t alreadyUsed = 0)
        : mLimit(limit), mUsed(alreadyUsed), mPeak(alreadyUsed) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Takes `bytes` when they fit under the cap; false, taking nothing, when they do not.
    bool Take(std::size_t bytes) {
        if (bytes > mLimit || mUsed > mLimit - bytes) return false;
        mUsed += bytes;
        mPeak = std::max(mPeak, mUsed);
        return true;
    }
    void Give(std::size_t bytes) { mUsed -= std::min(bytes, mUsed); }

    std::size_t Limit() const { return mLimit; }
    std::size_t Used() const { return mUsed; }
    std::size_t Peak() const { return mPeak; }

    // Makes room in `items` for `count` elements, doubling its capacity as push_back would, or
    // near the cap taking all the room left, so that growing one element at a time moves the
    // items only a few times more. While it moves, the old storage and the new one both exist,
    // so both are charged until the old one is freed. False, with `items` unchanged, when the
    // budget cannot pay. The caller gives back items.capacity() * sizeof(T) when it frees it.
    template <typename T>
    bool Reserve(std::vector<T>& items, std::size_t count) {
        if (count <= items.capacity()) return true;
        const std::size_t old = items.capacity() * sizeof(T);
        const std::size_t room = mUsed < mLimit ? (mLimit - mUsed) / sizeof(T) : 0;
        const std::size_t capacity = std::min(std::max(count, 2 * items.capacity()), room);
        if (capacity < count || !Take(capacity * sizeof(T))) return false;
        items.reserve(capacity);
        Give(old);
        return true;
    }

private:
    std::size_t mLimit;
    std::size_t mUsed;
    std::size_t mPeak;
};

// A vector whose storage is charged to a budget for as long as it lives.
template <typename T>
class BudgetedVector {
public:
    explicit BudgetedVector(MemoryBudget& budget) : mBudget(budget) {}
    BudgetedVector(const BudgetedVector&) = delete;
    BudgetedVector& operator=(const BudgetedVector&) = delete;
    ~BudgetedVector() { mBudget.Give(mItems.capacity() * sizeof(T)); }

    // False when the budget cannot pay for the room; the vector is then unchanged.
    bool Reserve(std::size_t count) { return mBudget.Reserve(mItems, count); }
    bool Push(const T& item) {
        if (!Reserve(mItems.size() + 1)) return false;
        mItems.push_back(item);
        return true;
    }
    bool Resize(std::size_t count) {
        if (!Reserve(count)) return false;
        mItems.resize(count);
        return true;
    }
    // Frees the storage and gives its bytes back.
    void Release() {
        mBudget.Give(mItems.capacity() * sizeof(T));
        std::vector<T>().swap(mItems);
    }

    std::vector<T>& Items() { return mItems; }
    const std::vector<T>& Items() const { return mItems; }

private:
    MemoryBudget& mBudget;
    std::vector<T> mItems;
};

} // namespace quorbel::solver
