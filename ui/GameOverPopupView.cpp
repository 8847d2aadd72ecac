// The plain game-over popup.
#include "ui/GameOverPopupView.h"

// Shows the win word and passes the next press to OnNext, if that is set.
void GameOverPopupView::Open() { UIBase::Open(); }

void GameOverPopupView::SetWinWord(std::string rWord) {
    if (engine::TextLabel* label = WinWordText.Get()) {
        // Tested before the move below, which leaves rWord in an unspecified state.
        label->gameObject().SetActive(!rWord.empty());
        label->SetText(std::move(rWord));
    }
}

void GameOverPopupView::NextGameBtn_OnClick() {
    if (OnNext) OnNext();
}
