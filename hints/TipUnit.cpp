// One entry of the hint list.
// SPDX-License-Identifier: MIT
#include "hints/TipUnit.h"

#include <string>

#include "core/IAsyncHelper.h"
#include "core/Utils.h"
#include "engine/render/Toast.h"
#include "hints/AdvProxy.h"
#include "hints/GraphTipManager.h"
#include "media/AudioManager.h"
#include "media/LocalizationManager.h"
#include "ui/UIManager.h"

namespace {
// Turns the level's hint record and the ad's readiness into an entry's state, and lets that state
// decide its look, its words and what a press does. Refresh recomputes the state and Btn_OnClick
// acts on the stored one, so a press matches what was last shown. Messages go out as localized
// toasts, or as the bare key when there is no LocalizationManager.
void ShowSystemToast(const std::string& key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    engine::Toast::Show(texts ? texts->GetLocalizedString_SystemTx(key) : key);
}

engine::Color ColorOf(const int (&rgba)[4]) { return Tovrin::Core::Utils::ToColor(rgba[0], rgba[1], rgba[2], rgba[3]); }
} // namespace

void TipUnit::Init(std::int32_t nIndex) {
    index = nIndex;
    if (engine::TextLabel* name = TipName.Get()) name->SetText(std::to_string(index + 1));
    Refresh();
    // Comes after Refresh, which sets Status. Later refreshes leave this colour as it is.
    if (engine::TextLabel* name = TipName.Get())
        name->color = ColorOf(Status == TipUnitStatus::Locked ? kLockedColor : kOpenColor);
}

TipUnitStatus TipUnit::ComputeStatus() const {
    // Without a reader the level counts as having no record. At -1 entry 0 is the next to unlock;
    // at 1, entries 0 and 1 are open, 2 waits for a video and 3 onward are locked.
    const std::int32_t unlocked = ReadCurrentLevel ? ReadCurrentLevel().UnlockedNum() : -1;
    if (index <= unlocked) return TipUnitStatus::Unlock;
    if (index == unlocked + 1) {
        const AdvProxy* proxy = AdvProxy::Instance();
        return proxy != nullptr && proxy->RewardedAdLoaded ? TipUnitStatus::LoadSuccess : TipUnitStatus::LoadFailed;
    }
    return TipUnitStatus::Locked;
}

const char* TipUnit::WordsKey(TipUnitStatus status) {
    switch (status) {
    case TipUnitStatus::LoadFailed: return "tipoverview_novideo";
    case TipUnitStatus::LoadSuccess: return "tipoverview_watchvideo";
    case TipUnitStatus::Unlock: return "tipoverview_open";
    // Leaves the switch for the shared return below, so a value outside the enum also reads as
    // locked.
    case TipUnitStatus::Locked: break;
    }
    return "tipoverview_locked";
}

void TipUnit::Refresh() {
    Status = ComputeStatus();
    if (LocalizedLabel* words = StateWords.Get()) {
        // The key has to be in place before the label refreshes, or it would show the previous
        // state's words.
        words->key = WordsKey(Status);
        words->Refresh();
        if (engine::TextLabel* text = words->label.Get())
            text->color = ColorOf(Status == TipUnitStatus::LoadSuccess ? kWordsOnBrightColor : kWordsColor);
    }
    const auto show = [](const engine::Ref<engine::GameObject>& look, bool on) {
        if (engine::GameObject* object = look.Get()) object->SetActive(on);
    };
    show(Locked_Status, Status == TipUnitStatus::Locked);
    show(LoadFailed_Status, Status == TipUnitStatus::LoadFailed);
    show(LoadSuccess_Status, Status == TipUnitStatus::LoadSuccess);
    show(Unlock_Status, Status == TipUnitStatus::Unlock);
}

void TipUnit::Btn_OnClick() {
    switch (Status) {
    case TipUnitStatus::LoadFailed: ShowSystemToast("advloadfailed"); break;
    case TipUnitStatus::LoadSuccess:
        // Nothing is unlocked here: the outcome arrives through the proxy's show result, which the
        // list handles before refreshing its entries.
        if (AdvProxy* proxy = AdvProxy::Instance()) proxy->ShowRewardedAd();
        break;
    case TipUnitStatus::Unlock:
        // The move to this step is started but not awaited, so the popup opens without waiting for
        // it to finish.
        if (GraphTipManager* tips = GraphTipManager::Instance())
            Tovrin::Core::IAsyncHelper::Wrapper(tips->GoPointAsync(index));
        if (UIManager* ui = UIManager::Instance()) ui->OpenUIPopup(UIPopup::TipDetail);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SEType::Tip);
        break;
    case TipUnitStatus::Locked: ShowSystemToast("advlocked"); break;
    }
}
