#!/bin/sh
# Installs what is missing, checks the layers of src/ and the formatting of
# every C++ file, builds with warnings as
# errors and runs the whole test suite, then builds again under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite once
# more, then runs every fuzz target (scripts/ci-extra.sh).
#
# Each build-and-test step is a workflow preset of CMakePresets.json, so
# `cmake --workflow --preset <name>` repeats any one of them by hand. A new
# step is one more line at the end.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Builds and test runs use every core.
CMAKE_BUILD_PARALLEL_LEVEL="$(nproc)"
CTEST_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"
export CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL

./scripts/check-layers
./scripts/check-format
cmake --workflow --preset ci
cmake --workflow --preset asan
./scripts/ci-extra.sh
# The Windows zip, built and played under Wine (scripts/ci-windows.sh).
./scripts/ci-windows.sh
# The web page, built and played in headless Chromium (scripts/ci-web.sh).
./scripts/ci-web.sh
