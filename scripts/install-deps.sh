#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need; installs only what is missing.
set -euo pipefail

PACKAGES=(
  g++ clang clang-format cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libtheora-dev libogg-dev libimgui-dev
  libfontconfig-dev fontconfig fonts-dejavu-core fonts-wqy-microhei libvorbis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libclang-rt-14-dev xvfb xauth
  # The browser version: its toolchain, the browser its test drives, and node for the test;
  # fontTools cuts its fonts, brotli compresses its files (scripts/font-subset.py, web-compress.py).
  emscripten chromium nodejs python3-fonttools python3-brotli brotli
  # The page's icons are drawn from the SVG art at build time.
  librsvg2-bin
)
# npm comes with some nodejs builds (NodeSource's) and conflicts with Debian's npm package there.
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(npm); fi

# The browser's library stack is built from Debian source packages (scripts/web-libs.sh pins
# their versions): libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libogg
# libvorbis libtheora zlib libpng1.6, and takes the coroutine headers from libc++-14-dev, which
# is downloaded (apt-get download), not installed. Source packages need a deb-src entry.
DEB_SRC=/etc/apt/sources.list.d/quorbel-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: adding a deb-src entry for bookworm ($DEB_SRC)"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $SUDO tee "$DEB_SRC" >/dev/null
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  if [ "$need_update" -eq 1 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -q
  fi
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
