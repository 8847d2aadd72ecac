// The level-select page: one entry per chapter and, under the selected one, its level grid.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/EventArg.h"
#include "core/GameObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "ui/ChapterInfo.h"
#include "ui/ChapterItem.h"
#include "ui/LevelItem.h"
#include "ui/UIBase.h"

// Unlock state comes from the current save slot. The game layer fills the hooks (the views
// do not know the game manager); with them empty the view shows no chapter. Main thread only.
namespace engine {
class CompactLayout;
}

class LevelSelectView : public UIBase {
public:
    static constexpr int kLevelPoolSize = 20;

    // Set when the template is built: the entry templates, the list and the level grid in it.
    engine::Template ChapterItemTemplate;
    engine::Template LevelItemTemplate;
    engine::Ref<engine::GameObject> ChapterItemParent;
    engine::Ref<engine::GameObject> LevelContent;
    // The page's compact placements (a phone held sideways), if any: while they are in use the
    // open chapter's levels stand beside the chapter list instead of under it.
    engine::CompactLayout* Compact = nullptr;

    // The chapter catalogue, in play order.
    std::function<std::vector<ChapterInfo>()> ReadChapterList;
    // The game's current chapter.
    std::function<int()> GetCurrentChapterIndex;
    std::function<void(int)> SetCurrentChapterIndex;
    // Starts a level of the current chapter without waiting.
    std::function<void(int)> ReadyPlayLevelByIndex;
    // The levels of a chapter known not to be playable (their boards could not be read when the
    // chapter was last loaded), without reading anything.
    std::function<std::vector<int>(int chapter)> ReadUnavailableLevels;
    // How well a level of a chapter went, and how many of a chapter's levels were won.
    std::function<LevelItem::Mark(int chapter, int level)> ReadLevelMark;
    std::function<int(int chapter)> ReadChapterWon;
    // Releases the loaded chapters and unloads the play and tip scenes.
    std::function<void()> ReleasePlayContent;

    LevelSelectView();
    ~LevelSelectView() override;

    // Binds the chapter-selected event and makes the level pool.
    void OnCreate() override;
    // Builds the chapter entries from the catalogue, once; later calls do nothing. The game
    // layer calls it after filling the hooks, and the first Open does if nobody has.
    void CreateChapterItems();

    void Open() override;
    // The keys start on the furthest open level of the open chapter, else on that chapter.
    engine::GameObject* DefaultFocus() const override;
    void RefreshLevelItemList(ChapterItem& rChapterItem);
    // Sets the shown levels' statuses again (after a level start found a level unplayable).
    void RefreshLevelStatuses();
    void ChapterSelect_OnHandler(const Tovrin::Core::EventArg& rEventArg);
    // "BackBtn": to the main menu behind the fog.
    void CloseBtn_OnClick();
    void OpenFinished_Anim();

    const std::vector<engine::Ref<ChapterItem>>& ChapterItems() const { return mChapterItem; }
    const std::vector<engine::Ref<LevelItem>>& LevelItems() const { return mLevelItemList; }
    const Tovrin::Core::GameObjectPool* LevelItemPool() const { return mLevelItemPool.get(); }
    // The index of the chapter whose levels are shown, or -1.
    int ShownChapter() const { return mChapter ? mChapterIndex : -1; }

protected:
    void OnDestroy() override;

private:
    ChapterItem::ItemStatus StatusOfChapter(int c) const;
    bool IsUnavailable(int level) const;
    // Stacks the list's active children top down in sibling order and shrinks the list to fit.
    void LayoutList();

public:
    // Places the chapter entries and the open chapter's levels again (the canvas changed).
    void Relayout() { LayoutList(); }
    void Unbind();

    std::vector<engine::Ref<ChapterItem>> mChapterItem;
    std::vector<engine::Ref<LevelItem>> mLevelItemList;
    std::vector<ChapterInfo> mChapters;
    std::optional<ChapterInfo> mChapter;
    int mChapterIndex = -1;
    std::vector<int> mUnavailableLevels; // of the chapter shown
    std::unique_ptr<Tovrin::Core::GameObjectPool> mLevelItemPool;
    bool mChapterItemsBuilt = false;
    bool mBound = false;
};
