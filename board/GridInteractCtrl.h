// Plays a cell's effect clips, keeps the cell's own copy of the effect material in step with the
// animated fade, and reports the clips' ends.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "board/CellEffectEvent.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineToken.h"

namespace engine {
class AnimationPlayer;
class Material;
class SpriteRenderer;
} // namespace engine

class GridInteractCtrl : public engine::Component {
public:
    static constexpr std::string_view kClipBroken = "gridnode_broken";
    static constexpr std::string_view kClipNarrow = "gridnode_narrow";
    static constexpr std::string_view kClipEnlarge = "gridnode_enlarge";
    static constexpr std::string_view kClipShake = "gridnode_shake";
    // A jumped piece that keeps health: it is knocked and stays whole; ends like the broken clip.
    static constexpr std::string_view kClipHit = "gridnode_hit";

    // Set in the scene editor (the cell template). Absent parts are skipped.
    engine::SpriteRenderer* Sp_Eliminate = nullptr; // the effect picture; see SetEffectPicture
    std::shared_ptr<const engine::Material> Mat_Broken;
    engine::AnimationPlayer* Anim_Effect = nullptr;

    // Fade of the effect material, driven by the clips through "mFade".
    float mFade = 1.0f;

    CellEffectEvent BrokenAnimPlayOver_Event;
    CellEffectEvent NarrowAnimPlayOver_Event;
    CellEffectEvent EnlargeAnimPlayOver_Event;
    CellEffectEvent ShakeAnimPlayerOver_Event;

    // This cell's own material, made when the first effect plays or when first asked for here
    // (a cell that never plays an effect never needs one).
    const std::shared_ptr<engine::Material>& Mat_clone();
    // The effect picture, when the cell makes it after this component was wired: it draws with
    // this cell's material from then on.
    void SetEffectPicture(engine::SpriteRenderer* picture);

    void PlayAnimation(std::string_view animation);
    void RePlay();

    // Called by the clips at their ends.
    void BrokenEffectPlayOver();
    void NarrowEffectPlayOver();
    void EnlargeEffectPlayOver();
    void ShakeEffectPlayOver();

    float* AnimatableFloat(std::string_view name) override;
    // The four end events above, by name, without a table of handlers per cell.
    bool InvokeAnimationEvent(std::string_view name) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeMaterial();
    // While an effect plays (and only then: an idle cell costs nothing), at the end of every
    // frame, after the animation has moved mFade, hands the fade to the material, so the frame
    // drawn shows that frame's value (a LateUpdate would run before the animation and show the
    // previous frame's).
    void KeepFadeWhilePlaying();
    engine::Routine KeepFadeInStep();

    std::shared_ptr<engine::Material> mMatClone;
    engine::RoutineToken mFadeRoutine;
};
