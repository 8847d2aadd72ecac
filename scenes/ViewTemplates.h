// The templates of every plain view and their open and close clips.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Template.h"

class ViewTemplates {
public:
    static constexpr float kOpenLength = 0.25f;
    static constexpr float kCloseLength = 0.2f;

    // In the order of their kinds.
    static std::vector<engine::Template> Pages();
    static std::vector<engine::Template> Popups();

    // "open" (fade and grow in) and "close" (fade out, ending with the view's Close event);
    // extra events at the open clip's start and end and the close clip's start, when named.
    static std::vector<engine::AnimationClip> OpenCloseClips(const char* openStartEvent = nullptr,
                                                             const char* openEndEvent = nullptr,
                                                             const char* closeStartEvent = nullptr);
};
