// The daily board: the time to make and prove one day's board (what a player waits for when
// opening "Today's board"), and a whole year of them, checked: every day's board rated within
// the band, proven in its fewest jumps, and none the same as another day's or a shipped level.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "board/BoardAssetReader.h"
#include "board/BoardCode.h"
#include "engine/AssetPaths.h"
#include "solver/DailyBoard.h"

namespace {

using quorbel::solver::DailyBoard;

constexpr const char* kFirstDay = "2027-01-01";

void BM_DailyBoardOneDay(benchmark::State& state) {
    engine::CalendarDate date = *engine::CalendarDate::Parse(kFirstDay);
    int seeds = 0, days = 0;
    for (auto _ : state) {
        const DailyBoard daily = DailyBoard::Make(date);
        benchmark::DoNotOptimize(daily.Fewest);
        seeds += daily.SeedsTried;
        ++days;
        date = date.Next();
    }
    state.counters["seeds/day"] = static_cast<double>(seeds) / days;
}
BENCHMARK(BM_DailyBoardOneDay)->Unit(benchmark::kMillisecond);

// The codes of every shipped level (chapters 1 to 6, 12 levels each).
std::set<std::string> ShippedCodes() {
    std::set<std::string> codes;
    engine::AssetPaths::FindAndUse();
    for (int c = 1; c <= 6; ++c)
        for (int l = 1; l <= 12; ++l) {
            char key[48];
            std::snprintf(key, sizeof key, "boards/c%d/level%02d.json", c, l);
            codes.insert(BoardCode::Write(BoardAssetReader::LoadGridGraphForPlay(key)));
        }
    return codes;
}

void BM_DailyBoardYear(benchmark::State& state) {
    const std::set<std::string> shipped = ShippedCodes();
    for (auto _ : state) {
        engine::CalendarDate date = *engine::CalendarDate::Parse(kFirstDay);
        std::set<std::string> seen;
        double slowest = 0.0;
        int outside = 0, repeated = 0, shippedSame = 0, unproven = 0, mostSeeds = 0;
        for (int day = 0; day < 365; ++day, date = date.Next()) {
            const auto started = std::chrono::steady_clock::now();
            const DailyBoard daily = DailyBoard::Make(date);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            const std::string code = BoardCode::Write(daily.Board);
            outside += daily.Difficulty < DailyBoard::kLeastDifficulty || daily.Difficulty > DailyBoard::kMostDifficulty;
            repeated += !seen.insert(code).second;
            shippedSame += shipped.count(code) > 0;
            unproven += daily.Fewest < 1 || !daily.Board.RecordChessPlan;
            mostSeeds = std::max(mostSeeds, daily.SeedsTried);
        }
        state.counters["slowest_ms"] = slowest;
        state.counters["most_seeds"] = mostSeeds;
        state.counters["outside_band"] = outside;
        state.counters["repeated"] = repeated;
        state.counters["shipped"] = shippedSame;
        if (outside + repeated + shippedSame + unproven > 0) state.SkipWithError("a day's board fails its checks");
    }
}
BENCHMARK(BM_DailyBoardYear)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
