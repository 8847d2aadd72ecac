// Makes the daily board: seeds from the date, the generator's boards rated until one falls in
// the band, and the chosen board's fewest-jump win recorded as its hints.
// SPDX-License-Identifier: MIT
#include "solver/DailyBoard.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "solver/GridGraphConverter.h"
#include "solver/LevelGenerator.h"
#include "solver/PortableRandom.h"

namespace quorbel::solver {

LevelRequest DailyBoard::Request() {
    LevelRequest request;
    // Chapter 3's later shape (6 x 6, hidden cells, one obstacle, pieces of health 2) with two
    // pieces more: its levels are the best of 40 candidates, the day's board is one of a few.
    request.Columns = 6;
    request.Rows = 6;
    request.PieceHealths = {2, 2, 2, 1, 1, 1, 1, 1, 1, 1};
    request.Obstacles = 1;
    request.Hidden = 8;
    request.PortableDraws = true;
    return request;
}

SolverOptions DailyBoard::Options() {
    SolverOptions options;
    options.MaxMemoryBytes = std::size_t{64} << 20;
    options.MaxPositions = 2'000'000;
    return options;
}

std::uint32_t DailyBoard::FirstSeed(const engine::CalendarDate& date) {
    PortableRandom random(static_cast<std::uint64_t>(date.DayNumber()) * 0x2545F4914F6CDD1Dull);
    return static_cast<std::uint32_t>(random.Next() >> 32);
}

DailyBoard DailyBoard::Make(const engine::CalendarDate& date) {
    const LevelGenerator generator(Request(), Options());
    const double middle = (kLeastDifficulty + kMostDifficulty) / 2.0;
    std::optional<LevelCandidate> chosen;
    int tried = 0;
    const std::uint32_t first = FirstSeed(date);
    for (int i = 0; i < kSeedsPerDate; ++i) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
        ++tried;
        const auto board = generator.MakeBoard(seed);
        if (!board) continue;
        auto candidate = generator.Rate(*board, seed);
        // Its fewest jumps are the day's target: only a proven figure will do.
        if (!candidate || !candidate->Optimal) continue;
        const bool inBand = candidate->Difficulty >= kLeastDifficulty && candidate->Difficulty <= kMostDifficulty;
        if (!chosen || std::abs(candidate->Difficulty - middle) < std::abs(chosen->Difficulty - middle) || inBand)
            chosen = std::move(candidate);
        if (inBand) break;
    }
    if (!chosen) throw std::runtime_error("no winnable board could be made for " + date.ToString());

    DailyBoard daily;
    daily.Date = date;
    daily.Board = GridGraphConverter::ToGridGraph(chosen->Board);
    daily.Board.RecordChessPlan =
        std::make_shared<RecordChess>(GridGraphConverter::ToRecordChess(daily.Board, chosen->Solution));
    daily.Fewest = static_cast<int>(chosen->Solution.size());
    daily.Difficulty = chosen->Difficulty;
    daily.Seed = chosen->Seed;
    daily.SeedsTried = tried;
    return daily;
}

} // namespace quorbel::solver
