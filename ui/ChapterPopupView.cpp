// The chapter-end popup.
// SPDX-License-Identifier: MIT
#include "ui/ChapterPopupView.h"

#include <algorithm>

#include <stdexcept>
#include <string>

#include "engine/render/Sprite.h"
#include "media/LocalizationManager.h"
#include "ui/UIManager.h"

// Fills the chapter-end screen, moves the game on and later hands over to a page. Open does the
// first two, so the current level has already changed while the popup is showing. The animation
// event bound here by name runs ChaterOver_Anim, which ends the level and leaves.
ChapterPopupView::ChapterPopupView() {
    AddAnimationEvent("ChaterOver_Anim", [this] { ChaterOver_Anim(); });
}

std::string ChapterPopupView::RecordLine() const {
    const LocalizationManager* texts = LocalizationManager::Instance();
    std::string line = texts ? texts->GetLocalizedString_SystemTx(kRecordKey) : std::string("{0} / {1}");
    // Only the first of each placeholder is replaced, and a text lacking one stays as it is: 9 and
    // 12 turn "{0} / {1}" into "9 / 12".
    if (const std::size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, std::to_string(RecordInFewest));
    if (const std::size_t at = line.find("{1}"); at != std::string::npos)
        line.replace(at, 3, std::to_string(RecordLevels));
    return line;
}

void ChapterPopupView::Open() {
    const LocalizationManager* texts = LocalizationManager::Instance();
    if (engine::TextLabel* label = mChapterEndText.Get()) label->SetText(Chapter.ShownName(texts));
    if (engine::TextLabel* label = RecordText.Get()) label->SetText(RecordLine());
    if (engine::Image* image = ChapterIcon.Get()) {
        image->sprite = Chapter.LoadIcon(256);
        image->gameObject().SetActive(image->sprite != nullptr);
    }
    const int count = ReadChapterCount ? ReadChapterCount() : 0;
    const int current = GetCurrentChapterIndex ? GetCurrentChapterIndex() : 0;
    // With 5 chapters, current 2 gives 3 and current 4 stays 4. The inner max keeps the upper
    // bound from dropping to -1 when the count is 0, which clamp does not allow.
    if (SetCurrentLevel) SetCurrentLevel(std::clamp(current + 1, 0, std::max(count - 1, 0)), 0);
    UIBase::Open();
}

void ChapterPopupView::Close() { UIBase::Close(); }

void ChapterPopupView::ChaterOver_Anim() {
    if (StopGame) StopGame();
    Close();
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseAllUIPopup();
        ui->OpenUIPage(LeadsToMainMenu ? UIPage::MainMenu : UIPage::LevelSelect);
    }
}
