#!/usr/bin/env bash
# Makes the README's pictures of the game: the tour script in docs/screenshots/tour, played
# headless at a phone's 360x640 in each language with a fresh data folder.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
game=${QUORBEL_GAME:-build/dev/apps/quorbel/quorbel}
[ -x "$game" ] || { echo "build the game first ($game)" >&2; exit 2; }
out=docs/screenshots
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
for locale in en zh-Hans; do
  data=$(mktemp -d)
  script=$(mktemp)
  sed "s|OUT/|$out/|; s|LOCALE|$locale|" docs/screenshots/tour/tour.script > "$script"
  "$game" --headless --size 360x640 --locale "$locale" --data-dir "$data" --script "$script"
  rm -rf "$data" "$script"
done
echo "pictures written to $out"
