// Decides which coach mark the level now played shows, points it at its cells or button, and
// lets it go when the player has done what it asks.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "board/GridGraph.h"
#include "board/NodePosition.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/render/Rect.h"
#include "save/CoachMarksFile.h"
#include "ui/CoachMark.h"
#include "ui/GamePlayView.h"

class LevelRunManager;

// One mark at a time, on a level not yet won, each idea on the first board it can be shown on:
// the first jump, the hint button, an obstacle, a piece with more than one pip, a hidden cell.
// Works whether story words are on or off, and never for a board opened on its own. A mark
// counts as shown once the player has done what it asks or has won the level it was shown on;
// leaving the level first lets it come again. Lives in the game scene. Main thread only.
class CoachGuide : public engine::Component {
public:
    enum class Idea { Jump, Hint, Obstacle, Pips, Hidden };
    // The order they are taught in when one board has several.
    static constexpr std::array<Idea, 5> kOrder{Idea::Jump, Idea::Hint, Idea::Obstacle, Idea::Pips, Idea::Hidden};

    // Its name in the coach marks file.
    static const char* Name(Idea idea);
    // The string table entry it shows; the jump mark has a second one once a piece is selected.
    static const char* TextKey(Idea idea, bool bSelected = false,
                               engine::InputDevice device = engine::InputDevice::Pointer);
    // Whether the board has what the idea is about (hasHintButton: the hint button is shown).
    static bool BoardTeaches(Idea idea, const GridGraph& board, bool hasHintButton);
    // The first idea of kOrder the board teaches and shown does not hold.
    static std::optional<Idea> FirstToTeach(const GridGraph& board, bool hasHintButton,
                                            const Tovrin::Core::CoachMarksFile& shown);

    // Set when the scene is built.
    engine::Ref<GamePlayView> Page;
    engine::Ref<CoachMark> Mark;

    // The level-start hook: the board of the level now starting.
    void OnLevelStart(const GridGraph& board);
    // Settings' "Show tips again": every mark counts as not shown.
    void ShowTipsAgain();

    // The idea whose mark is up (or waiting under a popup), if any.
    std::optional<Idea> Current() const { return mCurrent; }
    const Tovrin::Core::CoachMarksFile& Memory() const { return mMemory; }

protected:
    void LateUpdate() override;

private:
    void LoadMemory();
    // Whether the level now played may show marks: a chapter's level not yet won.
    static bool LevelMayTeach();
    // Looks at the jumps made since the last frame; true when the current mark's ask was done.
    bool AskDone(LevelRunManager& run);
    // The current mark's target in canvas units; nullopt when it has none now.
    std::optional<engine::Rect> Target(LevelRunManager& run) const;
    // A cell's square on the page (canvas units), and the whole board's.
    std::optional<engine::Rect> CellRect(LevelRunManager& run, NodePosition position) const;
    std::optional<engine::Rect> BoardRect(LevelRunManager& run) const;
    void Learned();

    Tovrin::Core::CoachMarksFile mMemory;
    bool mLoaded = false;
    bool mLevelTeaches = false;
    // Look for the board's next idea once no jump is playing.
    bool mPickNext = false;
    std::optional<Idea> mCurrent;
    std::size_t mJumpCount = 0;
    std::uint64_t mGeneration = 0;
};
