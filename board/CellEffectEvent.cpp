// Effect-end events: subscribe by owner, raise over a copy of the handler list.
// SPDX-License-Identifier: MIT
#include "board/CellEffectEvent.h"

#include <algorithm>

void CellEffectEvent::Subscribe(const void* owner, std::function<void()> handler) {
    for (auto& entry : mHandlers) {
        if (entry.first == owner) {
            entry.second = std::move(handler);
            return;
        }
    }
    mHandlers.emplace_back(owner, std::move(handler));
}

void CellEffectEvent::Unsubscribe(const void* owner) {
    std::erase_if(mHandlers, [owner](const auto& entry) { return entry.first == owner; });
}

void CellEffectEvent::Raise() const {
    if (mHandlers.empty()) return;
    const auto handlers = mHandlers;
    for (const auto& entry : handlers) {
        if (entry.second) entry.second();
    }
}
