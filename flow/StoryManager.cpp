// The story words' decisions and their attachment to the game manager, the views and the UI manager.
// SPDX-License-Identifier: MIT
#include "flow/StoryManager.h"

#include "flow/GameManager.h"
#include "flow/GameOverPopupView.h"
#include "flow/RandomWordPopupView.h"
#include "flow/StartWordPopupView.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "ui/GamePlayView.h"
#include "ui/UIManager.h"

using Tovrin::Core::GameSaveSystem;

namespace {
// Without a LocalizationManager the result is an empty string, the same value Login_GameWin takes
// to mean that no win word exists.
std::string LevelWord(const std::string& key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedString_LevelWord(key) : std::string();
}
} // namespace

// Checks Document() before touching UserData(), because the setting lives in the loaded save. With
// no save loaded, every operation that asks here does nothing, and Login_GameWin uses its general
// text.
bool StoryManager::PermitStory() {
    GameSaveSystem& save = GameSaveSystem::Instance();
    if (!save.Document()) return false;
    return save.UserData().UserSettingData.PermitStory;
}

void StoryManager::Attach(GameManager& rGameManager, UIManager& rUIManager) {
    // Both flags go back to false here so that no armed word or waiting offer from an earlier run
    // reaches the new one.
    NeedStartPopup = false;
    mStartWordOfferPending = false;
    rGameManager.StartWordResetHook.Add([this] { ResetStartWord(); });
    // The random words open first and a waiting start word second. StartWordPopupView::Open pauses
    // the random words through Logic_PlayRandom(true), so in the other order the pause would come
    // before they are opened.
    rGameManager.RandomWordsHook.Add([this](const GridGraph& board) {
        Logic_OpenRandom(board);
        if (mStartWordOfferPending) {
            // Cleared before the offer is made, so one end of the opening clip leads to at most
            // one deferred offer.
            mStartWordOfferPending = false;
            OfferStartWord(board);
        }
    });
    rGameManager.NextLevelStartWordHook.Add([this](const std::string& word) { Logic_StartWord(word); });
    rGameManager.WinStoryHook.Add([this] {
        // A win drops an offer still waiting for the finished level, closes its random words and
        // then arms the start word for the next one.
        mStartWordOfferPending = false;
        Logic_CloseRandom();
        ResetStartWord();
    });
    rGameManager.GameOverHook.Add([](UIBase& view, const GridGraph& board) {
        if (auto* popup = dynamic_cast<GameOverPopupView*>(&view)) popup->GridGraph = board;
    });
    rUIManager.ViewCreatedHook.Add([this](UIBase& view) { OnViewCreated(view); });
}

void StoryManager::OnViewCreated(UIBase& rView) {
    // The view's real type decides what is attached: the gameplay page reports the end of its
    // opening clip, and the random-word popup serves as the signal to add the reopening handler.
    if (auto* page = dynamic_cast<GamePlayView*>(&rView)) {
        page->OnReallyShow = [this] { GamePlay_ReallyShow(); };
    } else if (dynamic_cast<RandomWordPopupView*>(&rView) != nullptr) {
        // The views are made after the game manager attached its resume of play, so the
        // random words reopen after play has resumed.
        if (UIManager* ui = UIManager::Instance()) {
            ui->BackToGamePlayHook.Add([this] {
                GameManager* game = GameManager::Instance();
                if (game != nullptr && game->IsPlayingGame) Logic_OpenRandom(game->CurrentGridGraph());
            });
        }
    }
}

void StoryManager::ResetStartWord() {
    // With the story switch off the flag keeps its value; it is not cleared here.
    if (PermitStory()) NeedStartPopup = true;
}

void StoryManager::Logic_StartWord(std::string startWord) {
    if (!PermitStory() || !NeedStartPopup) return;
    if (UIManager* ui = UIManager::Instance()) {
        // The string passed in is a key. It moves into the callback, which looks up the localized
        // text when it sets up the view.
        ui->OpenUIPopup(UIPopup::StartWord, [word = std::move(startWord)](UIBase& view) {
            if (auto* popup = dynamic_cast<StartWordPopupView*>(&view)) popup->StartWord = LevelWord(word);
        });
    }
    // Disarming makes the word show once per arming: a second call returns at the check above
    // until ResetStartWord runs again.
    NeedStartPopup = false;
}

void StoryManager::Logic_OpenRandom(const GridGraph& gridGraph) {
    if (!PermitStory()) return;
    if (UIManager* ui = UIManager::Instance()) {
        // The callback holds the board by reference, so it must run while the caller's board still
        // exists.
        ui->OpenUIPopup(UIPopup::RandomWords, [&gridGraph](UIBase& view) {
            if (auto* popup = dynamic_cast<RandomWordPopupView*>(&view)) popup->GridGraph = gridGraph;
        });
    }
}

void StoryManager::Logic_CloseRandom() {
    if (!PermitStory()) return;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup(UIPopup::RandomWords);
}

void StoryManager::Logic_PlayRandom(bool isPause) {
    if (!PermitStory()) return;
    UIManager* ui = UIManager::Instance();
    auto* view = ui ? ui->GetPopupView<RandomWordPopupView>(UIPopup::RandomWords) : nullptr;
    if (view == nullptr) return;
    if (isPause)
        view->Pause();
    else
        view->Continue();
}

std::string StoryManager::Login_GameWin(const GridGraph& gridGraph) const {
    if (PermitStory()) {
        // A board whose win word has no entry (an author's new board keeps the built-in one)
        // still congratulates instead of showing an empty popup.
        std::string word = LevelWord(gridGraph.WinWord);
        if (!word.empty()) return word;
    }
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetLocalizedString_SystemTx("congratulations") : std::string();
}

void StoryManager::GamePlay_ReallyShow() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // The flag set here is taken up by the RandomWordsHook handler in Attach, which offers the
    // word of the board passed to that hook.
    if (game->IsReadying()) {
        mStartWordOfferPending = true;
        return;
    }
    if (game->IsPlayingGame) OfferStartWord(game->CurrentGridGraph());
}

void StoryManager::OfferStartWord(const GridGraph& rGridGraph) {
    if (rGridGraph.IsEnableStartWord) Logic_StartWord(rGridGraph.StartWord);
}
