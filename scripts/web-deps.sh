#!/bin/sh
# Everything the web build and its browser test need, from the package
# archives only (Debian's and the npm registry):
#   - Debian's emscripten and chromium;
#   - the test's node packages, as pinned in tests/web/package-lock.json;
#   - SDL2, SDL2_mixer, libpng, zlib, libogg and libvorbis compiled static for
#     WebAssembly from Debian's source packages (scripts/fetch-sources.sh),
#     installed into a prefix in the cache keyed by this script, the source
#     versions and the emscripten version.
# A second run finds everything in place and does nothing. The prefix is
# printed last, and $CACHE/wasm/current points at it (the web toolchain file
# reads that link).
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
CACHE="${FROSTWICK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/frostwick-deps}"
export FROSTWICK_DEPS_CACHE="$CACHE"
J="$(nproc)"

# --- tools from Debian -----------------------------------------------------
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
missing=""
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v npm >/dev/null || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO apt-get -o DPkg::Lock::Timeout=900 -q update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends $missing
fi
# Debian's emcc runs its JavaScript tools on the system's node, which does not
# look in Debian's own module folder (where acorn lives) unless told.
export NODE_PATH=/usr/share/nodejs

# --- node packages for the browser test --------------------------------------
WEBTEST="$ROOT/tests/web"
lock_sum="$(sha256sum "$WEBTEST/package-lock.json" | cut -c1-16)"
if [ "$(cat "$WEBTEST/node_modules/.frostwick-lock" 2>/dev/null)" != "$lock_sum" ]; then
  (cd "$WEBTEST" && npm ci --no-audit --no-fund --ignore-scripts)
  echo "$lock_sum" > "$WEBTEST/node_modules/.frostwick-lock"
fi

# --- libraries for WebAssembly ----------------------------------------------
EMVER="$(emcc -dumpversion 2>/dev/null || emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
KEY="$(cat scripts/web-deps.sh scripts/fetch-sources.sh | sha256sum | cut -c1-12)"
PREFIX="$CACHE/wasm/emscripten-$EMVER-$KEY"
if [ -f "$PREFIX/.frostwick-complete" ]; then
  ln -sfn "$PREFIX" "$CACHE/wasm/current"
  echo "$PREFIX"
  exit 0
fi

# Source trees: "<pkg> <version> <folder>" per line.
SOURCES="$(./scripts/fetch-sources.sh | tail -n 6)"
src_of() { echo "$SOURCES" | awk -v p="$1" '$1 == p { print $3 }'; }

WORK="$CACHE/wasm/build-$EMVER-$KEY"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
export CFLAGS="-O2"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
CMAKE_COMMON="-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$PREFIX -DCMAKE_PREFIX_PATH=$PREFIX \
  -DCMAKE_FIND_ROOT_PATH=$PREFIX -DBUILD_SHARED_LIBS=OFF"

# The autoconf and zlib builds run in a copy of the tree, so the cached
# sources stay as they were unpacked.
copy_tree() {
  rm -rf "$WORK/$2"
  cp -a "$1" "$WORK/$2"
  echo "$WORK/$2"
}

echo "== zlib"
d="$(copy_tree "$(src_of zlib)" zlib)"
(cd "$d" && emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
  emmake make -j"$J" libz.a >/dev/null && emmake make install >/dev/null)

echo "== libpng"
emcmake cmake -S "$(src_of libpng1.6)" -B "$WORK/libpng" $CMAKE_COMMON \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF \
  -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  >/dev/null
cmake --build "$WORK/libpng" -j"$J" >/dev/null
cmake --install "$WORK/libpng" >/dev/null

echo "== libogg"
d="$(copy_tree "$(src_of libogg)" libogg)"
(cd "$d" && emconfigure ./configure --host=wasm32 --prefix="$PREFIX" --disable-shared \
  --enable-static >/dev/null && emmake make -j"$J" >/dev/null && emmake make install >/dev/null)

echo "== libvorbis"
d="$(copy_tree "$(src_of libvorbis)" libvorbis)"
(cd "$d" && emconfigure ./configure --host=wasm32 --prefix="$PREFIX" --disable-shared \
  --enable-static --with-ogg="$PREFIX" --disable-oggtest --disable-docs --disable-examples \
  >/dev/null && emmake make -j"$J" -C lib >/dev/null && emmake make -C lib install >/dev/null &&
  emmake make -C include install >/dev/null)
# Only the library and its headers are built (the tools and tests would be
# programs for nothing); the .pc files come from configure.
cp "$d/vorbis.pc" "$d/vorbisfile.pc" "$PREFIX/lib/pkgconfig/"

echo "== SDL2"
# Without the parts the game never calls (haptics, sensors, power, locale,
# URLs, HID devices).
emcmake cmake -S "$(src_of libsdl2)" -B "$WORK/sdl2" $CMAKE_COMMON \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF >/dev/null
cmake --build "$WORK/sdl2" -j"$J" >/dev/null
cmake --install "$WORK/sdl2" >/dev/null

echo "== SDL2_mixer"
# Only WAV is needed: the game decodes its OGG music itself and hands the
# mixer plain samples.
emcmake cmake -S "$(src_of libsdl2-mixer)" -B "$WORK/sdl2_mixer" $CMAKE_COMMON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON >/dev/null
cmake --build "$WORK/sdl2_mixer" -j"$J" >/dev/null
cmake --install "$WORK/sdl2_mixer" >/dev/null
# SDL2_mixer makes a .pc file only for a shared build. This one names the
# archive by its path: emcc swaps a plain -lSDL2_mixer for its own port.
cat > "$PREFIX/lib/pkgconfig/SDL2_mixer.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: 2.6.2
Requires: sdl2
Libs: \${libdir}/libSDL2_mixer.a
Cflags: -I\${includedir}/SDL2
EOF

# Static libraries: what a library needs privately, its users link too.
sed -i 's/^Requires\.private:/Requires:/' "$PREFIX"/lib/pkgconfig/*.pc

for lib in libz libpng16 libogg libvorbis libvorbisfile libSDL2 libSDL2_mixer; do
  [ -f "$PREFIX/lib/$lib.a" ] || { echo "web-deps: $lib.a was not built" >&2; exit 1; }
done
rm -rf "$WORK"
touch "$PREFIX/.frostwick-complete"
ln -sfn "$PREFIX" "$CACHE/wasm/current"
echo "$PREFIX"
