#!/usr/bin/env bash
# Cuts the game's own fallback fonts in assets/fonts/ (what a desktop draws with when no font of
# its system has a text's characters) to the characters the game draws, as the browser build cuts
# its fonts. Run it after adding texts with characters the fonts there lack (the font_subset test
# says so). Needs python3-fonttools, fonts-dejavu-core and fonts-wqy-microhei.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
code=()
for d in apps scenes ui flow board core engine hints save media; do code+=(--code "$d"); done
/usr/bin/python3 scripts/font-subset.py --out assets/fonts --assets assets "${code[@]}" \
  --font "DejaVu Sans" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DejaVuSans.ttf \
  --font "WenQuanYi Micro Hei" "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc#0" wqy-microhei.ttf
