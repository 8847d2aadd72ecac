// Wall time of whole game processes: from spawning the executable to its exit, headless, with
// the splash left out and the script quitting at the first frame the main menu is current; and
// the same executable asked only for its usage, which is what loading it and its libraries costs.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// The game built beside this benchmark, unless QUORBEL_GAME names another.
std::string GamePath() {
    const char* other = std::getenv("QUORBEL_GAME");
    return other && *other ? other : QUORBEL_GAME_PATH;
}

fs::path FreshFolder(const fs::path& parent) {
    std::random_device rd;
    fs::path path = parent / ("run_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
    return path;
}

// A scratch folder holding the quitting script and the runs' data folders.
class Scratch {
public:
    Scratch() {
        std::random_device rd;
        mRoot = fs::temp_directory_path() / ("quorbel_apps_bench_" + std::to_string(rd()));
        fs::create_directories(mRoot);
        std::ofstream(Script()) << "wait page MainMenu\nquit\n";
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path Root() const { return mRoot; }
    fs::path Script() const { return mRoot / "menu.script"; }

private:
    fs::path mRoot;
};

// Spawns the game with args (stdout and stderr to /dev/null) and waits for it; its exit status,
// or -1 when it could not be started or did not exit normally.
int RunGame(const std::vector<std::string>& args) {
    const std::string game = GamePath();
    std::vector<char*> argv{const_cast<char*>(game.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void Environment() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// Process start to the first frame of the main menu and the exit, a new data folder each time
// (a first start: no save file yet).
void BM_ProcessStartToMainMenu(benchmark::State& state) {
    Environment();
    Scratch scratch;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = FreshFolder(scratch.Root());
        state.ResumeTiming();
        const int status =
            RunGame({"--headless", "--no-splash", "--data-dir", data.string(), "--script", scratch.Script().string()});
        state.PauseTiming();
        if (status != 0) state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
        fs::remove_all(data);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The floor under every start: the program and its libraries loaded, the usage printed, exit.
void BM_ProcessLoadOnly(benchmark::State& state) {
    Environment();
    for (auto _ : state)
        if (RunGame({"--help"}) != 0) state.SkipWithError("quorbel --help failed");
}
BENCHMARK(BM_ProcessLoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace
