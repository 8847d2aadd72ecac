// The fog transition: shown and played by a page switch, hidden by its own clip.
// SPDX-License-Identifier: MIT
#include "ui/FogFlowTop.h"

#include "engine/GameObject.h"
#include "media/AudioManager.h"

FogFlowTop::FogFlowTop() {
    AddAnimationEvent("HideSelf", [this] { HideSelf(); });
    AddAnimationEvent("UISound_Fog", [this] { UISound_Fog(); });
}

void FogFlowTop::FogFlow() {
    gameObject().SetActive(true);
    if (engine::AnimationPlayer* player = Anim_Component.Get()) player->SetTrigger(animparam_flow00);
}

void FogFlowTop::HideSelf() { gameObject().SetActive(false); }

void FogFlowTop::UISound_Fog() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SEType::Fog);
}
