// The chapter-end popup: names the finished chapter and leads back to the level select.
#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/ChapterInfo.h"
#include "ui/UIBase.h"

// Not registered with the UI manager: nothing opens it yet. The game layer fills the hooks.
class ChapterPopupView : public UIBase {
public:
    // Set when the template is built / by whoever opens it.
    engine::Ref<engine::TextLabel> mChapterEndText;
    ChapterInfo Chapter;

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
    // Called by its clip: stops the game, closes the popups and shows the level select.
    void ChaterOver_Anim();
};
