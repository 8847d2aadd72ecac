// Today's board: one board a calendar day, the same for every player on that date, made by the
// level generator from the date alone, proven winnable and rated before it is shown.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/GridGraph.h"
#include "engine/CalendarDate.h"
#include "solver/LevelRequest.h"
#include "solver/SolverOptions.h"

namespace quorbel::solver {

// The generator's boards are drawn with PortableRandom and rated by searches that count
// positions rather than time, so a date gives the same board on every machine and build.
class DailyBoard {
public:
    // The generator's settings: the shape and pieces of chapter 3's middle levels.
    static LevelRequest Request();
    // Bounds of each search, counted in positions, so that a slow phone gets the same board.
    static SolverOptions Options();
    // The rating the daily board is chosen within: that of chapter 3's middle levels by the
    // generator's own ranking (LevelGenerator::Rate: levels 6, 7 and 8 rate 14.7, 15.4 and 14.9),
    // 1.5 either side of the middle. About one board in five of Request() falls in it.
    static constexpr double kLeastDifficulty = 13.5;
    static constexpr double kMostDifficulty = 16.5;
    // Seeds tried for one date; the first board rated within the band is the day's, else the
    // one rated nearest to it.
    static constexpr int kSeedsPerDate = 64;

    // The seeds of a date: spread over the whole range, so that neighbouring days differ.
    static std::uint32_t FirstSeed(const engine::CalendarDate& date);

    // The board of a date. Throws std::runtime_error when no seed of the date made a winnable
    // board (never seen over the years tried).
    static DailyBoard Make(const engine::CalendarDate& date);

    engine::CalendarDate Date;
    // With its win with the fewest jumps as its recorded solution (the hints).
    GridGraph Board;
    int Fewest = 0;
    double Difficulty = 0.0;
    std::uint32_t Seed = 0;
    int SeedsTried = 0;
};

} // namespace quorbel::solver
