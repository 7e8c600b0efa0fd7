#!/bin/sh
# Builds the game for the web browser and serves it on this machine:
#   ./web.sh            build, then serve at http://127.0.0.1:8080/
#   ./web.sh --build    build only (build/web)
# FROSTWICK_WEB_PORT picks another port. The first run installs the tools and
# compiles the libraries (scripts/web-deps.sh); later runs reuse them.
set -eu
cd "$(dirname "$0")"
./scripts/web-deps.sh >/dev/null
export NODE_PATH=/usr/share/nodejs
cmake --preset web --fresh >/dev/null
cmake --build --preset web -j"$(nproc)"
[ "${1:-}" = "--build" ] && exit 0
echo "Serving the game; open the address below in a browser (Ctrl+C stops)."
exec node web/serve.mjs build/web "${FROSTWICK_WEB_PORT:-8080}"
