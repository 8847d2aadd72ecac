// The chapter-end popup.
#include "ui/ChapterPopupView.h"

#include <algorithm>

#include "media/LocalizationManager.h"
#include "ui/UIManager.h"

// Splits the chapter change in two: Open already sets the next chapter, and the clip event bound
// here later stops the game and switches the page.
ChapterPopupView::ChapterPopupView() {
    AddAnimationEvent("ChaterOver_Anim", [this] { ChaterOver_Anim(); });
}

void ChapterPopupView::Open() {
    if (engine::TextLabel* label = mChapterEndText.Get()) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        label->SetText(texts ? texts->GetLocalizedString_LevelWord(Chapter.ChapterNameKey) : std::string());
    }
    const int count = ReadChapterCount ? ReadChapterCount() : 0;
    const int current = GetCurrentChapterIndex ? GetCurrentChapterIndex() : 0;
    // With 3 chapters, current 1 gives 2, while current 2 gives 3 and is cut back to 2. The inner
    // max keeps the upper bound at 0 for a count of 0, as std::clamp needs a low bound not above
    // the high one.
    if (SetCurrentLevel) SetCurrentLevel(std::clamp(current + 1, 0, std::max(count - 1, 0)), 0);
    UIBase::Open();
}

void ChapterPopupView::Close() { UIBase::Close(); }

void ChapterPopupView::ChaterOver_Anim() {
    if (StopGame) StopGame();
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseAllUIPopup();
        ui->OpenUIPage(UIPage::LevelSelect);
    }
}
