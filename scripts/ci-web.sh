#!/bin/sh
# The web build's part of the test command: installs what it needs (the
# first run compiles the libraries, later runs find them in the cache),
# builds the game for the browser and plays it in headless Chromium.
# FROSTWICK_WEB_SHOTS names a folder to keep the test's screenshots in.
set -eu
cd "$(dirname "$0")/.."
./scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web --fresh
cmake --build --preset web -j"$(nproc)"
node tests/web/browser_test.mjs build/web ${FROSTWICK_WEB_SHOTS:+"$FROSTWICK_WEB_SHOTS"}
