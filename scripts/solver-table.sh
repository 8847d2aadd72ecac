#!/bin/sh
# Builds the solver in Release and prints, for every single vacancy of the classic boards
# (English 33, French 37, 6 x 6, 7 x 7, Wiegleb 45, diamond 41), the answer, how it was
# reached, the time, the peak memory of the run and the same board mirrored.
# Usage: scripts/solver-table.sh [MAX_MEMORY_MB]   (default 256)
# SPDX-License-Identifier: MIT
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target solver_classic_table solver_bench >/dev/null
"$build/bench/solver/solver_classic_table" --mirror --max-memory "${1:-256}"
