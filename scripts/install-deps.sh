#!/bin/sh
# Installs the Debian packages Frostwick needs to build, test and run.
# Safe to run again: packages that are already there are skipped by apt.
set -eu
# Mesa's DRI drivers give Xvfb the software OpenGL (llvmpipe) that the suite
# of the SDL backend draws with, and libx11-dev lets it read the window back.
PKGS="build-essential cmake pkg-config git ccache python3 \
  libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libvorbis-dev libogg-dev \
  libcairo2-dev libfreetype-dev fonts-comfortaa \
  libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev \
  xvfb xauth imagemagick xdotool desktop-file-utils appstream \
  libgl1-mesa-dri libegl1 libgl1 libx11-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
# Waits for another apt run (an unattended upgrade) instead of failing at once.
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends $missing
