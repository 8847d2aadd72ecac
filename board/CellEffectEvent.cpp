// Effect-end events: subscribe by owner, raise over a copy of the handler list.
// SPDX-License-Identifier: MIT
#include "board/CellEffectEvent.h"

#include <algorithm>

// Keeps the first handler inline and allocates a list only when a second owner subscribes; a null
// owner marks the inline slot as free. Subscribing again replaces the handler in place, so its
// turn stays the same. Unsubscribing the first promotes the next, which lets Raise stop at once
// when the slot is free.
void CellEffectEvent::Subscribe(const void* owner, std::function<void()> handler) {
    if (mFirst.first == nullptr || mFirst.first == owner) {
        mFirst = {owner, std::move(handler)};
        return;
    }
    if (!mMore) mMore = std::make_unique<std::vector<Entry>>();
    for (auto& entry : *mMore) {
        if (entry.first == owner) {
            entry.second = std::move(handler);
            return;
        }
    }
    mMore->emplace_back(owner, std::move(handler));
}

void CellEffectEvent::Unsubscribe(const void* owner) {
    if (mMore) std::erase_if(*mMore, [owner](const auto& entry) { return entry.first == owner; });
    if (mFirst.first != owner) return;
    if (!mMore || mMore->empty()) {
        mFirst = {nullptr, nullptr};
        return;
    }
    mFirst = std::move(mMore->front()); // the next in line moves up, keeping the order
    mMore->erase(mMore->begin());
}

void CellEffectEvent::Raise() const {
    if (mFirst.first == nullptr) return;
    const Entry first = mFirst;
    // Both copies exist before the first call: a handler removed during this raise still runs in
    // it, and one added waits for the next.
    const std::vector<Entry> more = mMore ? *mMore : std::vector<Entry>{};
    if (first.second) first.second();
    for (const auto& entry : more) {
        if (entry.second) entry.second();
    }
}
