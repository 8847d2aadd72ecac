// A level run in a headless engine with the real cell template, boards drawn as text, presses
// through the input queue and recordings of the hooks and the input-mask event.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GridGraph.h"
#include "board/LevelRunManager.h"
#include "board/LevelRunSound.h"
#include "core/EventArg.h"
#include "engine/Engine.h"

// A board drawn as a picture (board/BoardPicture.h), one string per row, top row first:
// "." empty, "o" a piece, "2".."9" a piece of that health, "x" an obstacle, "#" a hidden cell,
// "-" no cell, cells separated by blanks.
GridGraph BoardFromText(const std::vector<std::string>& rows);
// The picture of a run's cells. Every empty cell has been redrawn with health 0; one that was
// not is named on a line of its own after the picture, so comparisons catch it.
std::string BoardText(const LevelRunManager& run);

class LevelRunFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the board (a fresh copy each time) and lets the cells see their first frame.
    void Load(const std::vector<std::string>& rows);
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
