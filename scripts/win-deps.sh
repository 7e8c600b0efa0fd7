#!/bin/sh
# Installs the Windows cross toolchain and Wine, and builds the libraries the
# game links (zlib, libogg, libvorbis, libpng, SDL2, SDL2_mixer) as static
# x86_64-w64-mingw32 libraries from Debian's own source packages.
#
# The libraries land in a cache keyed by their versions, so a second run
# finds them and costs nothing:
#   ${FROSTWICK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/frostwick-deps}/win64-<key>/
# Prints nothing but errors and the prefix on its last line.
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

PKGS="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev wine64 xvfb xauth zip unzip dpkg-dev cmake pkg-config make"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  echo "Installing:$missing" >&2
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends $missing >&2
fi

CACHE="${FROSTWICK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/frostwick-deps}"
# The key: the pinned source versions, the compiler and this recipe's own
# revision (raise it when a library is built differently).
RECIPE=1
KEY="$( (sed -n '/^PACKAGES="/,/"$/p' scripts/fetch-sources.sh; echo "recipe $RECIPE";
         x86_64-w64-mingw32-gcc-posix -dumpfullversion 2>/dev/null) | sha256sum | cut -c1-12)"
PREFIX="$CACHE/win64-$KEY"
if [ "${1:-}" = "--prefix" ]; then
  echo "$PREFIX"
  exit 0
fi
# GoogleTest, for the suites that run under Wine, is built from the source
# Debian's googletest package installs, once per version of it.
GTEST_SRC=/usr/src/googletest
GTEST_VER="$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none)"
build_gtest() {
  [ "$(cat "$PREFIX/.frostwick-gtest" 2>/dev/null)" = "$GTEST_VER" ] && return 0
  [ -f "$GTEST_SRC/CMakeLists.txt" ] || { echo "win-deps: no $GTEST_SRC (libgtest-dev)" >&2; exit 1; }
  echo "win-deps: googletest" >&2
  gwork="$PREFIX.gtest-work"
  rm -rf "$gwork"
  cmake -S "$GTEST_SRC" -B "$gwork" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DFROSTWICK_WIN_DEPS="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >"$gwork.log" 2>&1 &&
    cmake --build "$gwork" -j"$(nproc)" >>"$gwork.log" 2>&1 &&
    cmake --install "$gwork" >>"$gwork.log" 2>&1 ||
    { echo "win-deps: googletest failed; see $gwork.log" >&2; tail -20 "$gwork.log" >&2; exit 1; }
  rm -rf "$gwork" "$gwork.log"
  echo "$GTEST_VER" >"$PREFIX/.frostwick-gtest"
}

if [ -f "$PREFIX/.frostwick-built" ]; then
  build_gtest
  echo "$PREFIX"
  exit 0
fi

J="$(nproc)"
HOST=x86_64-w64-mingw32
export CC="$HOST-gcc-posix" CXX="$HOST-g++-posix" AR="$HOST-ar" RANLIB="$HOST-ranlib" \
  RC="$HOST-windres" STRIP="$HOST-strip"
export CFLAGS="-O2" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" PKG_CONFIG_PATH=""

# Source folders, one line each: "<pkg> <version> <folder>".
SOURCES="$(./scripts/fetch-sources.sh)"
src_of() { echo "$SOURCES" | awk -v p="$1" '$1 == p { print $3 }'; }

WORK="$CACHE/win64-$KEY.work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
LOG="$WORK/build.log"
: >"$LOG"
step() { echo "win-deps: $1" >&2; }
run() { "$@" >>"$LOG" 2>&1 || { echo "win-deps: failed: $*; see $LOG" >&2; tail -30 "$LOG" >&2; exit 1; }; }

# The shared source trees stay untouched: each autoconf build works on a copy.
copy_src() { cp -a "$(src_of "$1")" "$WORK/$1"; }

step zlib
copy_src zlib
(cd "$WORK/zlib" && CHOST=$HOST run ./configure --static --prefix="$PREFIX" &&
  run make -j"$J" libz.a && run make install)

for lib in libogg libvorbis libpng1.6; do
  step "$lib"
  copy_src "$lib"
  (cd "$WORK/$lib" && run ./configure --host=$HOST --prefix="$PREFIX" --disable-shared \
     --enable-static --disable-dependency-tracking &&
   run make -j"$J" && run make install)
done

TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
cmake_lib() {
  name="$1"
  shift
  step "$name"
  run cmake -S "$(src_of "$name")" -B "$WORK/$name" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DFROSTWICK_WIN_DEPS="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" "$@"
  run cmake --build "$WORK/$name" -j"$J"
  run cmake --install "$WORK/$name"
}
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The game gives SDL2_mixer decoded samples, so it needs no decoder of its own
# but WAVE.
cmake_lib libsdl2-mixer -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF
# SDL2_mixer writes a .pc file only for a shared build.
mixer_ver="$(src_of libsdl2-mixer | sed 's/.*-//')"
cat >"$PREFIX/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for SDL2, static
Version: $mixer_ver
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC

# The licence texts travel with the Windows zip.
mkdir -p "$PREFIX/licenses"
for lib in zlib libogg libvorbis libpng1.6 libsdl2 libsdl2-mixer; do
  cp "$(src_of "$lib")/debian/copyright" "$PREFIX/licenses/$lib.txt"
done

rm -rf "$WORK"
touch "$PREFIX/.frostwick-built"
build_gtest
echo "$PREFIX"
