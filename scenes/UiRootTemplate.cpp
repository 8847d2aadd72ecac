// Authors the UI root: canvas, page and popup groups, fog, watch-board button, start-up overlay.
// SPDX-License-Identifier: MIT
#include "scenes/UiRootTemplate.h"

#include <string>

#include "core/ScreenAdapt_SafeArea.h"
#include "engine/AnimationPlayer.h"
#include "engine/render/Canvas.h"
#include "engine/render/ViewGroup.h"
#include "scenes/ViewTemplates.h"
#include "ui/ButtonFeedback.h"
#include "ui/FogFlowTop.h"
#include "ui/FrameRateDisplay.h"
#include "ui/UIManager.h"
#include "ui/ViewWidgets.h"
#include "ui/WatchChess.h"

namespace {
engine::GameObject* Group(const char* name, engine::GameObject* parent) {
    engine::GameObject* group = engine::GameObject::Create(name, parent);
    group->AddComponent<engine::RectTransform>()->StretchToParent();
    group->AddComponent<engine::ViewGroup>();
    return group;
}
} // namespace

engine::AnimationClip UiRootTemplate::FogClip() {
    engine::AnimationClip clip(std::string(FogFlowTop::animparam_flow00), kFogLength);
    clip.Float("", "color.a", {{0.0f, 0.0f}, {kFogLength * 0.45f, 0.92f}, {kFogLength, 0.0f}})
        .Event(kFogSoundCue, "UISound_Fog")
        .AtEnd("HideSelf");
    return clip;
}

engine::GameObject* UiRootTemplate::Build(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("UIRoot", parent);
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;

    // Drawn in this order: pages, popups, the watch-board button, the fog, the start-up overlay.
    // Every view lies inside the screen's safe area: nothing to press under a notch or a corner.
    engine::GameObject* page = Group("Page", root);
    engine::GameObject* popup = Group("Popup", root);
    for (engine::GameObject* group : {page, popup})
        group->AddComponent<Tovrin::Core::ScreenAdapt_SafeArea>()->FollowCanvas = true;

    engine::Button* watch =
        ViewWidgets::LabelledButton(root, "WatchChessBtn", "watchboard", {0.5f, 0.0f}, {0, 300}, {700, 120});
    watch->gameObject().AddComponent<WatchChess>();

    engine::GameObject* fog = engine::GameObject::Create("FogFlow", root);
    fog->SetActive(false);
    engine::Image* mist = ViewWidgets::Panel(fog, {0.86f, 0.88f, 0.94f, 0.0f});
    mist->raycastTarget = false; // a switch under way still takes presses
    auto* fogPlayer = fog->AddComponent<engine::AnimationPlayer>();
    fogPlayer->AddClip(FogClip());
    fogPlayer->MapTrigger(std::string(FogFlowTop::animparam_flow00), std::string(FogFlowTop::animparam_flow00));
    auto* fogFlow = fog->AddComponent<FogFlowTop>();
    fogFlow->Anim_Component = fogPlayer;

    engine::GameObject* start = engine::GameObject::Create("GameStartUI", root);
    ViewWidgets::Panel(start, ViewWidgets::BackgroundColor());
    // Shown before the string tables load, so it carries the game's name as plain text (the
    // same in every language) rather than a text entry that would show its key for a moment.
    ViewWidgets::Label(start, "Title", "", ViewWidgets::kTitleSize * 1.5f, {0.5f, 0.5f}, {0, 0}, {800, 200})
        ->SetText("Quorbel");

#if defined(QUORBEL_DEV_LOGGING)
    // Development builds: the frame rate over everything, behind F3.
    FrameRateDisplay::Build(root);
#endif

    auto* manager = root->AddComponent<UIManager>();
    manager->Page = &page->GetTransform();
    manager->Popup = &popup->GetTransform();
    manager->FogFlow = fogFlow;
    manager->WatchChessBtn = &watch->gameObject();
    manager->GameStartUI = start;
    manager->UIPageList = ViewTemplates::Pages();
    manager->UIPopupList = ViewTemplates::Popups();
    // Every button made under the root, now or later, gets the press zoom and the click sound.
    root->AddComponent<ButtonFeedback>();

    root->SetActive(true);
    return root;
}
