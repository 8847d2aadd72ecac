// The chapter-end popup: the finished chapter's art, name and record, then on to the next
// chapter in the level select; the same view closes the game after the last chapter.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/ChapterInfo.h"
#include "ui/UIBase.h"

// Not registered with the UI manager: the game scene builds it and opens it after the win popup
// of a chapter's first completion. The game layer fills the hooks.
class ChapterPopupView : public UIBase {
public:
    // Set when the template is built / by whoever opens it.
    engine::Ref<engine::TextLabel> mChapterEndText;
    ChapterInfo Chapter;
    // The chapter's icon, and "Won in the fewest jumps: 9 / 12".
    engine::Ref<engine::Image> ChapterIcon;
    engine::Ref<engine::TextLabel> RecordText;
    // The record shown: levels won in the fewest jumps, of the levels counted.
    int RecordInFewest = 0;
    int RecordLevels = 0;
    // The closing screen after the last chapter leads to the main menu instead.
    bool LeadsToMainMenu = false;
    static constexpr const char* kRecordKey = "chapterend_record";

    // The game's chapter count and current chapter, and where play goes next (chapter, level).
    std::function<int()> ReadChapterCount;
    std::function<int()> GetCurrentChapterIndex;
    std::function<void(int nChapter, int nLevel)> SetCurrentLevel;
    // Ends the level being played.
    std::function<void()> StopGame;

    ChapterPopupView();

    // Shows the chapter's name and moves the game to level 0 of the next chapter (the last
    // chapter stays), then opens.
    void Open() override;
    void Close() override;
    // "NextBtn": stops the game, closes the popups and this view, and shows the level select
    // (or the main menu after the last chapter).
    void ChaterOver_Anim();
    // The record line in the language of the moment.
    std::string RecordLine() const;
};
