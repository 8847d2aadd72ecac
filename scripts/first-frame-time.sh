#!/bin/bash
# Times the game from process start to its main menu's first frame in a real window, under one
# virtual X server: each run starts the game without the splash, with a new data folder and a
# script that quits once the menu is the current page (its first frame has been presented by
# then: the window shows nothing before it), and the wall time to its exit is taken. The floor is
# a plain SDL program that opens a window of the same size and presents one frame
# (build/.../bench/apps/plain_first_frame). Prints the median, minimum and maximum of each.
# Usage: scripts/first-frame-time.sh GAME FLOOR [RUNS]      (RUNS defaults to 20)
# SPDX-License-Identifier: MIT
set -eu
if [ -z "${FIRST_FRAME_INNER:-}" ]; then
    exec env FIRST_FRAME_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
game=$1
floor=$2
runs=${3:-20}
[ -x "$game" ] || { echo "no game executable at $game" >&2; exit 1; }
[ -x "$floor" ] || { echo "no floor program at $floor" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'wait page MainMenu\nquit\n' >"$scratch/menu.script"
export SDL_AUDIODRIVER=dummy

. "$(dirname "$0")/timing-summary.sh"

for ((i = 0; i < runs; ++i)); do
    data="$scratch/data$i"
    mkdir "$data"
    start=${EPOCHREALTIME/[.,]/}
    "$game" --no-splash --size 450x975 --data-dir "$data" --script "$scratch/menu.script" >/dev/null 2>&1 ||
        { echo "the game failed (run $i)" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
    rm -rf "$data"
done | summary "process start to the main menu, window:"

for ((i = 0; i < runs; ++i)); do
    start=${EPOCHREALTIME/[.,]/}
    "$floor" >/dev/null 2>&1 || { echo "the floor program failed (run $i)" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
done | summary "plain SDL window and one frame:"
