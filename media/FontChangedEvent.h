// An event with one argument, a text font (its family name), whose listeners put it on labels.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

class FontChangedEvent {
public:
    using Listener = std::function<void(const std::string& rFont)>;

    void AddListener(Listener listener) { mListeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { mListeners.clear(); }
    void Invoke(const std::string& rFont) const {
        for (const auto& l : mListeners) l(rFont);
    }
    std::size_t ListenerCount() const { return mListeners.size(); }

private:
    std::vector<Listener> mListeners;
};
