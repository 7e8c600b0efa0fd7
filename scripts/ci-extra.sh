#!/bin/sh
# Extra CI step after the test suites: builds the fuzz targets with clang and
# runs each of them for a minute, two at a time.
set -eu
cd "$(dirname "$0")/.."
cmake --preset fuzz
cmake --build --preset fuzz -j2 --target fuzz_all
FUZZ_BUILD=build/fuzz ./scripts/fuzz.sh "${FROSTWICK_FUZZ_SECONDS:-60}"
