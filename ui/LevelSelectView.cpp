// The level-select page: chapter entries built once, the pooled level grid under the chosen one.
// SPDX-License-Identifier: MIT
#include "ui/LevelSelectView.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/render/CompactLayout.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Toast.h"
#include "media/LocalizationManager.h"
#include "save/GameSaveSystem.h"
#include "ui/UIManager.h"

namespace {
// Builds the level-select list: chapter entries made once, and one grid of pooled level tiles that
// moves under the chosen chapter. Open refreshes the chapter statuses and fills the grid for the
// current chapter; a chapter press arrives as an event and refills it through the same
// RefreshLevelItemList, which then sets the tile statuses from the save and lays the list out.
// mChapter and mChapterIndex carry the shown chapter between these steps. OnCreate has to run
// before Open, since it makes the pool the grid draws from.
constexpr int kColumns = 5;
constexpr float kLevelCell = 150.0f; // a level tile with its gap
constexpr float kGridPadding = 20.0f;
constexpr float kRowGap = 14.0f;

// Null while no save document is loaded or when the slot lookup throws out_of_range; the callers
// below turn that into -1, nothing unlocked.
const Tovrin::Core::PlayerGlobalData* Progress() {
    auto& save = Tovrin::Core::GameSaveSystem::Instance();
    if (!save.Document()) return nullptr;
    try {
        return &save.UserSlotData().PlayerGlobalData;
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// The highest unlocked level of a chapter; -1 (none) for a chapter the save has no entry for.
int UnlockedLevel(int chapter) {
    const Tovrin::Core::PlayerGlobalData* progress = Progress();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (progress == nullptr || chapter < 0 || static_cast<std::size_t>(chapter) >= progress->UnlockLevelList().size())
        return -1;
    return progress->GetChapterUnlockLevel(chapter);
}

// Without progress the result is -1, which is below chapter 0, so StatusOfChapter locks every
// chapter.
int UnlockedChapter() {
    const Tovrin::Core::PlayerGlobalData* progress = Progress();
    return progress ? progress->UnlockChapterIndex : -1;
}
} // namespace

LevelSelectView::LevelSelectView() {
    AddAnimationEvent("OpenFinished_Anim", [this] { OpenFinished_Anim(); });
}

LevelSelectView::~LevelSelectView() { Unbind(); }

void LevelSelectView::OnCreate() {
    UIBase::OnCreate();
    Tovrin::Core::EventManager::Instance().Binding(
        Tovrin::Core::GameEvent::kEventChapterSeleted,
        Tovrin::Core::Listener(this, &LevelSelectView::ChapterSelect_OnHandler));
    mBound = true;
    // Without a tile template or a content object no pool is made, and RefreshLevelItemList then
    // returns without touching the grid.
    if (LevelItemTemplate && LevelContent.Get())
        mLevelItemPool =
            std::make_unique<Tovrin::Core::GameObjectPool>(LevelItemTemplate, LevelContent.Get(), kLevelPoolSize);
}

void LevelSelectView::CreateChapterItems() {
    // The built flag is set only after these checks pass, so an Open that comes before the hooks
    // are filled leaves the work to a later one.
    if (mChapterItemsBuilt || !ReadChapterList || !ChapterItemTemplate || !ChapterItemParent.Get()) return;
    mChapterItemsBuilt = true;
    mChapters = ReadChapterList();
    for (std::size_t c = 0; c < mChapters.size(); ++c) {
        engine::GameObject* entry = ChapterItemTemplate(ChapterItemParent.Get());
        if (entry == nullptr) continue;
        if (entry->Parent() != ChapterItemParent.Get()) entry->SetParent(ChapterItemParent.Get(), false);
        entry->SetAsLastSibling();
        entry->SetName("Chapter_" + std::to_string(c + 1));
        auto* item = entry->GetComponent<ChapterItem>();
        if (item == nullptr) continue;
        // The lambdas look the page's hooks up when called, so a hook filled or replaced after the
        // entries were built still takes effect.
        item->ReadCurrentChapterIndex = [this] { return GetCurrentChapterIndex ? GetCurrentChapterIndex() : 0; };
        item->WriteCurrentChapterIndex = [this](int index) {
            if (SetCurrentChapterIndex) SetCurrentChapterIndex(index);
        };
        item->OnCreate();
        const int index = static_cast<int>(c);
        item->SetChapter(index, mChapters[c]);
        item->SetStatus(StatusOfChapter(index));
        mChapterItem.emplace_back(item);
    }
}

// The unlocked index is inclusive: at 2, chapters 0 to 2 are unlocked and chapter 3 is locked.
ChapterItem::ItemStatus LevelSelectView::StatusOfChapter(int c) const {
    return UnlockedChapter() < c ? ChapterItem::ItemStatus::locked : ChapterItem::ItemStatus::unlocked;
}

// Statuses and progress are read afresh on each opening, so what was won since the last one shows.
// The content is ready before the base class opens the page.
void LevelSelectView::Open() {
    CreateChapterItems();
    for (std::size_t c = 0; c < mChapterItem.size(); ++c) {
        if (ChapterItem* item = mChapterItem[c].Get()) {
            item->SetStatus(StatusOfChapter(static_cast<int>(c)));
            item->SetProgress(ReadChapterWon ? ReadChapterWon(static_cast<int>(c)) : 0, mChapters[c].LevelCount);
        }
    }
    const int current = GetCurrentChapterIndex ? GetCurrentChapterIndex() : 0;
    if (current >= 0 && static_cast<std::size_t>(current) < mChapterItem.size()) {
        mChapter = mChapters[static_cast<std::size_t>(current)];
        mChapterIndex = current;
        if (ChapterItem* item = mChapterItem[static_cast<std::size_t>(current)].Get()) {
            // Must follow the loop above, which has just set this entry to plain locked or
            // unlocked.
            item->SetStatus(ChapterItem::ItemStatus::selected);
            RefreshLevelItemList(*item);
        }
    }
    UIBase::Open();
}

// Hands the old tiles back, moves and resizes the grid, takes a tile per level, then sets statuses
// and positions. Both Open and a chapter press end up here.
void LevelSelectView::RefreshLevelItemList(ChapterItem& rChapterItem) {
    engine::GameObject* content = LevelContent.Get();
    engine::GameObject* list = ChapterItemParent.Get();
    if (content == nullptr || list == nullptr || !mLevelItemPool) return;
    // Freed before any new tile is taken, so the pool can hand the same ones out again.
    for (engine::Ref<LevelItem>& entry : mLevelItemList) {
        if (LevelItem* item = entry.Get()) {
            item->gameObject().SetName("LevelItem"); // only shown entries carry a level's name
            mLevelItemPool->Free(&item->gameObject());
        }
    }
    content->SetParent(list, true);
    // LayoutList stacks the children in sibling order, so this place decides which chapter the
    // grid hangs under: for chapter 1 it is index 2, after entries 0 and 1.
    content->SetSiblingIndex(static_cast<std::size_t>(rChapterItem.ChapterIndex() + 1));
    mLevelItemList.clear();

    const int count = mChapter ? std::max(mChapter->LevelCount, 0) : 0;
    // Rounds up to whole rows: 12 levels give (12 + 4) / 5 = 3 rows and a height of 3 * 150 + 40 =
    // 490.
    const int rows = (count + kColumns - 1) / kColumns;
    const float gridHeight = static_cast<float>(rows) * kLevelCell + 2 * kGridPadding;
    if (auto* rect = content->GetComponent<engine::RectTransform>()) rect->sizeDelta.y = gridHeight;
    for (int l = 0; l < count; ++l) {
        engine::GameObject* entry = mLevelItemPool->Allocate();
        entry->SetParent(content, false);
        entry->SetAsLastSibling();
        entry->SetName("Level_" + std::to_string(l + 1));
        if (auto* rect = entry->GetComponent<engine::RectTransform>()) {
            const int column = l % kColumns;
            const int row = l / kColumns;
            rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            // Columns are centred about the middle one: column 0 lies at (0 - 2) * 150 = -300 and
            // column 4 at 300. Rows go down from the top edge: row 0 at -(20 + 75) = -95, row 1 at
            // -245.
            rect->anchoredPosition = {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kLevelCell,
                                      -(kGridPadding + kLevelCell / 2 + static_cast<float>(row) * kLevelCell)};
        }
        auto* item = entry->GetComponent<LevelItem>();
        if (item == nullptr) continue;
        item->ReadyPlayLevelByIndex = [this](int level) {
            if (ReadyPlayLevelByIndex) ReadyPlayLevelByIndex(level);
        };
        item->ShowUnavailable = [] {
            const LocalizationManager* texts = LocalizationManager::Instance();
            engine::Toast::Show(texts ? texts->GetLocalizedString_SystemTx(LevelItem::kUnavailableTextKey)
                                      : LevelItem::kUnavailableTextKey);
        };
        item->SetLevelID(l);
        mLevelItemList.emplace_back(item);
    }
    // Needs the finished list, because its size bounds the status loop. Layout comes last and uses
    // the grid height set above.
    RefreshLevelStatuses();
    LayoutList();
}

bool LevelSelectView::IsUnavailable(int level) const {
    return std::find(mUnavailableLevels.begin(), mUnavailableLevels.end(), level) != mUnavailableLevels.end();
}

void LevelSelectView::RefreshLevelStatuses() {
    // Refilled first, since IsUnavailable searches this list for the rest of the method. No hook
    // or no chapter leaves it empty, and no level counts as unavailable.
    mUnavailableLevels = ReadUnavailableLevels && mChapter ? ReadUnavailableLevels(mChapterIndex) : std::vector<int>{};
    const int count = static_cast<int>(mLevelItemList.size());
    // A level that cannot be played does not hold the ones after it back: the furthest unlocked
    // level reaches past it, as a win of the level before it would have.
    int unlocked = UnlockedLevel(GetCurrentChapterIndex ? GetCurrentChapterIndex() : 0);
    while (unlocked >= 0 && unlocked + 1 < count && IsUnavailable(unlocked)) ++unlocked;
    // Example: of 6 levels the save unlocks up to 2 and level 2 is unavailable. The loop above
    // moved the limit to 3, so level 3 is unlocked and level 4 stays locked.
    for (int l = 0; l < count; ++l) {
        LevelItem* item = mLevelItemList[static_cast<std::size_t>(l)].Get();
        if (item == nullptr) continue;
        // Tested before the limit, so an unreadable level beyond it shows as unavailable too, not
        // as locked.
        if (IsUnavailable(l))
            item->SetStatus(LevelItem::ItemStatus::unavailable);
        else
            item->SetStatus(unlocked < l ? LevelItem::ItemStatus::locked : LevelItem::ItemStatus::unlocked);
        item->SetMark(ReadLevelMark ? ReadLevelMark(mChapterIndex, l) : LevelItem::Mark::none);
    }
}

// Stacks the active children from the top down in sibling order, with the grid either in the stack
// or beside it in the compact layout, then scales the list to its room.
void LevelSelectView::LayoutList() {
    engine::GameObject* list = ChapterItemParent.Get();
    auto* listRect = list ? list->GetComponent<engine::RectTransform>() : nullptr;
    if (listRect == nullptr) return;
    const bool beside = Compact != nullptr && Compact->Compact();
    float y = 0.0f;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
        engine::GameObject* child = list->Child(i);
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!child->ActiveSelf() || rect == nullptr) continue;
        // Anchored to the top centre with a centred pivot, so the positions below are those of
        // each child's middle, measured down from the top of the list.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->pivot = {0.5f, 0.5f};
        if (beside && child == LevelContent.Get()) {
            // To the right of the chapters, level with the first of them.
            rect->anchoredPosition = {rect->sizeDelta.x + kRowGap * 3, -rect->sizeDelta.y / 2};
            // Skips the height sum, so the chapters close up as if the grid were not among them,
            // and its height plays no part in the scale.
            continue;
        }
        // Two children 100 high get their middles at -50 and -164, and y ends at 228, the last gap
        // included.
        rect->anchoredPosition = {0.0f, -(y + rect->sizeDelta.y / 2)};
        y += rect->sizeDelta.y + kRowGap;
    }
    // Too long for its room (many levels on a short screen): the whole list shrinks to fit.
    const float room = listRect->LocalRect().height;
    // A stack of 1200 in a room of 900 is drawn at 0.75. A shorter stack keeps its size, and a
    // room of 0 leaves the scale at 1.
    const float scale = y > room && room > 0.0f ? room / y : 1.0f;
    list->GetTransform().localScale = {scale, scale, 1.0f};
}

// Argument 0 is the pressed entry, argument 1 the index of the chapter chosen before it; a
// negative or too large index means no entry to reset.
void LevelSelectView::ChapterSelect_OnHandler(const Tovrin::Core::EventArg& rEventArg) {
    auto* pressed = rEventArg.Get<ChapterItem*>(0);
    const auto previous = rEventArg.Get<std::int32_t>(1);
    if (pressed == nullptr) return;
    // Pressing the chapter already shown keeps its grid, so the tiles are not freed and rebuilt
    // for nothing.
    if (mChapter && mChapterIndex == pressed->ChapterIndex()) return;
    mChapter = pressed->Chapter();
    mChapterIndex = pressed->ChapterIndex();
    if (previous >= 0 && static_cast<std::size_t>(previous) < mChapterItem.size())
        if (ChapterItem* before = mChapterItem[static_cast<std::size_t>(previous)].Get())
            before->SetStatus(ChapterItem::ItemStatus::unlocked);
    RefreshLevelItemList(*pressed);
}

void LevelSelectView::CloseBtn_OnClick() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUIPage_WithFog(UIPage::MainMenu);
}

// Runs from the animation event registered in the constructor, so the play content is held until
// the opening animation reaches it.
void LevelSelectView::OpenFinished_Anim() {
    if (ReleasePlayContent) ReleasePlayContent();
}

void LevelSelectView::OnDestroy() { Unbind(); }

// Called from both OnDestroy and the destructor; mBound makes the second call do nothing, and also
// covers a page whose OnCreate never ran.
void LevelSelectView::Unbind() {
    if (!mBound) return;
    mBound = false;
    Tovrin::Core::EventManager::Instance().Unbinding(
        Tovrin::Core::GameEvent::kEventChapterSeleted,
        Tovrin::Core::Listener(this, &LevelSelectView::ChapterSelect_OnHandler));
}

engine::GameObject* LevelSelectView::DefaultFocus() const {
    // Searched from the end, so focus lands on the furthest level that can be played, passing over
    // locked and unavailable tiles. With none on show it falls to the selected chapter, and
    // failing that to null.
    for (auto it = mLevelItemList.rbegin(); it != mLevelItemList.rend(); ++it) {
        const LevelItem* item = it->Get();
        if (item != nullptr && item->gameObject().ActiveInHierarchy() &&
            item->Status() == LevelItem::ItemStatus::unlocked)
            return &const_cast<LevelItem*>(item)->gameObject();
    }
    for (const engine::Ref<ChapterItem>& chapter : mChapterItem)
        if (const ChapterItem* c = chapter.Get(); c != nullptr && c->Status() == ChapterItem::ItemStatus::selected)
            return &const_cast<ChapterItem*>(c)->gameObject();
    return nullptr;
}
