// Memory a board costs per cell: the bytes and allocations live after opening a board of
// side x side cells, less those before it, counted by this program's own operator new (so it is
// a program of its own: the counting would slow every other benchmark).
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/scenes/ScaleBoard.h"

namespace {
// Each block carries its size in front, so delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::atomic<std::int64_t> gLiveBytes{0};
std::atomic<std::int64_t> gLiveBlocks{0};

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    gLiveBytes += static_cast<std::int64_t>(size);
    ++gLiveBlocks;
    return block + kHeader;
}

void Free(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    gLiveBytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
    --gLiveBlocks;
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace {
void BM_BoardMemoryPerCell(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int cells = side * side;
    benchscale::Play play;
    const GridGraph small = benchscale::Board(2);
    const GridGraph board = benchscale::Board(side);
    play.Open(small); // sprites, materials and pools made once
    std::int64_t bytes = 0, blocks = 0;
    for (auto _ : state) {
        play.Open(small);
        play.Open(small); // the big board's cells from the last round are gone
        const std::int64_t bytesBefore = gLiveBytes, blocksBefore = gLiveBlocks;
        play.Open(board);
        bytes = gLiveBytes - bytesBefore;
        blocks = gLiveBlocks - blocksBefore;
    }
    state.counters["bytes_per_cell"] = static_cast<double>(bytes) / cells;
    state.counters["allocs_per_cell"] = static_cast<double>(blocks) / cells;
}
BENCHMARK(BM_BoardMemoryPerCell)->Arg(7)->Arg(32)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
