#!/bin/sh
# Builds the Windows exe (preset windows) and packs the zip a player unpacks
# and runs: frostwick.exe, res/ without the player's preferences, the
# licences of the font and of every library inside the exe, and a short
# read-me of the keys.
# Usage: scripts/package-windows.sh [build folder [cmake options...]]
#        (default build/windows; the options go to its configure step)
# Prints the zip's path on its last line.
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build/windows}"
[ $# -gt 0 ] && shift
mkdir -p "$BUILD"
BUILD="$(cd "$BUILD" && pwd)"
DEPS="$(./scripts/win-deps.sh | tail -n 1)"
VERSION="$(sed -n 's/^project(Frostwick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"

cmake --preset windows -B "$BUILD" -DFROSTWICK_WIN_DEPS="$DEPS" "$@" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target frostwick >&2

NAME="frostwick-$VERSION-windows-x64"
STAGE="$BUILD/package/Frostwick"
ZIP="$BUILD/$NAME.zip"
rm -rf "$BUILD/package" "$ZIP"
mkdir -p "$STAGE/licenses"
# Strip writes a fresh time stamp into the PE header unless given one: the
# last commit's time, so that two builds of the same sources agree.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 0)" \
  x86_64-w64-mingw32-strip -o "$STAGE/frostwick.exe" "$BUILD/frostwick.exe"
# The data as installed: no preferences of whoever built it, no desktop icons
# (the exe carries its own), no res/inc (those pictures are compiled into the
# exe and never read from the folder).
cp -r res "$STAGE/res"
rm -rf "$STAGE/res/icons" "$STAGE/res/inc"
find "$STAGE/res" -name 'prefs.dat*' -exec rm -f {} +
cp packaging/windows/README.txt "$STAGE/README.txt"
cp res/fonts/LICENSE-Comfortaa.txt "$STAGE/licenses/Comfortaa-font.txt"
for f in "$DEPS"/licenses/*.txt; do cp "$f" "$STAGE/licenses/"; done
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$STAGE/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$STAGE/licenses/gcc-runtime.txt"
# Stamped with the time of the last commit, so the same sources give the same
# zip: the exe is linked without a time stamp (windows.cmake), every entry
# gets the commit's time, read and written in UTC (a zip keeps local times,
# so the builder's time zone would show otherwise), no extra fields (-X: no
# owner ids or Unix times), the names in one order and the same file modes.
stamp="$(TZ=UTC0 git log -1 --format=%cd --date=format-local:%Y%m%d%H%M.%S 2>/dev/null ||
  TZ=UTC0 date +%Y%m%d%H%M.%S)"
find "$BUILD/package" -type d -exec chmod 755 {} +
find "$BUILD/package" -type f -exec chmod 644 {} +
find "$BUILD/package" -exec env TZ=UTC0 touch -h -t "$stamp" {} +
(cd "$BUILD/package" && find Frostwick | LC_ALL=C sort | TZ=UTC0 zip -q -X -9 "$ZIP" -@)
echo "$ZIP"
