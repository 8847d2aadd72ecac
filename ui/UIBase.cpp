// The view base: shows and hides Root and fires its open and close triggers.
// SPDX-License-Identifier: MIT
#include "ui/UIBase.h"

#include <string>

#include "engine/render/ViewGroup.h"

UIBase::UIBase() {
    AddAnimationEvent(std::string(kCloseEvent), [this] { Close(); });
}

void UIBase::OnCreate() {
    engine::GameObject* root = Root.Get();
    RootAnimator = root ? root->GetComponent<engine::AnimationPlayer>() : nullptr;
}

namespace {
// A view on its way out stays drawn until its close clip ends, but its buttons must not take
// presses meant for what lies behind it; opening again gives them back.
void SetTakesPresses(engine::GameObject& root, bool bTakes) {
    auto* group = root.GetComponent<engine::ViewGroup>();
    if (group == nullptr) {
        if (bTakes) return;
        group = root.AddComponent<engine::ViewGroup>();
    }
    group->blocksRaycasts = bTakes;
}
} // namespace

void UIBase::Open() {
    if (engine::GameObject* root = Root.Get()) {
        root->SetActive(true);
        root->SetAsLastSibling();
        SetTakesPresses(*root, true);
    }
    if (engine::AnimationPlayer* animator = RootAnimator.Get(); animator && !disableDefaultAnim())
        animator->SetTrigger(anim_open);
}

void UIBase::Close() {
    if (engine::GameObject* root = Root.Get()) root->SetActive(false);
}

void UIBase::CloseByAnim() {
    if (engine::AnimationPlayer* animator = RootAnimator.Get(); animator && !disableDefaultAnim()) {
        animator->SetTrigger(anim_close);
        if (engine::GameObject* root = Root.Get()) SetTakesPresses(*root, false);
    }
}
