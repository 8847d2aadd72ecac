// The starry sky's switch.
// SPDX-License-Identifier: MIT
#include "ui/VFXManager.h"

#include "engine/render/RectTransform.h"

// Star_vfx is a raw pointer, so it is wrapped in a Ref only when its value changes; later calls
// ask the Ref, which gives null once the object is gone.
engine::GameObject* VFXManager::Star() {
    if (Star_vfx != mStarSeen) {
        mStarSeen = Star_vfx;
        mStar = engine::Ref<engine::GameObject>(Star_vfx);
    }
    return mStar.Get();
}

void VFXManager::Show_StarrySky() {
    if (mShowingStar_vfx) return;
    if (engine::GameObject* star = Star()) star->SetActive(true);
    mShowingStar_vfx = true;
}

void VFXManager::Hide_StarrySky() {
    if (!mShowingStar_vfx) return;
    if (engine::GameObject* star = Star()) star->SetActive(false);
    mShowingStar_vfx = false;
}

void VFXManager::AttachStarrySky(engine::GameObject& page) {
    engine::GameObject* star = Star();
    if (star == nullptr) return;
    star->SetParent(&page);
    // Counted after SetParent, so the sky itself is included: on a page with no other child the
    // count is 1 and the index 0.
    star->SetSiblingIndex(page.ChildCount() > 1 ? 1 : 0);
    if (auto* rect = star->GetComponent<engine::RectTransform>()) rect->StretchToParent();
}
