// Cost of loading a board asset with its colouring plan and recorded solution (or, for play,
// without the solution), and how reading and refusing boards grows with their size.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "board/AssetError.h"
#include "board/BoardAssetReader.h"
#include "board/BoardLimits.h"
#include "board/BoardAssetWriter.h"
#include "engine/AssetPaths.h"

namespace {

// A 10 x 10 board in a temp assets folder; with solution steps when asked.
class FixtureBoard {
public:
    explicit FixtureBoard(int steps) {
        mRoot = std::filesystem::temp_directory_path() / ("quorbel_board_bench_" + std::to_string(std::random_device{}()));
        engine::AssetPaths::SetRoot(mRoot);
        GridGraph g;
        g.Row = 10;
        g.Column = 10;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                GridNode n;
                n.Position = {x, y};
                n.Scale = 1.5f;
                n.Status = (x + y) % 3 == 0 ? GridStatus::Busy : ((x * y) % 7 == 1 ? GridStatus::Obstacle : GridStatus::Empty);
                n.Health = 1 + (x % 2);
                g.gridNodes.push_back(n);
            }
        DrawingBoard plan;
        for (const GridNode& n : g.gridNodes) plan.DyeList.push_back(NodeDye{n.Position, DyePlan::Plan1});
        g.DrawingBoardKey = "boards/bench.plan.json";
        BoardAssetWriter::SaveDrawingBoard(plan, g.DrawingBoardKey);
        if (steps > 0) {
            RecordChess record;
            record.recordPoints.resize(static_cast<std::size_t>(steps));
            for (RecordPoint& p : record.recordPoints) p.gridNodes = g.gridNodes;
            g.RecordChessPlanKey = "boards/bench.record.json";
            BoardAssetWriter::SaveRecordChess(record, g.RecordChessPlanKey);
        }
        BoardAssetWriter::SaveGridGraph(g, "boards/bench.json");
    }
    ~FixtureBoard() {
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }

private:
    std::filesystem::path mRoot;
};

// The board and its plan (100 cells, 100 entries).
void BM_LoadGridGraph(benchmark::State& state) {
    FixtureBoard fixture(0);
    for (auto _ : state) {
        GridGraph g = BoardAssetReader::LoadGridGraph("boards/bench.json");
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_LoadGridGraph);

// The same board with a recorded solution of 30 whole-board steps.
void BM_LoadGridGraphWithSolution(benchmark::State& state) {
    FixtureBoard fixture(30);
    for (auto _ : state) {
        GridGraph g = BoardAssetReader::LoadGridGraph("boards/bench.json");
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_LoadGridGraphWithSolution);

// The same board for play: its solution stays a key until the hints read it.
void BM_LoadGridGraphForPlay(benchmark::State& state) {
    FixtureBoard fixture(30);
    for (auto _ : state) {
        GridGraph g = BoardAssetReader::LoadGridGraphForPlay("boards/bench.json");
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_LoadGridGraphForPlay);

// The twelve boards of a shipped chapter, as a chapter load reads them: arg 1 with their recorded
// solutions (as every level start once did), arg 0 for play.
void BM_LoadShippedChapterBoards(benchmark::State& state) {
    engine::AssetPaths::SetRoot(QUORBEL_SOURCE_ASSET_DIR);
    const bool withSolutions = state.range(1) != 0;
    std::string prefix = "boards/c";
    prefix.append(std::to_string(state.range(0))).append("/level");
    for (auto _ : state) {
        for (int level = 1; level <= 12; ++level) {
            std::string key = prefix;
            key.append(level < 10 ? "0" : "").append(std::to_string(level)).append(".json");
            GridGraph g =
                withSolutions ? BoardAssetReader::LoadGridGraph(key) : BoardAssetReader::LoadGridGraphForPlay(key);
            benchmark::DoNotOptimize(g);
        }
    }
}
BENCHMARK(BM_LoadShippedChapterBoards)
    ->ArgsProduct({{1, 5}, {1, 0}})
    ->ArgNames({"chapter", "solutions"})
    ->Unit(benchmark::kMillisecond);

// The text of a board of n cells, as the editor writes them.
std::string BoardText(std::int64_t n) {
    std::string text = "{\"Row\": 5, \"Column\": 5, \"gridNodes\": [";
    for (std::int64_t i = 0; i < n; ++i) {
        text += i ? ",\n  " : "\n  ";
        text += "{\"Position\": {\"X\": " + std::to_string(i / 1024) + ", \"Y\": " + std::to_string(i % 1024) +
                "}, \"Scale\": 1.5, \"Status\": \"Busy\", \"Health\": 1, \"Tip\": \"Normal\"}";
    }
    return text + "\n]}";
}

// Reading boards of 10k, 100k and 1M cells, the limits raised so that all of them are read:
// the time per cell stays the same.
void BM_ParseBoardOfCells(benchmark::State& state) {
    const std::string text = BoardText(state.range(0));
    BoardLimits limits;
    limits.MaxCells = static_cast<std::size_t>(state.range(0));
    limits.MaxFileBytes = text.size();
    for (auto _ : state) {
        GridGraph g = BoardAssetReader::ParseGridGraph(text, "bench.json", limits);
        benchmark::DoNotOptimize(g);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseBoardOfCells)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Refusing the same boards from files within the default limits: the reader stops at the cell past
// the limit, or at the file size before reading, so refusal costs no more as the board grows.
void BM_RefuseBoardFileOfCells(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("quorbel_board_bench_" + std::to_string(std::random_device{}()));
    engine::AssetPaths::SetRoot(root);
    std::filesystem::create_directories(root / "boards");
    std::ofstream(root / "boards" / "big.json", std::ios::binary) << BoardText(state.range(0));
    for (auto _ : state) {
        try {
            BoardAssetReader::LoadGridGraph("boards/big.json");
            state.SkipWithError("a board past the limits was read");
        } catch (const AssetError& e) {
            benchmark::DoNotOptimize(e);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_RefuseBoardFileOfCells)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
