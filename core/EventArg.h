// The argument list of one event: up to eight values, read by position with Get<T>.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/EventValue.h"
#include "core/IObjectUnit.h"

namespace Tovrin::Core {

class EventArg final : public IObjectUnit {
public:
    static constexpr std::size_t kMaxArgs = 8;

    // The value at nIndex as a T (see EventValue::Get for the type rules). An index outside
    // the list throws std::out_of_range; a type the value does not hold throws EventArgCastError.
    template <class T>
    T Get(int nIndex) const {
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= mCount) {
            ThrowOutOfRange(nIndex);
        }
        return mArgs[static_cast<std::size_t>(nIndex)].template Get<T>(nIndex);
    }

    // Empties the list, then appends the arguments in order. Values are held inline, so
    // refilling a reused list does not allocate (except for long strings).
    template <class... A>
        requires(sizeof...(A) >= 1 && sizeof...(A) <= kMaxArgs)
    void SetParams(A&&... rArgs) {
        const std::size_t previous = mCount;
        mCount = 0;
        (mArgs[mCount++].Set(std::forward<A>(rArgs)), ...);
        ResetFrom(mCount, previous);
    }

    // Empties the list.
    void Clear() noexcept {
        ResetFrom(0, mCount);
        mCount = 0;
    }

    std::size_t Count() const noexcept { return mCount; }

    bool IsUsed() const override { return mIsUsed; }
    void SetIsUsed(bool bIsUsed) override { mIsUsed = bIsUsed; }

private:
    // Drops the values in [first, end) so the list keeps no stale pointers or strings.
    void ResetFrom(std::size_t first, std::size_t end) noexcept {
        for (std::size_t i = first; i < end; ++i) {
            mArgs[i].Reset();
        }
    }
    [[noreturn]] void ThrowOutOfRange(int nIndex) const;

    std::array<EventValue, kMaxArgs> mArgs;
    std::size_t mCount = 0;
    bool mIsUsed = false;
};

} // namespace Tovrin::Core
