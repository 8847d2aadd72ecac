// A list of listeners without arguments (a button's click), removable by the id they got.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UiEvent {
public:
    int AddListener(std::function<void()> listener) {
        mListeners.emplace_back(++mNextId, std::move(listener));
        return mNextId;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    std::size_t ListenerCount() const { return mListeners.size(); }

    // Calls a copy of the list, so a listener may add or remove listeners.
    void Invoke() const {
        auto copy = mListeners;
        for (auto& l : copy) l.second();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> mListeners;
    int mNextId = 0;
};

} // namespace engine
