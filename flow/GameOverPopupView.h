// The game-over popup of a won level: the win word (or "congratulations"), what the game was
// worth (its jumps, the best, the proven fewest) and the replay, levels and next buttons.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "board/GridGraph.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "media/LocalizationChangedEvent.h"
#include "ui/LocalizedLabel.h"
#include "ui/UIBase.h"

class GameOverPopupView : public UIBase {
public:
    // The system-text entries of the next button: another level follows, or the chapter ends.
    static constexpr const char* kNextKey = "gameover_next";
    static constexpr const char* kChapterEndKey = "gameover_chapters";
    // The line under the win text after the last level of the last chapter.
    static constexpr const char* kAllChaptersKey = "gameover_allchapters";
    // The result lines; "{0}" stands for the number.
    static constexpr const char* kJumpsKey = "gameover_jumps";
    static constexpr const char* kBestKey = "gameover_best";
    static constexpr const char* kNewBestKey = "gameover_newbest";
    static constexpr const char* kFewestKey = "gameover_fewest";
    static constexpr const char* kFewestIsKey = "gameover_fewestis";

    // Set when the template is built.
    engine::Ref<engine::TextLabel> mText;
    engine::Ref<engine::TextLabel> AllChaptersText;
    engine::Ref<LocalizedLabel> NextBtnText;
    // "Jumps: 9   Best: 7"; the badge under it with its star (fewest) and the quiet line that
    // names the proven fewest when this game did not reach it.
    engine::Ref<engine::TextLabel> ResultText;
    engine::Ref<engine::TextLabel> BadgeText;
    engine::Ref<engine::GameObject> BadgeStar;
    engine::Ref<engine::TextLabel> FewestText;
    // Opens the chapter end after a chapter finished for the first time; the scene fills it.
    // Empty: the popup leads straight to the level select.
    std::function<void()> OpenChapterEnd;
    // The won level's board, given by the game manager just before the popup opens.
    std::optional<::GridGraph> GridGraph;

    // The win text, the end-of-game line and the next button's label, then the "open" clip.
    void Open() override;
    void Close() override;
    // The keys start on the next level.
    engine::GameObject* DefaultFocus() const override {
        return Root.Get() ? Root.Get()->Find("Panel/NextBtn") : nullptr;
    }
    // "NextBtn": the next level, or after a chapter's last level back to the level select.
    void NextGameBtn_OnClick();
    // "ReplayBtn": the same level again from its start.
    void ReplayBtn_OnClick();
    // "LevelsBtn": back to the level select (through the chapter end when it is due).
    void LevelsBtn_OnClick();

    // The result lines for a win, in the language of the moment (the popup and tests).
    struct ResultLines {
        std::string Result;
        std::string Badge; // "" : no badge
        bool Star = false;
        std::string Fewest; // "" : no line
    };
    static ResultLines LinesFor(int jumps, int bestBefore, int best, int fewest);

    // The won level was the last level of the last chapter.
    static bool IsLastLevelOfTheGame();

protected:
    void OnDestroy() override;

private:
    void Refresh();
    // Leaves for the level select; true when the chapter end took over instead.
    bool OpenChapterEndIfDue();
    void Unsubscribe();

    LocalizationChangedEvent::HandlerId mSubscription = 0;
};
