// An event without arguments whose handlers can be added and removed from any thread.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LocalizationChangedEvent {
public:
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    LocalizationChangedEvent();

    // The handler list is an immutable snapshot swapped in with compare-and-swap, so adding
    // and removing need no lock and a raise walks a list nobody changes under it.
    HandlerId Add(Handler handler);
    // Removing an id that is not (or no longer) added is harmless.
    void Remove(HandlerId id);

    // Calls every handler added before the call, in the order they were added.
    void Invoke() const;
    bool HasHandlers() const;
    std::size_t Count() const;

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> mHandlers;
    std::atomic<HandlerId> mNextId{1};
};
