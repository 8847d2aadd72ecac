// Effect clips of a cell: playing them, the per-cell dissolve material and the end reports.
// SPDX-License-Identifier: MIT
#include "board/GridInteractCtrl.h"

#include <random>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/RoutineWaits.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// One generator for all cells, so that every cell's noise offset differs.
std::mt19937& NoiseRandom() {
    // Seeded once, on the first call, so the offsets also differ from one run to the next.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

// The strings must match the event names in the clips exactly. A name not listed goes to the base
// class, whose answer is returned.
bool GridInteractCtrl::InvokeAnimationEvent(std::string_view name) {
    if (name == "BrokenEffectPlayOver") {
        BrokenEffectPlayOver();
    } else if (name == "NarrowEffectPlayOver") {
        NarrowEffectPlayOver();
    } else if (name == "EnlargeEffectPlayOver") {
        EnlargeEffectPlayOver();
    } else if (name == "ShakeEffectPlayOver") {
        ShakeEffectPlayOver();
    } else {
        return Component::InvokeAnimationEvent(name);
    }
    return true;
}

float* GridInteractCtrl::AnimatableFloat(std::string_view name) {
    // Hands out the member's own address, so the animation writes straight into mFade;
    // KeepFadeInStep then passes the value on to the material.
    if (name == "mFade") return &mFade;
    return Component::AnimatableFloat(name);
}

const std::shared_ptr<engine::Material>& GridInteractCtrl::Mat_clone() {
    MakeMaterial();
    return mMatClone;
}

void GridInteractCtrl::SetEffectPicture(engine::SpriteRenderer* picture) {
    Sp_Eliminate = picture;
    // Picture and material may come in either order: if the material does not exist yet,
    // MakeMaterial assigns it to the picture later.
    if (Sp_Eliminate && mMatClone) Sp_Eliminate->material = mMatClone;
}

void GridInteractCtrl::MakeMaterial() {
    // Makes the copy at most once. Without Mat_Broken nothing is made, Mat_clone() returns an
    // empty pointer, and a later call tries again.
    if (mMatClone || !Mat_Broken) return;
    // A copy of its own keeps this cell's fade and noise offset from changing the other cells that
    // use Mat_Broken.
    mMatClone = std::make_shared<engine::Material>(*Mat_Broken);
    mMatClone->SetName("cloneMat_" + gameObject().Name());
    if (Sp_Eliminate) Sp_Eliminate->material = mMatClone;
    mMatClone->SetFloat("_Fade", mFade);
    std::uniform_real_distribution<float> range(0.0f, 10.0f);
    const float u = range(NoiseRandom());
    const float v = range(NoiseRandom());
    mMatClone->SetVector("_RandomUV", engine::Vec4(u, v, 0.0f, 0.0f));
}

void GridInteractCtrl::OnEnable() {
    // OnDisable stopped the fade routine, so a clip still playing when the cell comes back needs a
    // new one, or the material would stay at its old fade.
    if (Anim_Effect && Anim_Effect->IsPlaying()) KeepFadeWhilePlaying();
}

void GridInteractCtrl::OnDisable() {
    StopCoroutine(mFadeRoutine);
    mFadeRoutine = {};
}

void GridInteractCtrl::KeepFadeWhilePlaying() {
    // One routine serves clips that follow each other without a pause; a second would only write
    // the same value twice. An inactive cell starts none and relies on OnEnable.
    if (!IsActiveAndEnabled() || engine::RoutineScheduler::Current().IsRunning(mFadeRoutine)) return;
    mFadeRoutine = StartCoroutine(KeepFadeInStep());
}

engine::Routine GridInteractCtrl::KeepFadeInStep() {
    // The frame the clip ends in still moves the fade: that last value is written too.
    bool playing = true;
    while (playing) {
        co_await engine::EndOfFrame{};
        if (mMatClone) mMatClone->SetFloat("_Fade", mFade);
        // Checked after the write: a clip that ends in its third frame has its fade written at the
        // end of frames one, two and three, and then the loop stops. Without an animation player
        // it writes once and ends.
        playing = Anim_Effect && Anim_Effect->IsPlaying();
    }
}

void GridInteractCtrl::PlayAnimation(std::string_view animation) {
    // An effect may start before the first frame; the material must exist by then.
    MakeMaterial();
    if (Anim_Effect) Anim_Effect->Play(animation);
    KeepFadeWhilePlaying();
}

// Raises the broken clip's end event again when it finishes, so listeners must cope with a repeat,
// as Command_ChessEliminate does with its awaiting flag.
void GridInteractCtrl::RePlay() { PlayAnimation(kClipBroken); }

void GridInteractCtrl::BrokenEffectPlayOver() { BrokenAnimPlayOver_Event.Raise(); }
void GridInteractCtrl::NarrowEffectPlayOver() { NarrowAnimPlayOver_Event.Raise(); }
void GridInteractCtrl::EnlargeEffectPlayOver() { EnlargeAnimPlayOver_Event.Raise(); }
void GridInteractCtrl::ShakeEffectPlayOver() { ShakeAnimPlayerOver_Event.Raise(); }
