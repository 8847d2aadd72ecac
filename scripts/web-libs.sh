#!/usr/bin/env bash
# Builds the browser library stack (SDL2 and its image, font and sound libraries, zlib, libpng,
# ogg, vorbis, theora) once, static and threaded, from the Debian source packages, and caches it
# outside the build tree keyed by the versions. Prints the stack's folder on its last line.
#
#   scripts/web-libs.sh            build what is missing, print the folder
#   scripts/web-libs.sh --key      print the cache key only
#
# Nothing is downloaded but Debian source packages and one binary package (libc++-14-dev, for
# the coroutine headers the toolchain's own libc++ lacks). scripts/install-deps.sh sets up the
# deb-src entry and installs the toolchain.
# SPDX-License-Identifier: MIT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# Source packages and the versions the stack is built from (bookworm main).
SOURCES=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  harfbuzz=6.0.0+dfsg-3
  libogg=1.3.5-3
  libvorbis=1.3.7-1
  libtheora=1.1.1+dfsg.1-16.1+deb12u1
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
)
LIBCXX14=libc++-14-dev=1:14.0.6-12

emcc_version="$(emcc --version 2>/dev/null | head -1 || true)"
if [ -z "$emcc_version" ]; then
  echo "web-libs: emcc not found (scripts/install-deps.sh installs emscripten)" >&2
  exit 1
fi
opt="${QUORBEL_WEB_LIBS_OPT:--Os}"
# The key covers the versions, the compiler, the optimisation level and this recipe, so any
# change builds a new stack.
key="$( { printf '%s\n' "${SOURCES[@]}" "$LIBCXX14" "$emcc_version" "$opt"; cat "$0"; } | sha256sum | cut -c1-16)"
if [ "${1:-}" = "--key" ]; then echo "$key"; exit 0; fi

cache_root="${QUORBEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorbel-web}"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# One build of a stack at a time: a second caller waits for the first and then uses its stack.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock-$key"
if ! flock -n 9; then
  echo "web-libs: the stack $key is being built by another run; waiting for it" >&2
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
log="$work/build.log"
echo "web-libs: building the library stack into $prefix (log: $log)" >&2
start=$(date +%s)

# The toolchain's cache must be writable (threaded system libraries are built into it on first
# use) and never fetch ports.
cp -a /usr/share/emscripten/cache "$prefix/em-cache"
rm -f "$prefix/em-cache/cache.lock"
export EM_CACHE="$prefix/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs

cd "$work/src"
apt-get source --download-only "${SOURCES[@]}" >>"$log" 2>&1
apt-get download "$LIBCXX14" >>"$log" 2>&1

# Coroutine headers from libc++ 14, with the one comparison libc++ 13 cannot compile rewritten.
mkdir -p "$work/libcxx14" "$prefix/coro"
dpkg-deb -x libc++-14-dev_*.deb "$work/libcxx14"
v1="$(find "$work/libcxx14" -type d -path '*/include/c++/v1' | head -1)"
cp -r "$v1/coroutine" "$v1/__coroutine" "$prefix/coro/"
sed -i 's/return compare_three_way()(__x.address(), __y.address());/return __x.address() <=> __y.address();/' \
  "$prefix/coro/__coroutine/coroutine_handle.h"
grep -q '__x.address() <=> __y.address()' "$prefix/coro/__coroutine/coroutine_handle.h"

# Unpacks a source package's upstream tarball into $work/<name> (Debian patches are not needed).
unpack() {
  local name="$1" pattern="$2"
  mkdir -p "$work/$name"
  tar -xf $pattern -C "$work/$name" --strip-components=1
}
unpack zlib 'zlib_*.orig.tar.*'
unpack libpng 'libpng1.6_*.orig.tar.*'
unpack ogg 'libogg_*.orig.tar.*'
unpack vorbis 'libvorbis_*.orig.tar.*'
unpack theora 'libtheora_*.orig.tar.*'
unpack freetype "$(ls freetype_*.orig.tar.* | head -1)"
unpack harfbuzz 'harfbuzz_*.orig.tar.*'
unpack sdl2 'libsdl2_*.orig.tar.*'
unpack sdl2-image 'libsdl2-image_*.orig.tar.*'
unpack sdl2-ttf 'libsdl2-ttf_*.orig.tar.*'
unpack sdl2-mixer 'libsdl2-mixer_*.orig.tar.*'

# The stack is optimised for size by default (QUORBEL_WEB_LIBS_OPT=-O2 builds the faster-to-run
# variant the frame-time comparison in bench/web/ uses); the level is part of the cache key.
export CFLAGS="$opt -pthread" CXXFLAGS="$opt -pthread" LDFLAGS="-pthread"
# The build type's own flags would put -O3 after ours: the level is given once, here.
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG"
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# cmake_lib NAME [cmake options...]: configure, build and install one library.
cmake_lib() {
  local name="$1"; shift
  local b="$work/build-$name"
  emcmake cmake -S "$work/$name" -B "$b" "${cmake_common[@]}" "$@" >>"$work/$name.log" 2>&1
  cmake --build "$b" -j "$jobs" >>"$work/$name.log" 2>&1
  cmake --install "$b" >>"$work/$name.log" 2>&1
}

# step NAME COMMAND...: runs one library's build, naming its log when it fails.
step() {
  local name="$1"; shift
  if ! "$@"; then
    echo "web-libs: $name failed; see $work/$name.log" >&2
    tail -30 "$work/$name.log" >&2 || true
    return 1
  fi
  echo "web-libs: $name done ($(($(date +%s) - start)) s)" >&2
}

build_zlib() {
  # zlib's CMake wants a Windows resource file the repacked source lacks: use its configure.
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a \
    && emmake make install) >>"$work/zlib.log" 2>&1
}
build_png() {
  cmake_lib libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_ogg() {
  # The type-size checks find nothing under the browser toolchain: give them.
  cmake_lib ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
    -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2 \
    -DHAVE_U_INT16_SIZE=TRUE -DU_INT16_SIZE=2 -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 \
    -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 -DHAVE_U_INT32_SIZE=TRUE -DU_INT32_SIZE=4 \
    -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_UINT64_SIZE=TRUE -DUINT64_SIZE=8 \
    -DHAVE_U_INT64_SIZE=TRUE -DU_INT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 \
    -DHAVE_INT_SIZE=TRUE -DINT_SIZE=4 -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 \
    -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8
}
build_vorbis() {
  cmake_lib vorbis -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
}
build_theora() {
  # Only the decoder is needed; its sources compile as they are, without the old configure.
  local t="$work/theora" o="$work/build-theora"
  mkdir -p "$o"
  (
    cd "$t/lib"
    for f in apiwrapper bitpack decapiwrapper decinfo decode dequant fragment huffdec idct info \
      internal quant state; do
      emcc $CFLAGS -I"$t/include" -I"$prefix/include" -c "$f.c" -o "$o/$f.o"
    done
    emar rcs "$prefix/lib/libtheoradec.a" "$o"/*.o
    mkdir -p "$prefix/include/theora"
    cp "$t"/include/theora/*.h "$prefix/include/theora/"
  ) >>"$work/theora.log" 2>&1
  write_pc theoradec "-ltheoradec" "ogg"
}
build_freetype() {
  # Only the modules TrueType fonts drawn smooth need: the game bundles TrueType fonts only.
  cat >"$work/freetype/include/freetype/config/ftmodule.h" <<'EOF_MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF_MODULES
  cmake_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_harfbuzz() {
  # The lean configuration: shaping of plain TrueType fonts, without variable fonts, colour
  # glyphs, CFF outlines, vertical text, the AAT tables or the debugging and legacy interfaces.
  CXXFLAGS="$CXXFLAGS -DHB_LEAN -DHB_MINI" cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}
build_sdl2() {
  # Game controllers through the browser's gamepads (SDL's joystick driver for the page); no
  # force feedback, sensors or the battery state.
  cmake_lib sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON \
    -DSDL_JOYSTICK=ON -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
}
build_sdl2_image() {
  # The game reads PNG and SVG pictures only: every other format's reader stays out.
  cmake_lib sdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
  write_pc SDL2_image "-lSDL2_image" "sdl2" "-lpng16 -lz"
}
build_sdl2_ttf() {
  cmake_lib sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_DIR="$prefix/include/harfbuzz"
  write_pc SDL2_ttf "-lSDL2_ttf" "sdl2" "-lharfbuzz -lfreetype -lz"
}
build_sdl2_mixer() {
  # The game plays Ogg Vorbis only (music and sounds): no other decoder is compiled in.
  cmake_lib sdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DVorbis_vorbisfile_LIBRARY="$prefix/lib/libvorbisfile.a" \
    -DVorbis_vorbisfile_INCLUDE_PATH="$prefix/include" \
    -DVorbis_vorbis_LIBRARY="$prefix/lib/libvorbis.a" -DOgg_LIBRARY="$prefix/lib/libogg.a" \
    -DOgg_INCLUDE_DIR="$prefix/include"
  write_pc SDL2_mixer "-lSDL2_mixer" "sdl2" "-lvorbisfile -lvorbis -logg"
}

# write_pc NAME LIBS REQUIRES [PRIVATE_LIBS]: the static libraries install no pkg-config file.
write_pc() {
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 (static, threaded, browser)
Version: 0
Requires: $3
Libs: -L\${libdir} $2 ${4:-}
Cflags: -I\${includedir} -I\${includedir}/SDL2
EOF
}

# SDL2's configure checks are long and serial: it builds beside the other libraries.
( step sdl2 build_sdl2 ) &
sdl_pid=$!
step zlib build_zlib
step libpng build_png &
png_pid=$!
step ogg build_ogg
step vorbis build_vorbis &
vorbis_pid=$!
step theora build_theora
step freetype build_freetype
step harfbuzz build_harfbuzz
wait "$png_pid"
wait "$vorbis_pid"
wait "$sdl_pid"
step sdl2-image build_sdl2_image
step sdl2-ttf build_sdl2_ttf
step sdl2-mixer build_sdl2_mixer

# JSON is header-only: the browser build uses the system's copy through this folder.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

touch "$prefix/.complete"
rm -rf "$work"
echo "web-libs: stack ready in $(($(date +%s) - start)) s" >&2
echo "$prefix"
