// The lock-free handler list of the localization-changed event.
// SPDX-License-Identifier: MIT
#include "media/LocalizationChangedEvent.h"

// Keeps the handlers in a list behind an atomic shared pointer: Add and Remove copy it, change the
// copy and swap that in, while the readers use the current snapshot. The constructor stores an
// empty list, so the pointer is never null.
LocalizationChangedEvent::LocalizationChangedEvent() : mHandlers(std::make_shared<const List>()) {}

LocalizationChangedEvent::HandlerId LocalizationChangedEvent::Add(Handler handler) {
    const HandlerId id = mNextId.fetch_add(1);
    auto shared = std::make_shared<const Handler>(std::move(handler));
    auto current = mHandlers.load();
    std::shared_ptr<const List> next;
    do {
        // A failed exchange loads the newer list into current, so the copy is rebuilt from it and
        // no other thread's change is lost.
        auto list = std::make_shared<List>(*current);
        list->push_back({id, shared});
        next = std::move(list);
    } while (!mHandlers.compare_exchange_weak(current, next));
    return id;
}

void LocalizationChangedEvent::Remove(HandlerId id) {
    auto current = mHandlers.load();
    std::shared_ptr<const List> next;
    do {
        auto list = std::make_shared<List>(*current);
        std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
        if (list->size() == current->size()) return;
        next = std::move(list);
    } while (!mHandlers.compare_exchange_weak(current, next));
}

void LocalizationChangedEvent::Invoke() const {
    // Holding the snapshot lets a handler remove itself during the walk.
    const auto list = mHandlers.load();
    for (const Entry& e : *list) (*e.handler)();
}

bool LocalizationChangedEvent::HasHandlers() const { return !mHandlers.load()->empty(); }

std::size_t LocalizationChangedEvent::Count() const { return mHandlers.load()->size(); }
