// Plays a sound effect when the button on its object is clicked.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/render/Button.h"
#include "media/SEType.h"

class UISound : public engine::Component {
public:
    SEType SoundEffectType = SEType::UI;
    engine::Button* mButton = nullptr; // the button it listens to, taken when created

    // The click listener: plays SoundEffectType through the audio manager.
    void UIButton_OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int mListener = 0;
};
