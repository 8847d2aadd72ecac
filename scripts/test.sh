#!/usr/bin/env bash
# Installs what is missing, checks that includes and library links point down the layers,
# builds, and runs the whole test suite twice: in a development
# build and in an AddressSanitizer + UndefinedBehaviorSanitizer build. Also checks that the
# release build (logging compiled out, benchmarks) compiles and makes a Debian package that
# lintian and an unpacked run accept, and builds the browser version and
# checks it in headless Chromium.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

echo "== layers"
scripts/check-layers.py

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

echo "== development build"
cmake -S . -B build/dev -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_WERROR=ON -DQUORBEL_BUILD_BENCH=OFF >/dev/null
cmake --build build/dev -j "$jobs"
ctest --test-dir build/dev --output-on-failure -j "$jobs" --timeout 600

echo "== release build (logging compiled out, benchmarks)"
# Programs in games/ as Debian's policy has them in a package of the games section.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBEL_WERROR=ON -DQUORBEL_BUILD_TESTS=OFF -DQUORBEL_BUILD_BENCH=ON \
  -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build build/release -j "$jobs"

echo "== Debian package from the release build: lintian, and the unpacked game played from elsewhere"
scripts/package-test.sh build/release

echo "== browser build and its end-to-end check in headless Chromium"
# The library stack is cached outside the build tree (scripts/web-libs.sh): warm, only the game
# is compiled here.
scripts/web-build.sh
# e2e.mjs plays the page end to end; each *.test.mjs beside it checks one more side of the page.
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error && node e2e.mjs &&
  for t in *.test.mjs; do [ -e "$t" ] || continue; echo "-- $t"; node "$t"; done)

echo "== sanitizer build (address, undefined)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_SANITIZE=ON -DQUORBEL_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 900
