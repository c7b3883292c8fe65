#!/usr/bin/env bash
# Builds Veldrix (as needed) and runs it in this terminal.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh" >&2
build="$here/build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIX_TESTS=OFF >/dev/null
ninja -C "$build" veldrix >/dev/null
exec "$build/veldrix" "$@"
