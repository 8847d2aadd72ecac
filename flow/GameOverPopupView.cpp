// The game-over popup: its texts and where the next button leads.
#include "flow/GameOverPopupView.h"

#include "core/IAsyncHelper.h"
#include "flow/GameManager.h"
#include "flow/StoryManager.h"
#include "media/LocalizationManager.h"
#include "ui/UIManager.h"

// Fills the win popup and sends its button either to the next level or back to the level select.
// Open writes the texts and then listens for language changes, which run the same Refresh again;
// Close and OnDestroy both end that listening. The texts and the button ask the GameManager about
// the current level, so they must be read before it moves on.
bool GameOverPopupView::IsLastLevelOfTheGame() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->IsChapterLastLevel() || !game->GameLevelSettingSO) return false;
    return game->CurrentChapterIndex + 1 >= game->GameLevelSettingSO->ChapterCount();
}

void GameOverPopupView::Refresh() {
    // Without a board from the game manager, an empty one stands in, so the lookup still has an
    // argument.
    if (engine::TextLabel* text = mText.Get()) text->SetText(StoryManager::Instance().Login_GameWin(GridGraph.value_or(::GridGraph{})));
    if (engine::TextLabel* line = AllChaptersText.Get()) line->gameObject().SetActive(IsLastLevelOfTheGame());
    if (LocalizedLabel* next = NextBtnText.Get()) {
        const GameManager* game = GameManager::Instance();
        next->key = game != nullptr && game->IsChapterLastLevel() ? kChapterEndKey : kNextKey;
        next->Refresh();
    }
}

void GameOverPopupView::Open() {
    Refresh();
    // The win text follows a change of language while the popup is up.
    if (LocalizationManager* texts = LocalizationManager::Instance(); texts != nullptr && mSubscription == 0) {
        // The handler holds a Ref instead of this, so a language change after the view is gone
        // finds null and does nothing.
        engine::Ref<GameOverPopupView> self(this);
        mSubscription = texts->ELocalizationChanged.Add([self] {
            if (GameOverPopupView* view = self.Get()) view->Refresh();
        });
    }
    UIBase::Open();
}

void GameOverPopupView::Close() {
    Unsubscribe();
    UIBase::Close();
}

void GameOverPopupView::OnDestroy() { Unsubscribe(); }

void GameOverPopupView::Unsubscribe() {
    // Zero means not subscribed, so Close followed by OnDestroy removes the handler once, and a
    // later Open can subscribe again.
    if (mSubscription == 0) return;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->ELocalizationChanged.Remove(mSubscription);
    mSubscription = 0;
}

void GameOverPopupView::NextGameBtn_OnClick() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // False for a single board too, so its button goes on to GoNextLevel, which restarts that
    // board.
    if (game->IsChapterLastLevel()) {
        game->TheChapterPlayOver(); // closes every recorded popup, this one included
        return;
    }
    Tovrin::Core::IAsyncHelper::Wrapper(game->GoNextLevel());
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(UIPopup::GameOver);
}
