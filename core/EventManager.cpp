/*
 * Keeps one entry per event number, holding its listeners in binding order and a revision that
 * rises with each real change to them. Binding and Unbinding edit the entry; TriggerArg walks it
 * and compares revisions to notice edits made by a listener it called.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tovrin::Core {

void EventManager::InstanceCreated() {
    Singleton<EventManager>::InstanceCreated();
    Initialize();
}

void EventManager::Initialize() {
    mEvents = {};
    mEventArgPool = ObjectPool<EventArg>();
}

void EventManager::Binding(std::int64_t nMsgCode, Listener rListener) {
    // An existing entry is left as it is, so a later bind adds to its list and keeps its revision
    // count.
    auto [entry, inserted] = mEvents.try_emplace(nMsgCode);
    Event& event = entry->second;
    if (inserted) {
        event.MsgCode = nMsgCode;
    }
    auto& listeners = event.ListenerActions;
    if (std::find(listeners.begin(), listeners.end(), rListener) != listeners.end()) {
        return;
    }
    listeners.push_back(rListener);
    ++event.Revision;
}

void EventManager::Unbinding(std::int64_t nMsgCode, Listener rListener) {
    const auto entry = mEvents.find(nMsgCode);
    if (entry == mEvents.end()) {
        return;
    }
    Event& event = entry->second;
    auto& listeners = event.ListenerActions;
    const auto found = std::find(listeners.begin(), listeners.end(), rListener);
    if (found == listeners.end()) {
        return;
    }
    listeners.erase(found);
    ++event.Revision;
}

void EventManager::TriggerArg(std::int64_t nMsgCode, const EventArg& rEventArg) {
    const auto entry = mEvents.find(nMsgCode);
    if (entry == mEvents.end()) {
        return;
    }
    const Event& event = entry->second;
    const std::uint64_t revision = event.Revision;
    for (std::size_t i = 0;; ++i) {
        // This comes before the size test because the last listener may have changed the list too.
        // With three listeners, if the second binds a fourth, the check at i = 2 throws and the
        // third is not called.
        if (event.Revision != revision) {
            throw std::logic_error("EventManager: the listeners of event " + std::to_string(nMsgCode) +
                                   " changed during its dispatch");
        }
        if (i >= event.ListenerActions.size()) {
            return;
        }
        // A copy: the list may reallocate under the call (the walk then stops at its next step).
        const Listener listener = event.ListenerActions[i];
        if (listener) {
            listener(rEventArg);
        }
    }
}

bool EventManager::Contains(std::int64_t nMsgCode) const { return mEvents.contains(nMsgCode); }

} // namespace Tovrin::Core
