// The top object every view template starts from: hidden, stretched over its parent, with its
// view group, its animation player holding the clips (each also a trigger of its own name) and
// the view component pointing back at it.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ViewGroup.h"

template <class View>
View* ViewRoot(engine::GameObject* parent, const char* name, std::vector<engine::AnimationClip> clips) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->StretchToParent();
    root->AddComponent<engine::ViewGroup>();
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    for (engine::AnimationClip& clip : clips) {
        const std::string clipName = clip.name;
        player->AddClip(std::move(clip));
        player->MapTrigger(clipName, clipName);
    }
    auto* view = root->AddComponent<View>();
    view->Root = root;
    return view;
}
