#!/bin/sh
# Installs what is missing, builds the game and starts it from this folder
# (the one that holds res/).
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target frostwick -j"$(nproc)"
exec ./build/default/frostwick
