#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

# make: the text-file tests build a Makefile the editor saved; lintian and
# devscripts (hardening-check): the install test checks the package.
# libical-dev: iCalendar for the calendar; python3-icalendar: a second
# reader of what the export writes, for the tests.
packages=(cmake ninja-build g++ clang googletest libgtest-dev libgmock-dev libbenchmark-dev tmux libvterm-dev make
          lintian devscripts libical-dev python3-icalendar)
# A stock xterm under a virtual X server, keys sent with xdotool
# (tests/e2e/xterm.sh); vim for the paste and mouse tests (tests/e2e/shell_screen.sh).
packages+=(xterm xvfb xdotool vim)
# --peers: the editors bench/compare_peers.sh measures against, and strace
# for its system-call counts.  Not needed by the build or the tests.
if [ "${1:-}" = "--peers" ]; then
  packages+=(nano vim strace)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
