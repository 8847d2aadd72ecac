#!/usr/bin/env bash
# Opens the game's window on a virtual X display and checks what the window manager reads:
# WM_CLASS is the desktop entry's StartupWMClass, and _NET_WM_ICON holds a 128 x 128 icon.
# window-properties.sh GAME DESKTOP_FILE
# SPDX-License-Identifier: MIT
set -euo pipefail
game=$1 desktop=$2
want=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$want" ] || { echo "$desktop: no StartupWMClass line"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
unset SDL_VIDEODRIVER SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS
# The game runs until the checks end it; the checks poll for its window for at most 30 s.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" --data-dir "$2" --quiet --size 360x640 &
  pid=$!
  for _ in $(seq 150); do
    if xprop -name Quorbel WM_CLASS >/dev/null 2>&1; then break; fi
    sleep 0.2
  done
  xprop -name Quorbel WM_CLASS > "$2/class" 2>&1 || true
  xprop -name Quorbel -notype 32c _NET_WM_ICON > "$2/icon" 2>&1 || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$game" "$data"
class=$(cat "$data/class")
echo "$class"
case $class in
  *"\"$want\", \"$want\""* | *"= \"$want\""*) ;;
  *) echo "the window's class is not $want (the desktop entry's StartupWMClass)"; exit 1 ;;
esac
icon=$(head -c 200 "$data/icon")
echo "${icon:0:80}"
case $icon in
  "_NET_WM_ICON = 128, 128,"*) ;;
  *) echo "the window has no 128 x 128 _NET_WM_ICON"; exit 1 ;;
esac
