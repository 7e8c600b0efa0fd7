#!/bin/sh
# The long soak: the real game from start-up through every screen and every
# level for 200,000 frames (about 55 minutes of game time on the virtual
# clock), built with AddressSanitizer and UndefinedBehaviorSanitizer, with a
# missing and a damaged file in its data. Fails on a crash, a leak, a
# sanitizer report, a screen or level never reached, or resident memory at
# the end more than 5 % above what it was after 20,000 frames.
#   scripts/soak.sh [frames] [seed]
# Builds with the soak preset (the sanitizers on an optimised build) in
# build/soak, or in SOAK_BUILD. The summary is written to
# <build>/soak-report.txt.
set -eu
cd "$(dirname "$0")/.."
FRAMES="${1:-200000}"
SEED="${2:-20261218}"
BUILD="${SOAK_BUILD:-build/soak}"
cmake --preset soak -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j2 --target hardening_soak_test
# A 1 MB quarantine: the sanitizer holds freed blocks back before reusing
# them, and a larger quarantine full of decoded music buffers shows up as
# resident memory that is not the game's (16 MB gave +6 % with a flat heap).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export FROSTWICK_SOAK_FRAMES="$FRAMES" FROSTWICK_SOAK_SEED="$SEED"
export FROSTWICK_SOAK_REPORT="$(pwd)/$BUILD/soak-report.txt"
start=$(date +%s)
status=0
"$BUILD/tests/hardening_soak_test" --gtest_filter='SoakTest.*' >"$BUILD/soak-log.txt" 2>&1 || status=$?
grep -v "bitmap font image" "$BUILD/soak-log.txt" | tail -n 60
echo "soak: $FRAMES frames, seed $SEED, $(($(date +%s) - start)) s of real time; report in $FROSTWICK_SOAK_REPORT"
exit "$status"
