// A no-argument event of a cell's effect player, with handlers kept by owner.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

class CellEffectEvent {
public:
    // Adds a handler for owner, replacing the one it had.
    void Subscribe(const void* owner, std::function<void()> handler);
    void Unsubscribe(const void* owner);
    bool HasSubscribers() const { return !mHandlers.empty(); }
    // Calls the handlers in subscription order. It walks a copy, so a handler may subscribe or
    // unsubscribe anyone.
    void Raise() const;

private:
    std::vector<std::pair<const void*, std::function<void()>>> mHandlers;
};
