#!/usr/bin/env bash
# The file soak with the sanitizers: randomized load / edit / save cycles
# with faults injected; fails when a file holds anything but its old or
# its new content.  Not part of scripts/test.sh (it takes minutes).
#
#   scripts/soak.sh [--cycles N] [--seed S]     (defaults: 1000 cycles, seed 1)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-soak"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELDRIX_SANITIZE=ON >/dev/null
ninja -C "$build" soak | grep -v '^\[' || true
start=$(date +%s)
"$build/soak" "$@"
echo "soak: $(( $(date +%s) - start )) s"
