#!/usr/bin/env bash
# Draws the browser page's splash (web/splash.webp): the same frames as the splash clip, from
# quorbel-splashgen, as an animated picture the page shows while the game downloads (browsers
# play no Theora). 60 frames at 30 a second, played once, holding the last frame.
#   scripts/web-splash.sh [BUILD_DIR] [OUT]   (defaults: build/dev, web/splash.webp)
# Needs img2webp (Debian's webp package) and a built quorbel-splashgen.
# SPDX-License-Identifier: MIT
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build/dev}"
out="${2:-$here/web/splash.webp}"
gen="$build/tools/splashgen/quorbel-splashgen"
[[ -x "$gen" ]] || { echo "web-splash: no $gen (build the target quorbel-splashgen first)" >&2; exit 1; }
command -v img2webp >/dev/null || { echo "web-splash: img2webp is missing (apt install webp)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$gen" "$work/splash.ogv" --frames "$work/frames"
# 33, 33 and 34 ms in turn: 60 frames take 2000 ms, as the clip does.
args=(-loop 1 -lossy -q 50 -m 6)
i=0
for f in "$work"/frames/frame-*.png; do
  if (( i % 3 == 2 )); then args+=(-d 34); else args+=(-d 33); fi
  args+=("$f")
  i=$((i + 1))
done
img2webp "${args[@]}" -o "$work/splash.webp" >/dev/null 2>&1
mv "$work/splash.webp" "$out"
echo "web-splash: $out ($(stat -c %s "$out") bytes, $i frames)"
