// The hint detail popup.
// SPDX-License-Identifier: MIT
#include "hints/TipDetailView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/IAsyncHelper.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "hints/GraphTipManager.h"
#include "ui/UIManager.h"

// Shows the tip manager's current step in a popup, with the tip camera drawing into a texture that
// the picture element displays. A step button awaits the manager's move, then refreshes the label
// and buttons and plays the change clip. The picture is synced on opening and again in each
// LateUpdate, which keeps its pixel size matched to the element. Closing disables the camera, and
// the next sync enables it again.
TipDetailView::TipDetailView() {
    AddAnimationEvent("EndOpen_Anim", [this] { EndOpen_Anim(); });
    AddAnimationEvent("BeginClose_Anim", [this] { BeginClose_Anim(); });
}

void TipDetailView::Open() {
    Refresh();
    UIBase::Open();
    SyncTipPicture();
}

void TipDetailView::Close() {
    // Called directly so the watch button is hidden even when no close clip runs to raise the
    // event.
    BeginClose_Anim();
    UIBase::Close();
    // Nobody sees the picture now: the tip camera stops drawing it.
    GraphTipManager* tips = GraphTipManager::Instance();
    if (engine::Camera* camera = tips ? tips->mTipCamera.Get() : nullptr) camera->SetEnabled(false);
}

void TipDetailView::Refresh() {
    const GraphTipManager* tips = GraphTipManager::Instance();
    const std::int32_t current = tips ? tips->CurrentIndex : -1;
    // The index counts from 0 and the label from 1: index 0 reads "1", while -1, also used when
    // there is no manager, reads "0".
    if (engine::TextLabel* label = LevelName.Get()) label->SetText(std::to_string(current + 1));
    if (engine::GameObject* before = BeforeBtn.Get()) before->SetActive(current - 1 >= 0);
    if (engine::GameObject* next = NextBtn.Get()) next->SetActive(tips != nullptr && tips->HasNextPoint());
}

engine::Task<void> TipDetailView::Step(bool bNext) {
    GraphTipManager* tips = GraphTipManager::Instance();
    if (tips == nullptr) co_return;
    // The view may be destroyed while the step is awaited, so this reference is tested before any
    // member is touched again.
    engine::Ref<TipDetailView> self(this);
    engine::Task<void> step = bNext ? tips->GoNextPoint() : tips->GoPreviousPoint();
    co_await step;
    if (!self) co_return;
    Refresh();
    PlayChange_Anim();
}

void TipDetailView::BeforeBtn_OnClick() { Tovrin::Core::IAsyncHelper::Wrapper(Step(false)); }

void TipDetailView::NextBtn_OnClick() { Tovrin::Core::IAsyncHelper::Wrapper(Step(true)); }

void TipDetailView::ReturnBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup_ByAnim(PopupType);
}

void TipDetailView::EndOpen_Anim() {
    if (UIManager* ui = UIManager::Instance()) ui->WatchChessBtn_Show();
}

void TipDetailView::BeginClose_Anim() {
    if (UIManager* ui = UIManager::Instance()) ui->WatchChessBtn_Hide();
}

void TipDetailView::PlayChange_Anim() {
    if (engine::AnimationPlayer* player = ChangeAnim.Get()) player->Play();
}

void TipDetailView::LateUpdate() { SyncTipPicture(); }

void TipDetailView::SyncTipPicture() {
    engine::Image* image = TipImage.Get();
    GraphTipManager* tips = GraphTipManager::Instance();
    engine::Camera* camera = tips ? tips->mTipCamera.Get() : nullptr;
    if (image == nullptr || camera == nullptr) return;
    auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (rect == nullptr || canvas == nullptr) return;
    // The element's own size, not its bounds: the open clip's zoom must not remake the picture.
    const engine::Rect area = rect->LocalRect();
    const float scale = canvas->ScaleFactor();
    // Canvas units become whole pixels: a width of 300.4 at scale 1.5 gives 450.6, so 451. The
    // minimum of 1 keeps the texture size valid and the height usable as a divisor below.
    const int width = std::max(1, static_cast<int>(std::lround(area.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(area.height * scale)));
    // A new texture is made only when the pixel size changes, not every frame.
    if (!mPicture || mPicture->Width() != width || mPicture->Height() != height)
        mPicture = std::make_shared<engine::RenderTexture>(width, height);
    // Image and camera are both set on each sync, so neither keeps the old texture after a remake.
    image->renderTexture = mPicture;
    camera->targetTexture = mPicture;
    if (!camera->Enabled()) camera->SetEnabled(true);
    camera->orthographicSize = tips->FitOrthographicSize(static_cast<float>(width) / static_cast<float>(height));
}
