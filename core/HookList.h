// The listeners of one hook: its owner calls them all at a fixed point; each attacher adds its
// own and removes it with the token it got, also from inside a call.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tovrin::Core {

// Names one added listener of one hook. Tokens are never reused, so removing twice, or with a
// token of another hook, removes nothing. The default token names nothing.
class HookToken {
public:
    constexpr HookToken() noexcept = default;
    explicit operator bool() const noexcept { return mId != 0; }
    friend bool operator==(HookToken, HookToken) = default;

private:
    template <class...>
    friend class HookList;
    explicit constexpr HookToken(std::uint64_t id) noexcept : mId(id) {}
    // One counter for every hook, so no two tokens are ever equal.
    static HookToken Next() noexcept {
        static std::uint64_t sLastId = 0;
        return HookToken(++sLastId);
    }
    std::uint64_t mId = 0;
};

// Main thread only. Call walks the listeners present when it begins, in the order they were
// added. The list itself only changes between calls: a listener added during a call joins
// once the outermost call has ended (first heard at the next call); one removed during a call
// is skipped from then on and dropped after the outermost call. A listener may remove itself.
template <class... Args>
class HookList {
public:
    using Function = std::function<void(Args...)>;

    HookList() = default;
    // A hook belongs to one owner: listeners are not copied with it.
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    // Adds a listener and returns the token that removes it. An empty function is a
    // programming error.
    HookToken Add(Function rFunction) {
        if (!rFunction) throw std::invalid_argument("HookList::Add: the listener is empty");
        const HookToken token = HookToken::Next();
        auto& target = mDepth == 0 ? mEntries : mPending;
        target.push_back({token, std::make_shared<const Function>(std::move(rFunction))});
        return token;
    }

    // Removes the listener the token names; false when it names none of this hook's.
    bool Remove(HookToken rToken) {
        if (!rToken) return false;
        if (Erase(mPending, rToken)) return true;
        if (mDepth == 0) return Erase(mEntries, rToken);
        for (Entry& entry : mEntries) {
            if (entry.token == rToken && entry.function) {
                entry.function.reset(); // the running copy, if it is this one, stays alive
                mHasRemoved = true;
                return true;
            }
        }
        return false;
    }

    // Calls every listener with the values. A listener's exception ends the call and reaches
    // the caller; the list is still tidied.
    void Call(Args... args) {
        ++mDepth;
        struct Tidy {
            HookList& hook;
            ~Tidy() {
                if (--hook.mDepth == 0) hook.Settle();
            }
        } tidy{*this};
        const std::size_t count = mEntries.size(); // entries only grow after the outermost call
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: the listener may remove itself while it runs.
            const std::shared_ptr<const Function> function = mEntries[i].function;
            if (function) (*function)(args...);
        }
    }

    // Listeners that will hear the next call.
    std::size_t Count() const {
        const auto present = std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.function != nullptr; });
        return static_cast<std::size_t>(present) + mPending.size();
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        HookToken token;
        std::shared_ptr<const Function> function; // empty once removed during a call
    };

    static bool Erase(std::vector<Entry>& entries, HookToken token) {
        const auto it = std::find_if(entries.begin(), entries.end(), [token](const Entry& e) { return e.token == token && e.function; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }

    void Settle() {
        if (mHasRemoved) {
            std::erase_if(mEntries, [](const Entry& e) { return e.function == nullptr; });
            mHasRemoved = false;
        }
        for (Entry& entry : mPending) mEntries.push_back(std::move(entry));
        mPending.clear();
    }

    std::vector<Entry> mEntries;
    std::vector<Entry> mPending; // added during a call
    int mDepth = 0;
    bool mHasRemoved = false;
};

} // namespace Tovrin::Core
