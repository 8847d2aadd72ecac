// A bus listener: an owner object and one of its handler methods (or a free function),
// stored by value in a few words, compared by owner and handler, called without allocating.
// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>

namespace Tovrin::Core {

class EventArg;

// Listener(this, &LevelRunManager::NodePressDown_OnHandler) made twice compares equal, so the
// same expression binds and unbinds. A default-constructed listener is absent: it can be bound
// and is skipped at dispatch.
class Listener {
public:
    constexpr Listener() noexcept = default;

    // A handler of Owner or of one of its bases, taking the argument list.
    template <class Owner, class Class>
        requires std::derived_from<Owner, Class>
    Listener(Owner* rOwner, void (Class::*rHandler)(const EventArg&)) noexcept {
        Store(static_cast<Class*>(rOwner), rHandler);
    }
    template <class Owner, class Class>
        requires std::derived_from<Owner, Class>
    Listener(const Owner* rOwner, void (Class::*rHandler)(const EventArg&) const) noexcept {
        Store(const_cast<Class*>(static_cast<const Class*>(rOwner)), rHandler);
    }
    // A free function (or a lambda without captures, converted with unary +).
    explicit Listener(void (*rHandler)(const EventArg&)) noexcept { Store(nullptr, rHandler); }

    void operator()(const EventArg& rEventArg) const { mOps->invoke(*this, rEventArg); }

    explicit operator bool() const noexcept { return mOps != nullptr; }
    const void* Owner() const noexcept { return mOwner; }

    friend bool operator==(const Listener& a, const Listener& b) noexcept {
        return a.mOps == b.mOps && a.mOwner == b.mOwner && (a.mOps == nullptr || a.mOps->equal(a, b));
    }

private:
    // Room for a member function pointer (two words on the Itanium ABI).
    static constexpr std::size_t kHandlerSize = 2 * sizeof(void*);

    struct Ops {
        void (*invoke)(const Listener&, const EventArg&);
        bool (*equal)(const Listener&, const Listener&) noexcept;
    };

    template <class Handler>
    static Handler Load(const Listener& rListener) noexcept {
        Handler handler;
        std::memcpy(&handler, rListener.mHandler, sizeof(Handler));
        return handler;
    }

    // A free function; member functions below.
    template <class Handler>
    struct HandlerOps {
        static void Invoke(const Listener& l, const EventArg& a) { Load<Handler>(l)(a); }
    };
    // Calling a member function pointer compiles a branch for virtual functions that reads the
    // owner's vtable pointer. For an owner class without virtual functions that branch is never
    // taken, but once g++ inlines the call at -O2 it warns about the read (the object may be
    // smaller than a pointer). Those two warnings are silenced for the calls alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <class Class>
    struct HandlerOps<void (Class::*)(const EventArg&)> {
        static void Invoke(const Listener& l, const EventArg& a) {
            (static_cast<Class*>(l.mOwner)->*Load<void (Class::*)(const EventArg&)>(l))(a);
        }
    };
    template <class Class>
    struct HandlerOps<void (Class::*)(const EventArg&) const> {
        static void Invoke(const Listener& l, const EventArg& a) {
            (static_cast<const Class*>(l.mOwner)->*Load<void (Class::*)(const EventArg&) const>(l))(a);
        }
    };
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    template <class Handler>
    static bool Equal(const Listener& a, const Listener& b) noexcept {
        return Load<Handler>(a) == Load<Handler>(b);
    }

    // One table per handler type; its address tells handler types apart.
    template <class Handler>
    static constexpr Ops kOps{&HandlerOps<Handler>::Invoke, &Equal<Handler>};

    template <class Handler>
    void Store(void* rOwner, Handler rHandler) noexcept {
        static_assert(sizeof(Handler) <= kHandlerSize, "this handler does not fit a Listener");
        if (rHandler == nullptr) {
            return;  // a null handler makes an absent listener
        }
        mOps = &kOps<Handler>;
        mOwner = rOwner;
        std::memcpy(mHandler, &rHandler, sizeof(Handler));
    }

    const Ops* mOps = nullptr;
    void* mOwner = nullptr;
    alignas(void*) unsigned char mHandler[kHandlerSize] = {};
};

} // namespace Tovrin::Core
