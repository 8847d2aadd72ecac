// Cost of loading a board asset with its colouring plan and recorded solution.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "board/BoardAssetReader.h"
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

} // namespace
