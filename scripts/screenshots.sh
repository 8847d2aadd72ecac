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
tour() { # tour OUT LOCALE [SETTINGS]
  local data script
  data=$(mktemp -d)
  script=$(mktemp)
  [ -z "${3:-}" ] || printf '%s\n' "$3" > "$data/settings.json"
  sed "s|OUT/|$1/|; s|LOCALE|$2|" docs/screenshots/tour/tour.script > "$script"
  "$game" --headless --size 360x640 --locale "$2" --data-dir "$data" --script "$script"
  rm -rf "$data" "$script"
}
mkdir -p "$out/access"
for locale in en zh-Hans; do
  tour "$out" "$locale"
  tour "$out/access" "$locale" '{"reducedMotion": true, "textSize": 150}'
done
echo "pictures written to $out and $out/access"
