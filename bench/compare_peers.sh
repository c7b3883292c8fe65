#!/usr/bin/env bash
# Veldrix side by side with nano and vim: the same varied 500-line file and the
# same keys, in a pseudo-terminal and through tmux, the editors interleaved
# in rotating order over several repetitions; prints the table of medians
# with the ratio ours / best peer.
#
# Usage: bench/compare_peers.sh [--idle SECONDS] [--repetitions N] [--build DIR] [--before VELDRIX]
#   --idle         the idle window for wake-ups and CPU (default 60)
#   --repetitions  rounds over the three editors (default 5)
#   --build        where the Release build goes (default build-release)
#   --before       an older build of the program, measured in the same rounds
# The peers come from scripts/setup.sh --peers (nano, vim, strace).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
idle=60
repetitions=5
build="$here/build-release"
before=()
while [ $# -gt 0 ]; do
  case "$1" in
    --idle) idle="$2"; shift 2 ;;
    --repetitions) repetitions="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --before) before=(--before "$2"); shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

for tool in nano vim strace tmux python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing: run scripts/setup.sh --peers" >&2
    exit 1
  fi
done

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" veldrix >/dev/null

# The editors' directories beside the build, not in /tmp, which other
# programs write all the time (a folder on the way to the file that changed
# within the last two seconds is read again at each lookup; a row of its
# own measures that).
exec python3 "$here/bench/peer_measures.py" --veldrix "$build/veldrix" --idle "$idle" "${before[@]}" \
  --repetitions "$repetitions" --work "$build/peers"
