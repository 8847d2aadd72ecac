// The process-wide event bus: numbered events delivered to the listeners bound to the number,
// with a pooled argument list.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/EventArg.h"
#include "core/Listener.h"
#include "core/ObjectPool.h"
#include "core/Singleton.h"

namespace Tovrin::Core {

// Main thread only. Listeners of one number are called in the order of their first binding,
// each once. A listener must not bind or unbind listeners of the number being dispatched (a
// repeated bind or an unbind of an unbound listener is harmless); other numbers, and raising
// events from inside a listener, are fine. Errors from a listener reach the caller of Trigger.
class EventManager : public Singleton<EventManager> {
    friend class Singleton<EventManager>;

public:
    struct Event {
        std::int64_t MsgCode = 0;
        std::vector<Listener> ListenerActions;
        // Counts changes of ListenerActions, so a dispatch can notice one made under it.
        std::uint64_t Revision = 0;
    };

    // Makes the bus empty: no entries and an argument pool with no units. Runs once, when the
    // instance is created.
    void Initialize();

    // Appends the listener unless an equal one is bound to the number already. The number's
    // entry, once made, stays for the life of the bus.
    void Binding(std::int64_t nMsgCode, Listener rListener);
    // Removes the equal listener from the number, if bound; the entry stays.
    void Unbinding(std::int64_t nMsgCode, Listener rListener);

    // Raises the event with up to eight arguments, in a list taken from the pool and given back
    // after the dispatch. If the dispatch throws, the list is not given back and stays handed out.
    template <class... A>
        requires(sizeof...(A) <= EventArg::kMaxArgs)
    void Trigger(std::int64_t nMsgCode, A&&... rArgs) {
        EventArg& eventArg = mEventArgPool.Allocate();
        if constexpr (sizeof...(A) == 0) {
            eventArg.Clear();
        } else {
            eventArg.SetParams(std::forward<A>(rArgs)...);
        }
        TriggerArg(nMsgCode, eventArg);
        mEventArgPool.Free(eventArg);
    }

    // Calls every present listener of the number, in order, with rEventArg. A number without
    // entry does nothing. If the number's listeners change during the walk, it throws
    // std::logic_error at its next step (also after the last listener); listeners not yet
    // called are not called.
    void TriggerArg(std::int64_t nMsgCode, const EventArg& rEventArg);

    // Whether the number has an entry (it has once anything was bound to it).
    bool Contains(std::int64_t nMsgCode) const;

    const std::unordered_map<std::int64_t, Event>& Events() const { return mEvents; }
    const ObjectPool<EventArg>& EventArgPool() const { return mEventArgPool; }

protected:
    void InstanceCreated() override;

private:
    EventManager() = default;

    // Entries are never erased, and unordered_map keeps references to its elements valid when
    // it grows, so a dispatch can hold its entry while listeners bind other numbers.
    std::unordered_map<std::int64_t, Event> mEvents;
    ObjectPool<EventArg> mEventArgPool;
};

} // namespace Tovrin::Core
