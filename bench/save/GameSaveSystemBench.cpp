// Main-thread cost of saving a well-played document: 10 chapters of 20 levels with hint records.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/MainThreadQueue.h"
#include "engine/ThreadPool.h"
#include "save/GameSaveJson.h"
#include "save/GameSaveSystem.h"

namespace {

using Tovrin::Core::GameSaveSystem;

void FinishWrites() {
    engine::ThreadPool::Shared().WaitIdle();
    engine::MainThreadQueue::Drain();
    engine::ThreadPool::Shared().WaitIdle();
    engine::MainThreadQueue::Drain();
}

// A document with every chapter unlocked, every level won and hints unlocked everywhere.
GameSaveSystem& FullSaves(const std::filesystem::path& folder) {
    engine::DataFolder::SetOverride(folder);
    GameSaveSystem& saves = GameSaveSystem::Instance();
    saves.ResetForTests();
    saves.CreateNewGameData();
    saves.SetUserName("Default_UserName");
    auto& slot = saves.UserSlotData();
    for (int c = 0; c < 10; ++c) {
        slot.PlayerGlobalData.UnLockChapter(c);
        slot.PlayerGlobalData.UnLockLevel(c, 19);
        for (int l = 0; l < 20; ++l) slot.TipData.Test_UnlockLevelAllTip(c, l);
    }
    return saves;
}

std::filesystem::path BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorbel-save-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// What the caller pays in Save(): serialising and handing the text to the writer, which
// wakes a pool thread. Timed by hand around the call alone; the write itself runs on the pool
// and is finished outside the timed part.
void BM_Save_MainThread(benchmark::State& state) {
    const auto folder = BenchFolder();
    GameSaveSystem& saves = FullSaves(folder);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Task<void> save = saves.Save();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(save);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        FinishWrites();
    }
    state.counters["bytes"] = static_cast<double>(Tovrin::Core::GameSaveJson::Write(*saves.Document()).size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save_MainThread)->UseManualTime();

// The serialisation alone.
void BM_Save_Serialise(benchmark::State& state) {
    const auto folder = BenchFolder();
    GameSaveSystem& saves = FullSaves(folder);
    for (auto _ : state) benchmark::DoNotOptimize(Tovrin::Core::GameSaveJson::Write(*saves.Document()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save_Serialise);

// Reading the same document back (the main-thread part of Load, after the bytes are read).
void BM_Load_Parse(benchmark::State& state) {
    const auto folder = BenchFolder();
    GameSaveSystem& saves = FullSaves(folder);
    const std::string text = Tovrin::Core::GameSaveJson::Write(*saves.Document());
    for (auto _ : state) benchmark::DoNotOptimize(Tovrin::Core::GameSaveJson::Read(text));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Load_Parse);

} // namespace
