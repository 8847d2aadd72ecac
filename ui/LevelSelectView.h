// The plain level-select page: a chapter list and the level grid of the chosen chapter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Button.h"
#include "ui/UIBase.h"

// The game layer fills the hooks; without them the view shows no chapter and presses do
// nothing but move the selection.
class LevelSelectView : public UIBase {
public:
    // What the view shows of one chapter of the catalogue.
    struct ChapterInfo {
        std::string name;     // shown as is
        int levelCount = 0;   // levels of the chapter
        int openLevels = 0;   // the first openLevels levels can be played
        bool unlocked = false;
    };

    // The catalogue as it is now, read on every open and chapter press.
    std::function<std::vector<ChapterInfo>()> ReadChapters;
    // The game's current chapter, read on every open (index into ReadChapters()).
    std::function<int()> ReadCurrentChapter;
    // An unlocked chapter other than the shown one was pressed: becomes current.
    std::function<void(int nChapterIndex)> OnChapterPressed;
    // An open level of the shown chapter was pressed (index from 0): start it.
    std::function<void(int nLevelID)> OnLevelPressed;
    // The open clip has ended: loaded chapters and the play scenes can be released.
    std::function<void()> OnOpenFinished;

    // Set when the template is built: the chapter list and the level grid.
    engine::Ref<engine::GameObject> ChapterItemParent;
    engine::Ref<engine::GameObject> LevelContent;

    LevelSelectView();

    void Open() override;

    // Buttons "Chapter_1".."Chapter_M" and "Level_1".."Level_N" below the two parents.
    void ChatperBtn_OnClick(int nChapterIndex);
    void LevelBtn_OnClick(int nLevelID);
    // "BackBtn": to the main menu behind the fog.
    void CloseBtn_OnClick();
    void OpenFinished_Anim();

    int ShownChapter() const { return mChapterIndex; }

private:
    // Rebuilds both lists from the hooks, reusing buttons (never destroying any).
    void Refresh();
    engine::Button* ButtonAt(std::vector<engine::Ref<engine::Button>>& pool, engine::GameObject* parent,
                             const std::string& prefix, std::size_t index);

    std::vector<ChapterInfo> mChapters;
    int mChapterIndex = -1;
    std::vector<engine::Ref<engine::Button>> mChapterButtons;
    std::vector<engine::Ref<engine::Button>> mLevelButtons;
};
