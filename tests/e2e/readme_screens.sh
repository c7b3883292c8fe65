#!/bin/bash
# The README's screens are what the program shows: regenerated from the
# binary under test, they must match the README as committed.
# Usage: readme_screens.sh path/to/veldrix
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
command -v tmux >/dev/null 2>&1 || { echo "skipped: tmux is not installed"; exit 77; }
bash "$here/scripts/readme_screens.sh" --check "$1" || { echo "FAIL: README screens differ; run scripts/readme_screens.sh"; exit 1; }
echo "passed"
