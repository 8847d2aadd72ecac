#!/usr/bin/env bash
# Makes the README's pictures of the game: the tour script in docs/screenshots/tour, played
# headless at a phone's 360x640 in each language with a fresh data folder; then again with
# reduced motion and the text at 150 % (a settings file in that data folder), into
# docs/screenshots/access/.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
game=${QUORBEL_GAME:-build/dev/apps/quorbel/quorbel}
[ -x "$game" ] || { echo "build the game first ($game)" >&2; exit 2; }
out=docs/screenshots
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
tour() { # tour SCRIPT OUT LOCALE [SETTINGS]
  local data script
  data=$(mktemp -d)
  script=$(mktemp)
  [ -z "${4:-}" ] || printf '%s\n' "$4" > "$data/settings.json"
  sed "s|OUT/|$2/|; s|LOCALE|$3|" "docs/screenshots/tour/$1" > "$script"
  "$game" --headless --size 360x640 --locale "$3" --data-dir "$data" --script "$script"
  rm -rf "$data" "$script"
}
access='{"reducedMotion": true, "textSize": 150}'
mkdir -p "$out/access"
for locale in en zh-Hans; do
  tour tour.script "$out" "$locale"
  tour tour.script "$out/access" "$locale" "$access"
  tour access.script "$out/access" "$locale" "$access"
  # Today's board on a fixed day, opened from the main menu; a friend's board from its code
  # (the fourth level of chapter 3), just shared.
  for mode in daily shared; do
    data=$(mktemp -d)
    script=$(mktemp)
    sed "s|OUT/|$out/|; s|LOCALE|$locale|; s|MODE_$mode ||; /^MODE_/d; s|MODE|$mode|" \
      docs/screenshots/tour/codes.script > "$script"
    if [ "$mode" = daily ]; then extra=(--date 2027-01-03); else extra=(--code QB0400A1CCJSCTC5R9J2B4M87805PS4); fi
    "$game" --headless --size 360x640 --locale "$locale" --data-dir "$data" "${extra[@]}" --script "$script"
    rm -rf "$data" "$script"
  done
done
echo "pictures written to $out and $out/access"
