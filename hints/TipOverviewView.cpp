// The hint list popup.
// SPDX-License-Identifier: MIT
#include "hints/TipOverviewView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/CoroutineManager.h"
#include "core/IAsyncHelper.h"
#include "engine/RoutineWaits.h"
#include "engine/render/RectTransform.h"
#include "hints/AdvProxy.h"
#include "hints/GraphTipManager.h"
#include "save/GameSaveSystem.h"
#include "ui/UIManager.h"

using Tovrin::Core::CoroutineManager;

// Fills a scrolling list with one pooled entry per recorded step and keeps the entries in step
// with the rewarded ads. Open subscribes to the ad results, returns leftovers to the pool and
// starts a coroutine that loads the solution and adds entries, pausing between them when waitTime
// is positive. A watched ad unlocks a hint in the level's record, then the entries refresh from
// it. Close undoes a visit: handlers off, coroutine stopped, entries back in the pool.
TipOverviewView::TipOverviewView() = default;

void TipOverviewView::OnCreate() {
    mTipUnitPool.emplace(TipUnitTemplate, mContent.Get());
    UIBase::OnCreate();
}

void TipOverviewView::Open() {
    Unbind(); // opened again without a Close in between: one handler each, still
    if (AdvProxy* proxy = AdvProxy::Instance()) {
        // The handlers capture this, so the tokens are kept for Unbind to remove them when the
        // visit ends.
        mShowToken = proxy->ERewardedAd_ShowResult.Add([this](bool result) { AdsShowComplete_OnHandler(result); });
        mLoadToken = proxy->ERewardedAd_LoadResult.Add([this](bool result) { AdvLoadResult_OnHandler(result); });
    }
    if (OnPlayRandomWords) OnPlayRandomWords(true);
    // Entries of an earlier visit that was never closed go back first.
    if (corHandler) CoroutineManager::Instance().Stop(corHandler);
    corHandler.reset();
    for (const engine::Ref<TipUnit>& unit : mTipUnitList)
        if (TipUnit* entry = unit.Get(); entry && mTipUnitPool) mTipUnitPool->Free(&entry->gameObject());
    // Emptied before FitContent, which derives the height from this list: with no entries the
    // content shrinks back to one row.
    mTipUnitList.clear();
    FitContent();
    if (ScrollView* scroll = mScroll.Get()) scroll->ScrollTo(0.0f);
    corHandler = CoroutineManager::Instance().StartHandler(UnitCreator_Cor());
    UIBase::Open();
}

void TipOverviewView::Close() {
    Unbind();
    // The coroutine is stopped before the entries are freed, so it cannot add another one to a
    // list that is being given back.
    if (corHandler) CoroutineManager::Instance().Stop(corHandler);
    corHandler.reset();
    for (const engine::Ref<TipUnit>& unit : mTipUnitList)
        if (TipUnit* entry = unit.Get(); entry && mTipUnitPool) mTipUnitPool->Free(&entry->gameObject());
    mTipUnitList.clear();
    UIBase::Close();
}

void TipOverviewView::Unbind() {
    if (AdvProxy* proxy = AdvProxy::Instance()) {
        proxy->ERewardedAd_ShowResult.Remove(mShowToken);
        proxy->ERewardedAd_LoadResult.Remove(mLoadToken);
    }
    mShowToken = {};
    mLoadToken = {};
}

// Runs as a coroutine so that loading and the pauses do not block the frame. It ends when the
// steps run out, or when the tip manager or the pool is absent.
engine::Routine TipOverviewView::UnitCreator_Cor() {
    // The level is played without its recorded solution: it is read now, once, for the entries.
    if (GraphTipManager* tips = GraphTipManager::Instance()) {
        engine::Task<void> solution = tips->LoadRecordChess();
        co_await solution;
    }
    for (int i = 0;; ++i) {
        // Asked for again on each turn, since the manager may have gone during the pause at the
        // end of the last one.
        const GraphTipManager* tips = GraphTipManager::Instance();
        if (tips == nullptr || i >= tips->GetTipCount() || !mTipUnitPool) break;
        engine::GameObject* entry = mTipUnitPool->Allocate();
        auto* unit = entry->GetComponent<TipUnit>();
        if (unit == nullptr) throw std::logic_error("TipOverviewView: the entry template carries no TipUnit");
        entry->SetName("TipUnit_" + std::to_string(i)); // a path of its own for each entry
        // Must precede Init, which works out the entry's state through this reader; without it the
        // entry would count as having no record.
        unit->ReadCurrentLevel = ReadCurrentLevel;
        unit->Init(i);
        entry->SetParent(mContent.Get());
        entry->SetAsLastSibling();
        // The list does not hold the new entry yet, so its size is the entry's position: 0 for the
        // first. FitContent comes after the entry is added, so that its row is counted.
        PlaceEntry(*entry, mTipUnitList.size());
        mTipUnitList.emplace_back(unit);
        FitContent();
        if (waitTime > 0.0f) co_await engine::WaitForSeconds{waitTime};
    }
}

void TipOverviewView::FitContent() {
    auto* rect = mContent ? mContent->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const std::size_t columns = ColumnCount > 0 ? static_cast<std::size_t>(ColumnCount) : 1;
    // Rounds up to whole rows: 9 entries in 4 columns give (9 + 3) / 4 = 3 rows, 510 high at a
    // spacing of 170. A ColumnCount of 0 or less counts as one column, which also avoids dividing
    // by zero.
    const std::size_t rows = std::max<std::size_t>(1, (mTipUnitList.size() + columns - 1) / columns);
    rect->sizeDelta.y = EntrySpacing.y * static_cast<float>(rows);
    if (ScrollView* scroll = mScroll.Get()) scroll->ScrollTo(scroll->Offset()); // kept within the new height
}

void TipOverviewView::PlaceEntry(engine::GameObject& entry, std::size_t position) const {
    auto* rect = entry.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const int columns = ColumnCount > 0 ? ColumnCount : 1;
    const auto column = static_cast<float>(position % static_cast<std::size_t>(columns));
    const auto row = static_cast<float>(position / static_cast<std::size_t>(columns));
    // Centred across the content's width, rows going down from its top.
    const float left = -(static_cast<float>(columns) - 1.0f) * EntrySpacing.x * 0.5f;
    // Anchored to the top centre of the content, so entries already placed keep their distance
    // from the top as the content grows. With 4 columns and a spacing of 170, left is -255, and
    // position 5 (column 1, row 1) lands at x = -85, y = -255.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->anchoredPosition = {left + column * EntrySpacing.x, -EntrySpacing.y * (row + 0.5f)};
}

void TipOverviewView::ReturnBtn_OnClick() {
    if (OnReturn) OnReturn();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUIPopup_ByAnim(PopupType);
    if (OnPlayRandomWords) OnPlayRandomWords(false);
}

// An ad that did not complete changes nothing. Otherwise the record is unlocked in memory first,
// so the refresh below shows the new hint without waiting for the save.
void TipOverviewView::AdsShowComplete_OnHandler(bool result) {
    if (!result) return;
    if (ReadCurrentLevel) {
        const TipRecord record = ReadCurrentLevel();
        record.Unlock();
        // A board outside the chapters keeps its hints for the run: the save is not touched.
        if (record.InSave()) Tovrin::Core::IAsyncHelper::Wrapper(Tovrin::Core::GameSaveSystem::Instance().Save());
    }
    RefreshChild();
}

// The result is not needed here: each entry asks AdvProxy itself whether a video is ready.
void TipOverviewView::AdvLoadResult_OnHandler(bool) { RefreshChild(); }

void TipOverviewView::RefreshChild() {
    for (const engine::Ref<TipUnit>& unit : mTipUnitList)
        if (TipUnit* entry = unit.Get()) entry->Refresh();
}
