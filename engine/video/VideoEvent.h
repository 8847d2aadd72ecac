// A list of listeners told about a video player (its start, its end), removable by their id.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class VideoPlayer;

class VideoEvent {
public:
    using Listener = std::function<void(VideoPlayer& source)>;

    int AddListener(Listener listener) {
        mListeners.emplace_back(++mNextId, std::move(listener));
        return mNextId;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const auto& l) { return l.first == id; });
    }
    std::size_t ListenerCount() const { return mListeners.size(); }

    // Calls a copy of the list, so a listener may add or remove listeners (itself included).
    void Invoke(VideoPlayer& source) const {
        auto copy = mListeners;
        for (auto& l : copy) l.second(source);
    }

private:
    std::vector<std::pair<int, Listener>> mListeners;
    int mNextId = 0;
};

} // namespace engine
