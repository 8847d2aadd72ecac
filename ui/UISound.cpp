// The click sound of a button.
// SPDX-License-Identifier: MIT
#include "ui/UISound.h"

#include "engine/GameObject.h"
#include "media/AudioManager.h"

// Ties the click listener's life to the component's: Awake registers a callback that captures
// this, and OnDestroy must remove it, or a later click would call into a destroyed object.
void UISound::Awake() {
    mButton = gameObject().GetComponent<engine::Button>();
    if (mButton != nullptr) mListener = mButton->onClick.AddListener([this] { UIButton_OnClick(); });
}

void UISound::OnDestroy() {
    if (mButton != nullptr && mListener != 0) mButton->onClick.RemoveListener(mListener);
    mListener = 0;
}

void UISound::UIButton_OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SoundEffectType);
}
