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
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
