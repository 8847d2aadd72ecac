// The settings page: music, sound effects, story or play only, the language, the no-win cue,
// reduced motion, the text size, and in development builds two buttons that unlock progress without playing.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace Tovrin::Core {
class PlayerGlobalData;
class TipData;
} // namespace Tovrin::Core

// Each switch is a pair of objects of which exactly one is active after a refresh. Every change
// is stored at once and saved without waiting: in the save data, except the language, the
// no-win cue, reduced motion and the text size, which go to the small settings file beside it
// (media/LanguageSetting). Main thread only.
class SettingView : public UIBase {
public:
    // The message after "Show tips again".
    static constexpr const char* kTipsAgainTextKey = "settings_tipsagain_done";

    // The game layer fills these.
    // A level has been started and not stopped.
    std::function<bool()> IsPlayingGame;
    // The current chapter's music clip key (empty: none).
    std::function<std::string()> CurrentChapterBGM;
    // The level count of every chapter of the catalogue, in order.
    std::function<std::vector<std::int32_t>()> ChapterLevelCounts;
    // "Show tips again": every coach mark counts as not shown.
    std::function<void()> OnShowTipsAgain;

    // Set when the template is built.
    engine::Ref<engine::GameObject> BGM_Open, BGM_Close;
    engine::Ref<engine::GameObject> SE_Open, SE_Close;
    engine::Ref<engine::GameObject> Story_Open, Story_Close;
    engine::Ref<engine::GameObject> PlayOnly_Open, PlayOnly_Close;
    engine::Ref<engine::GameObject> NoWinCue_Open, NoWinCue_Close;
    engine::Ref<engine::GameObject> Motion_Open, Motion_Close;
    // One button per offered locale, in the order of the locale list; the selected one is marked.
    std::vector<engine::Ref<engine::GameObject>> LanguageBtns;
    // One button per text size of LanguageSetting::kTextSizes, in that order; the chosen one is marked.
    std::vector<engine::Ref<engine::GameObject>> TextSizeBtns;

    SettingView();
    ~SettingView() override;

    void Open() override;
    // The keys start on the first setting; Back, at the top, is a Shift+Tab or an Escape away.
    engine::GameObject* DefaultFocus() const override {
        return Root.Get() ? Root.Get()->Find("MusicRow/BGMBtn") : nullptr;
    }

    void RefreshBGMSetting(bool bIsOpen);
    void RefreshSESetting(bool bIsOpen);
    void RefreshStorySetting(bool bIsOpen);
    void RefreshNoWinCueSetting(bool bIsOpen);
    void RefreshMotionSetting(bool bIsOpen);
    // Marks the button of the selected locale.
    void RefreshLanguageSetting();
    // Marks the button of the chosen text size.
    void RefreshTextSizeSetting();

    void BGMBtn_OnClick();
    void SEBtn_OnClick();
    void StoryBtn_OnClick();
    void PlayOnlyBtn_OnClick();
    // Turns the gameplay page's "no win from here" cue on or off.
    void NoWinCueBtn_OnClick();
    // Reduced motion on or off (the player's choice from then on, whatever the system asks).
    void MotionBtn_OnClick();
    // The text size in per cent, one of LanguageSetting::kTextSizes (the text size buttons).
    void TextSizeBtn_OnClick(int percent);
    // "CloseBtn": back to the page before (the gameplay page resumes its level).
    void CloseBtn_OnClick();
    // "ShowTipsBtn": the coach marks come again; a short message says so.
    void ShowTipsAgainBtn_OnClick();
    // Selects the locale with this code (the language buttons).
    void LanguageBtn_OnClick(const std::string& code);
#if defined(QUORBEL_DEV_LOGGING)
    // Shows or hides the frame-rate display (set by the game scene).
    std::function<void()> OnToggleFrameRate;
    void FrameRateBtn_OnClick() {
        if (OnToggleFrameRate) OnToggleFrameRate();
    }
    void UnlockAllBtn_OnClick();
    void UnlockHalfBtn_OnClick();
#endif

    // The unlock of the developer buttons: chapters 0 .. count-1 of levelCounts, each with its
    // last level and the hint record of levels 0 .. 19. Writes nothing to disk.
    static void UnlockChapters(Tovrin::Core::PlayerGlobalData& rProgress, Tovrin::Core::TipData& rTips,
                               const std::vector<std::int32_t>& levelCounts, std::size_t count);
    // How many chapters the buttons visit for a catalogue of n: all, or the first n / 2.
    static std::size_t UnlockCount(std::size_t n, bool bHalf) { return bHalf ? n / 2 : n; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Save();
    std::uint64_t mLocaleSubscription = 0;
};
