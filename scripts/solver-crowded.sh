#!/bin/sh
# Builds the solver in Release and solves the crowded set (30 generated 7 x 7 and 8 x 8 boards
# with health 1-3 and obstacles, tests/solver/CrowdedBoards.h) for its fewest jumps: one line per
# board with the win, whether it is proven fewest, the lower bound proven, time and memory.
# Usage: scripts/solver-crowded.sh [MAX_MEMORY_MB [BFS_POSITIONS]]   (default 1024, no check)
# With BFS_POSITIONS, each answer is also checked against a plain breadth-first search that
# gives up past that many positions. Runs long (minutes): one board at a time, one core.
# SPDX-License-Identifier: MIT
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target solver_crowded_set >/dev/null
if [ "$#" -ge 2 ]; then
    exec "$build/bench/solver/solver_crowded_set" --max-memory "${1:-1024}" --bfs "$2"
fi
exec "$build/bench/solver/solver_crowded_set" --max-memory "${1:-1024}"
