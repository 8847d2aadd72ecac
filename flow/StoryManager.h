// Decides when the story texts are shown: the start word once per arming, the random words
// while a level is played, and the win text of the game-over popup.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "board/GridGraph.h"
#include "core/Singleton.h"

class GameManager;
class UIBase;
class UIManager;

// Main thread only. Every operation first reads the player's story switch from the save data.
class StoryManager : public Tovrin::Core::Singleton<StoryManager> {
public:
    // The start word is armed for the coming level.
    bool NeedStartPopup = false;

    // Attaches to the game manager's hooks and, once the views are made, to the gameplay page,
    // the hint overview and the UI manager's back-to-gameplay hook. A new game run starts
    // disarmed.
    void Attach(GameManager& rGameManager, UIManager& rUIManager);

    void ResetStartWord();
    void Logic_StartWord(std::string startWord);
    void Logic_OpenRandom(const GridGraph& gridGraph);
    void Logic_CloseRandom();
    void Logic_PlayRandom(bool isPause);
    // The game-over popup's text: the level's win word, or "congratulations" with story off.
    std::string Login_GameWin(const GridGraph& gridGraph) const;

    // The gameplay page's opening clip has ended: offers the current board's start word. While
    // the level is still being readied the offer waits for the end of the level start, so the
    // word is armed, the board is built and the pause holds.
    void GamePlay_ReallyShow();
    // The player's story switch; off while no save data is loaded.
    static bool PermitStory();

private:
    friend class Tovrin::Core::Singleton<StoryManager>;
    StoryManager() = default;

    void OnViewCreated(UIBase& rView);
    void OfferStartWord(const GridGraph& rGridGraph);

    bool mStartWordOfferPending = false;
};
