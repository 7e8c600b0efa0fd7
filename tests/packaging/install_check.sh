#!/bin/sh
# Installs the build into a staging folder with DESTDIR and checks the
# layout, the desktop entry and the AppStream metadata.
set -eu
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$stage/usr/bin/frostwick" ] || fail "no program in bin"
[ -d "$stage/usr/share/frostwick/res/gfx" ] || fail "no data in share/frostwick/res"
[ -f "$stage/usr/share/frostwick/res/fonts/32px.png" ] || fail "no font sheet installed"
[ ! -e "$stage/usr/share/frostwick/res/bin/prefs.dat" ] || fail "player preferences were installed"
desktop="$stage/usr/share/applications/com.vornwick.Frostwick.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry rejected"
meta="$stage/usr/share/metainfo/com.vornwick.Frostwick.metainfo.xml"
appstreamcli validate --no-net "$meta" || fail "AppStream metadata rejected"
for size in 16 32 48 64 128 256; do
  [ -f "$stage/usr/share/icons/hicolor/${size}x${size}/apps/frostwick.png" ] || fail "no ${size}px icon"
done
echo "install layout ok"
