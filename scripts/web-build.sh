#!/usr/bin/env bash
# Builds the browser version of the game into build/web; the page is build/web/apps/quorbel/
# (index.html, page.js, quorbel.js, quorbel.wasm, quorbel.data, quorbel.worker.js). The library
# stack comes from scripts/web-libs.sh's cache; only the game is compiled here.
#   scripts/web-build.sh [extra cmake options]
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$(scripts/web-libs.sh | tail -1)"
# A writable toolchain cache that never fetches ports, inside the cached stack.
export EM_CACHE="$prefix/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs QUORBEL_WEB_LIBS="$prefix"
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
# The configuration remembers the stack's libraries by path: a new stack starts it afresh.
if [ -f build/web/CMakeCache.txt ] && ! grep -q "^QUORBEL_WEB_STACK:STRING=$prefix\$" build/web/CMakeCache.txt; then
  rm -f build/web/CMakeCache.txt
fi
cmake -S . -B build/web -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/WebToolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUORBEL_WERROR=ON -DQUORBEL_WEB_STACK:STRING="$prefix" "$@" >/dev/null
cmake --build build/web -j "$jobs"
echo "web-build: page in build/web/apps/quorbel"
