// The settings page: the switches, their saved values and the developer unlocks.
// SPDX-License-Identifier: MIT
#include "ui/SettingView.h"

#include "core/IAsyncHelper.h"
#include "engine/audio/AudioClip.h"
#include "engine/localization/Localization.h"
#include "engine/render/Image.h"
#include "engine/render/Toast.h"
#include "media/AudioManager.h"
#include "media/LanguageSetting.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "ui/UIManager.h"
#include "ui/ViewWidgets.h"

using Tovrin::Core::GameSaveSystem;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool bActive) {
    if (engine::GameObject* o = object.Get()) o->SetActive(bActive);
}
// An unselected language button: dimmer than a live one.
constexpr engine::Color kUnselectedColor{0.20f, 0.23f, 0.30f, 1.0f};
// One button of a row of choices: the chosen one lit and marked, the others dimmer.
void MarkChoice(engine::GameObject* button, bool bChosen) {
    // An unset button is passed over, so a row may be only partly filled.
    if (button == nullptr) return;
    if (auto* image = button->GetComponent<engine::Image>())
        image->color = bChosen ? ViewWidgets::ButtonColor() : kUnselectedColor;
    if (engine::GameObject* mark = button->Find("Selected")) mark->SetActive(bChosen);
}
// Returns a reference into the user data: the click handlers change the value in place and then
// call Save.
Tovrin::Core::UserSettingData& Settings() { return GameSaveSystem::Instance().UserData().UserSettingData; }
} // namespace

SettingView::SettingView() = default;
SettingView::~SettingView() = default;

void SettingView::Save() { Tovrin::Core::IAsyncHelper::Wrapper(GameSaveSystem::Instance().Save()); }

void SettingView::OnEnable() {
    // An id of 0 means not subscribed, so enabling twice adds no second handler. The handler
    // captures this, which is why OnDisable has to remove it.
    if (mLocaleSubscription == 0)
        mLocaleSubscription = engine::Localization::AddSelectedLocaleChanged([this](const engine::LocaleInfo&) {
            RefreshLanguageSetting();
        });
}

void SettingView::OnDisable() {
    if (mLocaleSubscription != 0) engine::Localization::RemoveSelectedLocaleChanged(mLocaleSubscription);
    // Back to 0, so that the next OnEnable subscribes again.
    mLocaleSubscription = 0;
}

void SettingView::Open() {
    // Each row is refreshed before UIBase::Open shows the page, so no old state appears. Without
    // an audio manager both sound switches show as on.
    const AudioManager* audio = AudioManager::Instance();
    RefreshBGMSetting(audio ? audio->PermitBGM : true);
    RefreshSESetting(audio ? audio->PermitSoundEffect : true);
    // Before the save data is read (views built on their own) the story shows as a new player's.
    RefreshStorySetting(GameSaveSystem::Instance().Document() ? Settings().PermitStory : false);
    RefreshLanguageSetting();
    RefreshNoWinCueSetting(LanguageSetting::Current().noWinCue);
    RefreshMotionSetting(LanguageSetting::ReducedMotion());
    RefreshTextSizeSetting();
    UIBase::Open();
}

void SettingView::RefreshBGMSetting(bool bIsOpen) {
    SetActive(BGM_Open, bIsOpen);
    SetActive(BGM_Close, !bIsOpen);
}

void SettingView::RefreshSESetting(bool bIsOpen) {
    SetActive(SE_Open, bIsOpen);
    SetActive(SE_Close, !bIsOpen);
}

// One saved flag drives two opposite switches. With the story on, Story_Open and PlayOnly_Close
// are active and the other two are not.
void SettingView::RefreshStorySetting(bool bIsOpen) {
    SetActive(Story_Open, bIsOpen);
    SetActive(Story_Close, !bIsOpen);
    SetActive(PlayOnly_Open, !bIsOpen);
    SetActive(PlayOnly_Close, bIsOpen);
}

void SettingView::RefreshNoWinCueSetting(bool bIsOpen) {
    SetActive(NoWinCue_Open, bIsOpen);
    SetActive(NoWinCue_Close, !bIsOpen);
}

void SettingView::RefreshMotionSetting(bool bIsOpen) {
    SetActive(Motion_Open, bIsOpen);
    SetActive(Motion_Close, !bIsOpen);
}

void SettingView::RefreshTextSizeSetting() {
    const int chosen = LanguageSetting::Current().textSize;
    // Buttons and sizes are paired by position, and the shorter list ends the loop. A chosen size
    // that is not in the table leaves these buttons all unmarked.
    for (std::size_t i = 0; i < TextSizeBtns.size() && i < LanguageSetting::kTextSizes.size(); ++i)
        MarkChoice(TextSizeBtns[i].Get(), LanguageSetting::kTextSizes[i] == chosen);
}

void SettingView::RefreshLanguageSetting() {
    const std::vector<engine::LocaleInfo>& locales = engine::Localization::Locales();
    const std::string& selected = engine::Localization::SelectedLocale().code;
    // Button i stands for locale i, so the buttons must be filled in the order of Locales(). The
    // selection is compared by code, not by position.
    for (std::size_t i = 0; i < LanguageBtns.size() && i < locales.size(); ++i) {
        MarkChoice(LanguageBtns[i].Get(), locales[i].code == selected);
    }
}

// Turning music off stops it at once. Turning it on starts a clip only while a game is being
// played and the chapter names one; otherwise just the permission changes. Without an audio
// manager the click does nothing, and the saved value stays as it was.
void SettingView::BGMBtn_OnClick() {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) return;
    audio->PermitBGM = !audio->PermitBGM;
    if (!audio->PermitBGM) {
        audio->StopBGM();
    } else if (IsPlayingGame && IsPlayingGame()) {
        const std::string clip = CurrentChapterBGM ? CurrentChapterBGM() : std::string();
        if (!clip.empty()) audio->PlayBGM(engine::AudioClip(clip));
    }
    RefreshBGMSetting(audio->PermitBGM);
    Settings().PermitBGM = audio->PermitBGM;
    Save();
}

// Flips the permission in the audio manager first, then copies it to the switch and the user data,
// so the three agree.
void SettingView::SEBtn_OnClick() {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) return;
    audio->PermitSoundEffect = !audio->PermitSoundEffect;
    RefreshSESetting(audio->PermitSoundEffect);
    Settings().PermitSound = audio->PermitSoundEffect;
    Save();
}

void SettingView::StoryBtn_OnClick() {
    // Sets the flag rather than toggling it, so a second press keeps the story on.
    // PlayOnlyBtn_OnClick is the way back.
    Settings().PermitStory = true;
    Save();
    RefreshStorySetting(Settings().PermitStory);
}

void SettingView::PlayOnlyBtn_OnClick() {
    Settings().PermitStory = false;
    Save();
    RefreshStorySetting(Settings().PermitStory);
}

void SettingView::NoWinCueBtn_OnClick() {
    // This value goes through LanguageSetting and its own file path, not the user data, so Save is
    // not called. The switch is then refreshed from Current(), showing the value that is really
    // held. Motion and text size work the same way.
    LanguageSetting::SaveNoWinCue(LanguageSetting::FilePath(), !LanguageSetting::Current().noWinCue);
    RefreshNoWinCueSetting(LanguageSetting::Current().noWinCue);
}

void SettingView::MotionBtn_OnClick() {
    LanguageSetting::SaveReducedMotion(LanguageSetting::FilePath(), !LanguageSetting::ReducedMotion());
    RefreshMotionSetting(LanguageSetting::ReducedMotion());
}

void SettingView::TextSizeBtn_OnClick(int percent) {
    LanguageSetting::SaveTextSize(LanguageSetting::FilePath(), percent);
    RefreshTextSizeSetting();
}

void SettingView::ShowTipsAgainBtn_OnClick() {
    if (OnShowTipsAgain) OnShowTipsAgain();
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without a text table the toast shows the key itself.
    engine::Toast::Show(texts ? texts->GetLocalizedString_SystemTx(kTipsAgainTextKey) : kTipsAgainTextKey);
}

void SettingView::CloseBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->BackUIPage();
}

// Does not mark the buttons itself: that happens in the handler added by OnEnable, when the locale
// change is reported.
void SettingView::LanguageBtn_OnClick(const std::string& code) { engine::Localization::SetSelectedLocale(code); }

// Works only on the data passed in and does not save, so the caller must. It stops at count or at
// the end of levelCounts, whichever comes first: with counts of 20 and 12 and a count of 1, only
// chapter 0 is handled.
void SettingView::UnlockChapters(Tovrin::Core::PlayerGlobalData& rProgress, Tovrin::Core::TipData& rTips,
                                 const std::vector<std::int32_t>& levelCounts, std::size_t count) {
    for (std::size_t c = 0; c < count && c < levelCounts.size(); ++c) {
        const auto chapter = static_cast<std::int32_t>(c);
        rProgress.UnLockChapter(chapter);
        // Turns a number of levels into the zero-based index of the last one: 12 levels give 11.
        rProgress.UnLockLevel(chapter, levelCounts[c] - 1);
        // Twenty levels whatever the chapter's real count: the hint records of a full chapter.
        for (std::int32_t level = 0; level < 20; ++level) rTips.Test_UnlockLevelAllTip(chapter, level);
    }
}

#if defined(QUORBEL_DEV_LOGGING)
void SettingView::UnlockAllBtn_OnClick() {
    // With the hook empty the list is empty too, so no chapter is unlocked.
    const std::vector<std::int32_t> counts = ChapterLevelCounts ? ChapterLevelCounts() : std::vector<std::int32_t>{};
    // Must stay a reference: a copy would take the unlocks and leave the slot unchanged when Save
    // runs.
    auto& slot = GameSaveSystem::Instance().UserSlotData();
    UnlockChapters(slot.PlayerGlobalData, slot.TipData, counts, UnlockCount(counts.size(), false));
    Save();
}

void SettingView::UnlockHalfBtn_OnClick() {
    const std::vector<std::int32_t> counts = ChapterLevelCounts ? ChapterLevelCounts() : std::vector<std::int32_t>{};
    auto& slot = GameSaveSystem::Instance().UserSlotData();
    // Differs from UnlockAllBtn_OnClick only in the flag passed to UnlockCount, so a change to one
    // handler usually belongs in both.
    UnlockChapters(slot.PlayerGlobalData, slot.TipData, counts, UnlockCount(counts.size(), true));
    Save();
}
#endif
