#!/bin/sh
# Measures the game's idle CPU in a real window under a virtual X server: starts the game (the
# main menu, or a board waiting for input with --board KEY), waits for it to settle, then reads
# its CPU time from /proc over a few seconds, how often its main thread woke up (its voluntary
# context switches: each sleep that ended), and its peak memory.
# Usage: [SETTLE=S] scripts/idle-cpu.sh GAME [SECONDS] [-- GAME OPTIONS]
# SETTLE is how long to wait before measuring (default 6 s: the splash, the start-up and the
# menu's opening clips); 40 s also lets the main menu's starry sky come to rest.
# SPDX-License-Identifier: MIT
set -eu
game=$1; shift
seconds=10
if [ $# -gt 0 ] && [ "$1" != "--" ]; then seconds=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$data" "$@" >/dev/null 2>&1 &
sleep "${SETTLE:-6}"
pid=$(pgrep -n -f -- "$game --data-dir $data" || true)
[ -n "$pid" ] || { echo "the game did not start" >&2; exit 1; }
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status"; }
before=$(cpu)
wakes_before=$(wakes)
sleep "$seconds"
after=$(cpu)
wakes_after=$(wakes)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait 2>/dev/null || true
echo "$after $before $ticks $seconds $peak $wakes_after $wakes_before" | awk '{printf "idle CPU: %.1f %% of a core over %d s, main thread woke %.1f times a second, peak memory %.0f MB\n", 100 * ($1 - $2) / $3 / $4, $4, ($6 - $7) / $4, $5 / 1024}'
