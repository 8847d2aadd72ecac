#!/bin/bash
# Times the game from process start to the first frame of its main menu, headless and without
# the splash: each run starts the executable with a new data folder and a script that quits at
# that frame, and the wall time to its exit is taken. Prints the median, minimum and maximum, and
# the same for `GAME --help` (loading the program and its libraries, no game code).
# Usage: scripts/startup-time.sh GAME [RUNS]      (RUNS defaults to 30)
# SPDX-License-Identifier: MIT
set -eu
game=$1
runs=${2:-30}
[ -x "$game" ] || { echo "no game executable at $game" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'wait page MainMenu\nquit\n' >"$scratch/menu.script"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

. "$(dirname "$0")/timing-summary.sh"

for ((i = 0; i < runs; ++i)); do
    data="$scratch/data$i"
    mkdir "$data"
    start=${EPOCHREALTIME/[.,]/} # microseconds of the shell's own clock: nothing is started to read it
    "$game" --headless --no-splash --data-dir "$data" --script "$scratch/menu.script" >/dev/null 2>&1 ||
        { echo "the game failed (run $i)" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
    rm -rf "$data"
done | summary "process start to the main menu:" 34

for ((i = 0; i < runs; ++i)); do
    start=${EPOCHREALTIME/[.,]/}
    "$game" --help >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
done | summary "loading only (--help):" 34
