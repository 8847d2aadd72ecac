// The story-word popups' shared body.
#include "ui/StoryWordPopup.h"

#include "ui/UIManager.h"

// Keeps the word in mWord and copies it to the label in SetWord and again in Open, so a word set
// before the label exists still shows.
void StoryWordPopup::Open() {
    if (engine::TextLabel* label = WordText.Get()) label->SetText(mWord);
    UIBase::Open();
}

void StoryWordPopup::Close() { UIBase::Close(); }

void StoryWordPopup::SetWord(std::string rWord) {
    mWord = std::move(rWord);
    if (engine::TextLabel* label = WordText.Get()) label->SetText(mWord);
}

void StoryWordPopup::CloseBtn_OnClick() {
    // Without a manager the popup stays as it is, yet OnClosed still runs.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(PopupType);
    if (OnClosed) OnClosed();
}
