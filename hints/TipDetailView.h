// The hint detail popup: one step of the recorded solution seen through the tip camera, with
// previous and next among the unlocked hints and the hold-to-look button while it is open.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextLabel.h"
#include "ui/UIBase.h"

// Main thread only.
class TipDetailView : public UIBase {
public:
    // Set with the template.
    engine::Ref<engine::GameObject> BeforeBtn;
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<engine::TextLabel> LevelName;
    engine::Ref<engine::AnimationPlayer> ChangeAnim;
    // Shows the tip camera's picture; the picture is kept at the image's size in screen
    // pixels, so it stays sharp on any window.
    engine::Ref<engine::Image> TipImage;

    TipDetailView();

    void Open() override;
    // Also hides the hold-to-look button, so a detail closed without its clip does not leave
    // it behind, and stops the tip camera.
    void Close() override;
    void Refresh();

    void BeforeBtn_OnClick();
    void NextBtn_OnClick();
    void ReturnBtn_OnClick();
    void EndOpen_Anim();
    void BeginClose_Anim();
    void PlayChange_Anim();

    // Points the tip camera at a picture of TipImage's size on screen (a new one when that
    // size changed) and fits the held board into it.
    void SyncTipPicture();
    const std::shared_ptr<engine::RenderTexture>& Picture() const { return mPicture; }

protected:
    void LateUpdate() override;

private:
    engine::Task<void> Step(bool bNext);

    std::shared_ptr<engine::RenderTexture> mPicture;
};
