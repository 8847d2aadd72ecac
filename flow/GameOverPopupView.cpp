// The game-over popup: its texts and where the next button leads.
// SPDX-License-Identifier: MIT
#include "flow/GameOverPopupView.h"

#include "core/IAsyncHelper.h"
#include "flow/GameManager.h"
#include "flow/StoryManager.h"
#include "media/LocalizationManager.h"
#include "ui/UIManager.h"

// Fills the game-over popup from the game manager's last win and decides where its three buttons
// lead. Open writes the texts through Refresh and listens for a change of language, which runs
// Refresh again; Close and OnDestroy both end that listening. The levels and next buttons first
// let a due chapter end take over, and only then leave for the level select or the next level. The
// won board must be set before Open, because the win text is made from it.
bool GameOverPopupView::IsLastLevelOfTheGame() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->IsChapterLastLevel() || !game->GameLevelSettingSO) return false;
    return game->CurrentChapterIndex + 1 >= game->GameLevelSettingSO->ChapterCount();
}

namespace {
// Only the first "{0}" is replaced; a text without one comes back unchanged, so the number is then
// not shown.
std::string Format(const std::string& text, int value) {
    std::string out = text;
    if (const std::size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

// Without a localization manager the key itself is shown.
std::string SystemText(const char* key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedString_SystemTx(key) : std::string(key);
}
} // namespace

// With jumps 7, bestBefore 9, best 7 and fewest 5, the result names 7 twice, the badge is the new
// best and the quiet line names 5. With fewest 7 instead, the star and the fewest badge win and
// the new best goes unmentioned. A first win has bestBefore 0, so it earns no new-best badge.
GameOverPopupView::ResultLines GameOverPopupView::LinesFor(int jumps, int bestBefore, int best, int fewest) {
    ResultLines lines;
    lines.Result = Format(SystemText(kJumpsKey), jumps);
    // A single board keeps no results and arrives with best 0, which leaves this part out.
    if (best > 0) lines.Result += "    " + Format(SystemText(kBestKey), best);
    if (fewest > 0 && jumps == fewest) {
        lines.Badge = SystemText(kFewestKey);
        lines.Star = true;
    } else {
        if (bestBefore > 0 && jumps < bestBefore) lines.Badge = SystemText(kNewBestKey);
        if (fewest > 0) lines.Fewest = Format(SystemText(kFewestIsKey), fewest);
    }
    return lines;
}

void GameOverPopupView::Refresh() {
    if (const GameManager* game = GameManager::Instance()) {
        const GameManager::WinResult& win = game->LastWin();
        const ResultLines lines = LinesFor(win.Jumps, win.BestBefore, win.Best, win.Fewest);
        if (engine::TextLabel* result = ResultText.Get()) result->SetText(lines.Result);
        if (engine::TextLabel* badge = BadgeText.Get()) {
            badge->SetText(lines.Badge);
            // The label's object is switched both ways, since a refresh after another win may need
            // to bring back a badge hidden earlier.
            badge->gameObject().SetActive(!lines.Badge.empty());
        }
        if (engine::GameObject* star = BadgeStar.Get()) star->SetActive(lines.Star);
        if (engine::TextLabel* fewest = FewestText.Get()) {
            fewest->SetText(lines.Fewest);
            fewest->gameObject().SetActive(!lines.Fewest.empty());
        }
    }
    // A popup opened without a board still gets a win text, made from an empty board.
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
        engine::Ref<GameOverPopupView> self(this);
        // Kept until Unsubscribe; a nonzero id stops a second Open from adding a second handler.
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
    // Zero means not subscribed, so OnDestroy after Close does nothing more.
    if (mSubscription == 0) return;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->ELocalizationChanged.Remove(mSubscription);
    mSubscription = 0;
}

// False means nothing was done and the caller goes on with its own way out. An unfilled
// OpenChapterEnd counts as not due.
bool GameOverPopupView::OpenChapterEndIfDue() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->LastWin().ChapterFinished || !OpenChapterEnd) return false;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(UIPopup::GameOver);
    OpenChapterEnd();
    return true;
}

void GameOverPopupView::ReplayBtn_OnClick() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // The popup closes before the level restarts, and the random words open last, over the
    // restarted level.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(UIPopup::GameOver);
    game->ReplayThisLevel();
    // The win closed the random words; the game played again has them again.
    game->RandomWordsHook.Call(game->CurrentGridGraph());
}

void GameOverPopupView::LevelsBtn_OnClick() {
    // When the chapter end takes over, neither StopGame nor the level select is reached from here.
    if (OpenChapterEndIfDue()) return;
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    game->StopGame();
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseAllUIPopup();
        ui->OpenUIPage_WithFog(UIPage::LevelSelect);
    }
}

void GameOverPopupView::NextGameBtn_OnClick() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // Must precede the last-level test: a chapter finished for the first time would otherwise go
    // straight to TheChapterPlayOver and skip its chapter end.
    if (OpenChapterEndIfDue()) return;
    if (game->IsChapterLastLevel()) {
        game->TheChapterPlayOver(); // closes every recorded popup, this one included
        return;
    }
    Tovrin::Core::IAsyncHelper::Wrapper(game->GoNextLevel());
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(UIPopup::GameOver);
}
