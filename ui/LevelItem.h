// One level entry of the level select's grid: its number and whether it can be played.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"

// Main thread only. Pooled: the level select sets it up again each time it is handed out.
class LevelItem : public engine::Component {
public:
    // unavailable: the level's board could not be read, so it cannot be played even when unlocked.
    enum class ItemStatus : std::int32_t { unlocked = 0, locked = 1, unavailable = 2 };
    // How well the level went: not yet won, won, won in its proven fewest jumps.
    enum class Mark : std::int32_t { none = 0, won = 1, fewest = 2 };
    // The system text that tells the player a level cannot be played.
    static constexpr const char* kUnavailableTextKey = "levelselect_unavailable";

    // Set when the template is built.
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::GameObject> unavailableObj;
    engine::Ref<engine::TextLabel> levelIdText;
    // The marks by shape: a tick (won) and a star (won in the fewest jumps).
    engine::Ref<engine::GameObject> wonObj;
    engine::Ref<engine::GameObject> fewestObj;

    // Starts the level (index from 0) of the current chapter without waiting; the level select
    // fills it.
    std::function<void(int)> ReadyPlayLevelByIndex;
    // Tells the player an unavailable level cannot be played; the level select fills it.
    std::function<void()> ShowUnavailable;

    void SetLevelID(int levelId);
    int LevelId() const { return mLevelId; }
    ItemStatus Status() const { return mStatus; }
    void SetStatus(ItemStatus status);
    Mark GetMark() const { return mMark; }
    // Shown on an unlocked level only.
    void SetMark(Mark mark);
    // Bound to the entry's button by its template. A locked level does nothing; an unavailable
    // one only says so.
    void LevelBtn_OnClick();

private:
    int mLevelId = 0;
    ItemStatus mStatus = ItemStatus::unlocked;
    Mark mMark = Mark::none;
    void ShowMark();
};
