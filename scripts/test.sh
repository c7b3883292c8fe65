#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them all.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
build="$here/build-test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELDRIX_SANITIZE=ON -DVELDRIX_BENCHMARKS=ON -DVELDRIX_WERROR=ON
ninja -C "$build"
# A few seconds of each fuzz target (clang, a build of its own in build-fuzz/).
bash "$here/scripts/fuzz.sh" --seconds "${VELDRIX_FUZZ_SECONDS:-4}"
# Last, so that the run ends with the test runner's summary.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
