#!/usr/bin/env bash
# Serves the browser version on http://127.0.0.1:PORT/ (default 8080) with the headers threads
# need, building it first when it is missing. Open the address in a browser to play.
#   scripts/serve-web.sh [PORT]
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/web/apps/quorbel/quorbel.wasm ]; then scripts/web-build.sh; fi
exec python3 scripts/serve-web.py --port "${1:-8080}" --dir build/web/apps/quorbel
