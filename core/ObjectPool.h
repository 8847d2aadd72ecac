// A pool of reusable units: hands out freed units again before making new ones.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "core/IObjectUnit.h"

namespace Tovrin::Core {

// A unit is in the use list exactly while its IsUsed() is true, and then not on the free stack.
// The pool owns every unit it makes and keeps it alive as long as the pool lives, also after
// ClearAll() has stopped tracking it, so a reference someone kept never dangles. Not
// thread-safe: main thread only.
template <class T>
    requires std::derived_from<T, IObjectUnit> && std::default_initializable<T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool() = default;
    // Makes nCount units in advance, not in use, ready on the free stack.
    explicit ObjectPool(int nCount) {
        for (int i = 0; i < nCount; ++i) {
            mFreeStack.push_back(&Create());
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) = default;
    ObjectPool& operator=(ObjectPool&&) = default;
    ~ObjectPool() = default;

    // Either action may be empty.
    void RegisterCallback(Action rAllocateAction, Action rFreeAction) {
        mAllocateAction = std::move(rAllocateAction);
        mFreeAction = std::move(rFreeAction);
    }

    // The most recently freed unit, else a new one; marked in use and appended to the use list,
    // then handed to the allocate action.
    T& Allocate() {
        T* unit;
        if (!mFreeStack.empty()) {
            unit = mFreeStack.back();
            mFreeStack.pop_back();
        } else {
            unit = &Create();
        }
        unit->SetIsUsed(true);
        mUseList.push_back(unit);
        if (mAllocateAction) {
            mAllocateAction(*unit);
        }
        return *unit;
    }

    // Takes back a unit this pool has handed out. A unit not in use (freed already, or dropped
    // by ClearAll) or not handed out by this pool is left alone. The free action is not called.
    void Free(T& rObjectUnit) {
        if (!rObjectUnit.IsUsed()) {
            return;
        }
        // The unit freed is nearly always the last handed out: search from the back.
        const auto found = std::find(mUseList.rbegin(), mUseList.rend(), &rObjectUnit);
        if (found == mUseList.rend()) {
            return;
        }
        mUseList.erase(std::next(found).base());
        rObjectUnit.SetIsUsed(false);
        mFreeStack.push_back(&rObjectUnit);
    }

    // Takes back every unit in use, in the order they were handed out, calling the free action.
    void ResetFrame() {
        for (T* unit : mUseList) {
            if (mFreeAction) {
                mFreeAction(*unit);
            }
            unit->SetIsUsed(false);
            mFreeStack.push_back(unit);
        }
        mUseList.clear();
    }

    // Marks every unit in use as free (calling the free action) and stops tracking all units:
    // the next Allocate makes a new one.
    void ClearAll() {
        for (T* unit : mUseList) {
            if (mFreeAction) {
                mFreeAction(*unit);
            }
            unit->SetIsUsed(false);
        }
        mUseList.clear();
        mFreeStack.clear();
    }

    // Units handed out, in the order they were handed out.
    const std::vector<T*>& UseList() const { return mUseList; }
    // Units ready to be handed out again; the last is handed out first.
    const std::vector<T*>& FreeStack() const { return mFreeStack; }

private:
    T& Create() { return *mUnits.emplace_back(std::make_unique<T>()); }

    std::vector<std::unique_ptr<T>> mUnits;  // every unit made, for the pool's lifetime
    std::vector<T*> mUseList;
    std::vector<T*> mFreeStack;
    Action mAllocateAction;
    Action mFreeAction;
};

} // namespace Tovrin::Core
