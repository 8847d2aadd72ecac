// The view base: shows and hides Root and fires its open and close triggers.
#include "ui/UIBase.h"

#include <string>

UIBase::UIBase() {
    AddAnimationEvent(std::string(kCloseEvent), [this] { Close(); });
}

void UIBase::OnCreate() {
    engine::GameObject* root = Root.Get();
    RootAnimator = root ? root->GetComponent<engine::AnimationPlayer>() : nullptr;
}

void UIBase::Open() {
    if (engine::GameObject* root = Root.Get()) {
        root->SetActive(true);
        root->SetAsLastSibling();
    }
    if (engine::AnimationPlayer* animator = RootAnimator.Get(); animator && !disableDefaultAnim())
        animator->SetTrigger(anim_open);
}

void UIBase::Close() {
    if (engine::GameObject* root = Root.Get()) root->SetActive(false);
}

void UIBase::CloseByAnim() {
    if (engine::AnimationPlayer* animator = RootAnimator.Get(); animator && !disableDefaultAnim())
        animator->SetTrigger(anim_close);
}
