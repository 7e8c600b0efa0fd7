#!/bin/sh
# Fetches the Debian source packages of the libraries the game links, at the
# versions it is built and tested against, and unpacks each (with Debian's own
# patches applied) into the cache:
#   ${FROSTWICK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/frostwick-deps}/src/<pkg>-<version>
# The web build and the Windows cross build compile these. Everything comes from
# the package archives the machine already uses: the deb-src entry is a copy of
# its own apt source file. A second run finds the unpacked trees and does nothing.
# Prints one line per source: "<pkg> <version> <folder>".
set -eu

CACHE="${FROSTWICK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/frostwick-deps}"
SRC="$CACHE/src"

# Source package, Debian version. zlib's security update does not download as
# a source package, the release version does; libpng's security update carries
# the whole patched source.
PACKAGES="libsdl2=2.26.5+dfsg-1
libsdl2-mixer=2.6.2+dfsg-2
libvorbis=1.3.7-1
libogg=1.3.5-3
zlib=1:1.2.13.dfsg-1
libpng1.6=1.6.39-2+deb12u5"

# Folder name for a package: <pkg>-<upstream version> (no epoch, no Debian
# revision), e.g. libsdl2-2.26.5.
dir_of() {
  pkg="${1%%=*}"
  ver="${1#*=}"
  ver="${ver#*:}"
  ver="${ver%-*}"
  ver="${ver%+dfsg}"
  ver="${ver%.dfsg}"
  echo "$SRC/$pkg-$ver"
}

missing=""
for p in $PACKAGES; do
  [ -f "$(dir_of "$p")/.frostwick-unpacked" ] || missing="$missing $p"
done

if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  APT_OPTS="-o DPkg::Lock::Timeout=900 -q"
  # deb-src entry: the machine's own source file, with the type changed.
  SRCLIST=/etc/apt/sources.list.d/frostwick-src.sources
  if [ ! -f "$SRCLIST" ]; then
    base=""
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      grep -q '^Types:.*\bdeb\b' "$f" && { base="$f"; break; }
    done
    if [ -z "$base" ]; then
      echo "fetch-sources: no apt .sources file to copy in /etc/apt/sources.list.d" >&2
      exit 1
    fi
    sed 's/^Types:.*/Types: deb-src/' "$base" | $SUDO tee "$SRCLIST" >/dev/null
    $SUDO apt-get $APT_OPTS update
  elif ! apt-cache showsrc libogg >/dev/null 2>&1 || [ -z "$(apt-cache showsrc libogg 2>/dev/null)" ]; then
    $SUDO apt-get $APT_OPTS update
  fi
  command -v dpkg-source >/dev/null || \
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get $APT_OPTS install -y --no-install-recommends dpkg-dev
  DL="$SRC/.download"
  mkdir -p "$DL"
  for p in $missing; do
    pkg="${p%%=*}"
    ver="${p#*=}"
    dest="$(dir_of "$p")"
    (cd "$DL" && apt-get $APT_OPTS source --download-only "$pkg=$ver")
    dsc="$DL/${pkg}_${ver#*:}.dsc"
    [ -f "$dsc" ] || { echo "fetch-sources: $dsc was not downloaded" >&2; exit 1; }
    rm -rf "$dest" "$dest.tmp"
    dpkg-source --no-check -x "$dsc" "$dest.tmp" >/dev/null
    # dpkg-source leaves a copy of the upstream tarball beside the tree.
    rm -f "$SRC/${pkg}_"*.orig.tar.*
    touch "$dest.tmp/.frostwick-unpacked"
    mv "$dest.tmp" "$dest"
  done
fi

for p in $PACKAGES; do
  echo "${p%%=*} ${p#*=} $(dir_of "$p")"
done
