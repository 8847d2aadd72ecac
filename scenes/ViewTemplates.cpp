// The lists of view templates, and the open and close clips every view shares.
// SPDX-License-Identifier: MIT
#include "scenes/ViewTemplates.h"

#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "scenes/GamePlayTemplate.h"
#include "scenes/MenuTemplates.h"
#include "scenes/StoryPopupTemplates.h"
#include "scenes/TipTemplates.h"
#include "ui/UIBase.h"

// Holds what the views share: the pair of clips they open and close with, and the lists of
// templates for pages and popups. Each call builds fresh clips, so a view can add its own event
// names without changing another's. A null name adds no event, while the close clip carries
// UIBase::kCloseEvent at its end in every case.
std::vector<engine::AnimationClip> ViewTemplates::OpenCloseClips(const char* openStartEvent, const char* openEndEvent,
                                                                 const char* closeStartEvent) {
    engine::AnimationClip open(std::string(UIBase::anim_open), kOpenLength);
    open.Float("", "alpha", {{0.0f, 0.0f}, {kOpenLength, 1.0f}})
        .Scale("", {{0.0f, {0.96f, 0.96f, 1.0f}}, {kOpenLength, {1.0f, 1.0f, 1.0f}}});
    if (openStartEvent) open.Event(0.0f, openStartEvent);
    if (openEndEvent) open.AtEnd(openEndEvent);

    engine::AnimationClip close(std::string(UIBase::anim_close), kCloseLength);
    // Fades without scaling, unlike the open clip, which also grows from 0.96 to full size.
    close.Float("", "alpha", {{0.0f, 1.0f}, {kCloseLength, 0.0f}});
    if (closeStartEvent) close.Event(0.0f, closeStartEvent);
    close.AtEnd(std::string(UIBase::kCloseEvent));

    std::vector<engine::AnimationClip> clips;
    clips.push_back(std::move(open));
    clips.push_back(std::move(close));
    return clips;
}

std::vector<engine::Template> ViewTemplates::Pages() {
    return {&MenuTemplates::MainMenu, GamePlayTemplate::BuildGamePlay, &MenuTemplates::LevelSelect,
            GamePlayTemplate::BuildSetting};
}

// Position stands for kind, so a new popup has to go in at the place its kind has.
std::vector<engine::Template> ViewTemplates::Popups() {
    return {
        &StoryPopupTemplates::BuildGameOver,
        &StoryPopupTemplates::BuildStartWord,
        &StoryPopupTemplates::BuildRandomWords,
        &TipTemplates::BuildTipOverview,
        &TipTemplates::BuildTipDetail,
        &MenuTemplates::StudioPopup,
    };
}
