#!/bin/sh
# Installs what is missing, builds with warnings as errors and runs the whole
# test suite, then builds again under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite once more.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
J="$(nproc)"
cmake --preset ci
cmake --build --preset ci -j"$J"
ctest --preset ci -j"$J"
cmake --preset asan
cmake --build --preset asan -j"$J"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$(pwd)/tests/hardening/lsan.supp" \
  ctest --preset asan -j"$J"
if [ -x scripts/ci-extra.sh ]; then ./scripts/ci-extra.sh; fi
