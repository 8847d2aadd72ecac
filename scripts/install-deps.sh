#!/usr/bin/env bash
# Installs the Debian 12 packages one use of the tree needs; installs only what is missing.
#   install-deps.sh play     building and running the game (scripts/play.sh)
#   install-deps.sh test     everything scripts/test.sh needs: the play set, the test libraries,
#                            the desktop files' validators, the Debian package tools, and the
#                            browser version's toolchain, browser and node
#   install-deps.sh package  the play set and what making and checking the Debian package needs
# Without a set: test. Only the test set adds a deb-src entry (the browser's libraries are built
# from Debian source packages).
# SPDX-License-Identifier: MIT
set -euo pipefail

set_name=${1:-test}

# Building and running the game.
PLAY=(
  g++
  cmake
  ninja-build
  pkg-config
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-ttf-dev
  libsdl2-mixer-dev
  nlohmann-json3-dev
  libtheora-dev
  libogg-dev
  libvorbis-dev
  libfontconfig-dev
  fontconfig
  fonts-dejavu-core
  fonts-wqy-microhei
)
# The package's level editor window (libimgui-dev), the desktop files (icons drawn from the SVG,
# manual pages), and the Debian package and its checks.
PACKAGE=(
  libimgui-dev
  librsvg2-bin
  help2man
  dpkg-dev
  file
  desktop-file-utils
  appstream
  lintian
)
# The development tree's tests, checks and tools (python3-jsonschema: the level files' schemas).
TEST=(
  clang
  clang-format
  git
  python3
  python3-jsonschema
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libclang-rt-14-dev
  xvfb
  xauth
  x11-utils
)
# The browser version: its toolchain, the browser its test drives, and node for the test;
# fontTools cuts its fonts, brotli compresses its files (scripts/font-subset.py, web-compress.py),
# rsvg-convert draws the page's icons (scripts/web-icons.py), img2webp its splash (scripts/web-splash.sh).
WEB=(
  emscripten
  chromium
  nodejs
  python3-fonttools
  python3-brotli
  brotli
  librsvg2-bin
  webp
)

case $set_name in
  play) PACKAGES=("${PLAY[@]}") ;;
  package) PACKAGES=("${PLAY[@]}" "${PACKAGE[@]}") ;;
  test) PACKAGES=("${PLAY[@]}" "${PACKAGE[@]}" "${TEST[@]}" "${WEB[@]}") ;;
  *) echo "install-deps: unknown set '$set_name' (play, package or test)" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
need_update=0

if [ "$set_name" = test ]; then
  # npm comes with some nodejs builds (NodeSource's) and conflicts with Debian's npm package there.
  if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(npm); fi
  # The browser's library stack is built from Debian source packages (scripts/web-libs.sh pins
  # their versions): libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libogg
  # libvorbis libtheora zlib libpng1.6, and takes the coroutine headers from libc++-14-dev, which
  # is downloaded (apt-get download), not installed. Source packages need a deb-src entry.
  DEB_SRC=/etc/apt/sources.list.d/quorbel-deb-src.sources
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "install-deps: adding a deb-src entry for bookworm ($DEB_SRC), for the browser's libraries"
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
      'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $SUDO tee "$DEB_SRC" >/dev/null
    need_update=1
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  if [ "$need_update" -eq 1 ]; then $SUDO apt-get update -q; fi
  exit 0
fi

echo "install-deps ($set_name): installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
