#!/usr/bin/env bash
# Installs what is missing of what the game needs (not the test or browser tools), builds the game in release mode and runs it. Extra arguments go to
# the game (try --help).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh play

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBEL_BUILD_TESTS=OFF \
  -DQUORBEL_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target quorbel
exec build/release/apps/quorbel/quorbel "$@"
