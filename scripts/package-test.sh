#!/usr/bin/env bash
# Builds the Debian package from a Release build tree and checks it: lintian reports no error,
# the package holds the programs, assets and desktop files where freedesktop says, and the game
# unpacked into a throwaway root (dpkg -x) plays from another folder to the main menu and a won
# level with the source tree's assets out of reach (a private mount hides them).
# package-test.sh [BUILD_DIR]   (default build/release)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=${1:-build/release}
[ -f "$build/CPackConfig.cmake" ] || { echo "package-test: $build is not a configured build tree"; exit 1; }
grep -q '^CMAKE_INSTALL_BINDIR:PATH=games$' "$build/CMakeCache.txt" ||
  { echo "package-test: configure $build with -DCMAKE_INSTALL_BINDIR=games (Debian's place for games)"; exit 1; }

echo "-- cpack -G DEB in $build"
rm -f "$build"/quorbel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quorbel_*.deb)
echo "$deb"
dpkg-deb --field "$deb"

echo "-- lintian"
lintian --fail-on error --info "$deb" || { echo "package-test: lintian reports errors"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg -x "$deb" "$root"
dpkg-deb --contents "$deb" > "$work/contents"
missing=0
for f in usr/games/quorbel usr/games/quorbel-editor usr/games/quorbel-solve usr/games/quorbel-levelgen \
  usr/share/quorbel/assets/localization/locales.json usr/share/applications/quorbel.desktop \
  usr/share/icons/hicolor/scalable/apps/quorbel.svg usr/share/man/man6/quorbel.6.gz \
  usr/share/man/man1/quorbel-editor.1.gz usr/share/man/man1/quorbel-solve.1.gz \
  usr/share/man/man1/quorbel-levelgen.1.gz usr/share/doc/quorbel/copyright usr/share/doc/quorbel/changelog.gz; do
  [ -e "$root/$f" ] || { echo "package-test: the package has no /$f"; missing=1; }
done
for px in 16 22 24 32 48 64 128 256 512; do
  png=$root/usr/share/icons/hicolor/${px}x${px}/apps/quorbel.png
  [ -e "$png" ] || { echo "package-test: the package has no ${png#"$root"}"; missing=1; continue; }
  file "$png" | grep -q "$px x $px" || { echo "package-test: ${png#"$root"} is not $px x $px"; missing=1; }
done
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || { echo "package-test: no metainfo file"; missing=1; }
[ "$missing" -eq 0 ] || exit 1
desktop-file-validate "$root/usr/share/applications/quorbel.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

echo "-- the unpacked game, run from $work/elsewhere with $src/assets hidden"
mkdir "$work/elsewhere" "$work/data"
cp tests/packaging/installed-game.script "$work/elsewhere/"
# A mount namespace of its own: as root directly, otherwise inside a user namespace.
unshare_opts=-m
if [ "$(id -u)" -ne 0 ]; then unshare_opts=-rm; fi
unshare $unshare_opts bash -c '
  set -euo pipefail
  mount -t tmpfs -o ro none "$1/assets"
  cd "$2/elsewhere"
  unset QUORBEL_ASSETS
  "$3/usr/games/quorbel" --version
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$3/usr/games/quorbel" --headless --verbose --frames 1 \
    --data-dir "$2/data" 2>&1 | grep -F "assets: $3/usr/share/quorbel/assets" ||
    { echo "package-test: the unpacked game did not take its assets from $3/usr/share/quorbel/assets"; exit 1; }
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$3/usr/games/quorbel" --headless --data-dir "$2/data" \
    --script installed-game.script
  "$3/usr/games/quorbel-solve" "$3/usr/share/quorbel/assets/boards/c1/level01.json"
' _ "$src" "$work" "$root"
echo "package-test: $(basename "$deb") passed"
