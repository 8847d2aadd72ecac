// The hint list popup: one entry per step of the level's recorded solution, made from a pool
// (all at once unless waitTime asks for a pause between them), in a list that scrolls,
// refreshed on every ad result; a video watched unlocks the next hint.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/GridGraph.h"
#include "core/CoroutineHandler.h"
#include "core/GameObjectPool.h"
#include "core/HookList.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vec2.h"
#include "hints/TipRecord.h"
#include "hints/TipUnit.h"
#include "ui/ScrollView.h"
#include "ui/UIBase.h"

// Main thread only. Created once; its close clip must end in Close, which releases the entries
// and the ad handlers exactly once per visit.
class TipOverviewView : public UIBase {
public:
    // Set with the template.
    engine::Template TipUnitTemplate;
    engine::Ref<engine::GameObject> mContent;
    // The scrolling area mContent lies in; its content's height follows the entries made.
    engine::Ref<ScrollView> mScroll;
    // Seconds between two entries; 0 or less makes them all in the same frame.
    float waitTime = 1.0f;
    // Entry placement under mContent: rows of ColumnCount, from the top left.
    int ColumnCount = 4;
    engine::Vec2 EntrySpacing{170.0f, 170.0f};

    // The game layer's answers: the level now played (its hint record) and the level run's board.
    std::function<TipRecord()> ReadCurrentLevel;
    std::function<const GridGraph*()> ReadGridGraph;
    // Resume the level (the return button).
    std::function<void()> OnReturn;
    // Random-words hook: true when the list opens (the words stop), false after its return
    // button has resumed the level and started the close (the words start again).
    std::function<void(bool bPause)> OnPlayRandomWords;

    std::optional<Tovrin::Core::GameObjectPool> mTipUnitPool;
    std::vector<engine::Ref<TipUnit>> mTipUnitList;
    std::optional<Tovrin::Core::CoroutineHandler> corHandler;

    TipOverviewView();

    // The board the level run holds, or nullptr.
    const GridGraph* mGridGraph() const { return ReadGridGraph ? ReadGridGraph() : nullptr; }

    void OnCreate() override;
    void Open() override;
    // The keys start on the first step, once the list has filled it in.
    engine::GameObject* DefaultFocus() const override {
        return Root.Get() ? Root.Get()->Find("Panel/List/Content/TipUnit_0") : nullptr;
    }
    void Close() override;

    engine::Routine UnitCreator_Cor();
    void ReturnBtn_OnClick();
    void AdsShowComplete_OnHandler(bool result);
    void AdvLoadResult_OnHandler(bool result);
    void RefreshChild();

private:
    // The content's height for the entries made so far, at least one row.
    void FitContent();
    void PlaceEntry(engine::GameObject& entry, std::size_t position) const;
    void Unbind();

    Tovrin::Core::HookToken mShowToken;
    Tovrin::Core::HookToken mLoadToken;
};
