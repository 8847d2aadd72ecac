// A level run in a headless engine with the real cell template, boards drawn as text, presses
// through the input queue and recordings of the hooks and the input-mask event.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "board/GridGraph.h"
#include "board/LevelRunManager.h"
#include "board/LevelRunSound.h"
#include "core/EventArg.h"
#include "engine/Engine.h"

// Rows are written top row first (the highest Y), one character per column from X = 0:
// '.' empty, 'o' a piece with health 1, '2'..'9' a piece with that health, '#' an obstacle,
// '-' a hidden cell, ' ' no cell at all.
GridGraph BoardFromText(std::initializer_list<std::string> rows);
// The statuses and healths of a run's cells in the same notation (missing cells as ' ').
std::string BoardText(const LevelRunManager& run);

class LevelRunFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the board (a fresh copy each time) and lets the cells see their first frame.
    void Load(std::initializer_list<std::string> rows);
    void Load(const GridGraph& graph);

    GridNode& Node(int x, int y) const;
    RunNodeHandler::RunNodeBehaviour State(int x, int y) const;
    // Presses a cell through the input queue and runs the frame that delivers it.
    void Press(int x, int y);
    // Runs frames until no jump is playing; fails the test if one never completes.
    void Settle();
    void PressAndSettle(int x, int y) {
        Press(x, y);
        Settle();
    }
    std::vector<NodePosition> CanArrivePositions() const;
    std::size_t BusyCount() const;

    void OnMask(const Tovrin::Core::EventArg& rEventArg);

    engine::Engine engine;
    LevelRunManager* run = nullptr;
    std::vector<bool> masks;
    std::vector<LevelRunSound> sounds;
    int wins = 0;
    // Busy as seen at each win call.
    std::vector<bool> busyAtWin;
};
