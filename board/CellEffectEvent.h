// A no-argument event of a cell's effect player, with handlers kept by owner.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CellEffectEvent {
public:
    // Adds a handler for owner, replacing the one it had.
    void Subscribe(const void* owner, std::function<void()> handler);
    void Unsubscribe(const void* owner);
    bool HasSubscribers() const { return mFirst.first != nullptr; }
    // Calls the handlers in subscription order. It walks a copy, so a handler may subscribe or
    // unsubscribe anyone.
    void Raise() const;

private:
    using Entry = std::pair<const void*, std::function<void()>>;
    // The first handler lives here (a cell's event has one: its handler), the later ones in
    // mMore, in subscription order; mFirst is empty only when mMore is too.
    Entry mFirst{nullptr, nullptr};
    std::unique_ptr<std::vector<Entry>> mMore; // made for the second handler
};
