#!/usr/bin/env bash
# The README's screens, captured from the real program in tmux with a fixed
# clock, so that they stay true.  Writes them between the README's
# "<!-- screen: NAME -->" and "<!-- /screen -->" markers.
#
#   bash scripts/readme_screens.sh [--check] [path/to/veldrix]
#
# --check changes nothing and fails when the README's screens differ from
# what the program shows now.  Without a binary the Release build is used.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
bin="${1:-}"
if [ -z "$bin" ]; then
  bash "$here/scripts/setup.sh" >&2
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIX_TESTS=OFF >/dev/null
  ninja -C "$here/build" veldrix >/dev/null
  bin="$here/build/veldrix"
fi
bin=$(readlink -f "$bin")
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 77; }

work=$(mktemp -d -t veldrix-screens.XXXXXX)
runs=0
sock="veldrix-screens-$$-$runs"
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  t kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# A drive of its own, so that no path of this machine shows; fixed file
# stamps for the listing.
mkdir -p "$work/d/letters"
printf 'Shopping\r\n\r\n  milk, bread, apples\r\n  stamps for the letters\r\n\r\nCall the garage about the brakes.\r\n' >"$work/d/notes.txt"
printf 'Dear Sir,\r\n\r\nthank you for your letter of 3 March.\r\n' >"$work/d/letters/bank.txt"
printf '03/15/89 10:30 Dentist\r\n03/20/89 Pay rent\r\nTHU4=11 Thanksgiving\r\n' >"$work/d/vx-appt.cal"
find "$work/d" -exec touch -h -d "1989-03-01 09:00:00" {} +
export VELDRIX_DRIVE_D="$work/d" VELDRIX_CLOCK="1989-03-15 14:29:50" LANG=C.UTF-8

wait_for() {
  local i
  for ((i = 0; i < $2; i++)); do
    eval "$1" && return 0
    sleep 0.1
  done
  echo "screens: gave up waiting for: $1" >&2
  t capture-pane -p >&2
  exit 1
}
row() { t capture-pane -p | sed -n "${1}p" | sed 's/ *$//'; }
shot() { t capture-pane -p | sed 's/ *$//' >"$work/$1.txt"; }

start() {
  # A server of its own for each screen: nothing of the one before stays.
  t kill-server >/dev/null 2>&1 || true
  runs=$((runs + 1))
  sock="veldrix-screens-$$-$runs"
  t new-session -d -x 80 -y 25 -c "$work/d" "env PS1='$ ' bash --norc --noprofile"
  wait_for '[ "$(row 1)" = "$" ]' 50
  t send-keys "$1" Enter
}

# The editor with a text, and the file manager over it.
start "'$bin'"
wait_for 'row 25 | grep -q "^EOF:001"' 100
t send-keys M-n
wait_for 't capture-pane -p | grep -q "NOTES   .TXT"' 50
shot filemanager
t send-keys Down Enter
wait_for '[ "$(row 1)" = "Shopping" ]' 50
t send-keys Down Down Down Down Down End " Thursday."
wait_for 't capture-pane -p | grep -q "brakes. Thursday."' 50
shot editor

# The calendar page for March 1989 with the appointment file.
start "'$bin'"
wait_for 'row 25 | grep -q "^EOF:001"' 100
t send-keys M-z
wait_for 'row 25 | grep -q "MM-YYYY"' 50
t send-keys Enter
wait_for 'row 25 | grep -q "appt. file"' 50
t send-keys Enter
wait_for 't capture-pane -p | grep -q "See Notes."' 50
shot calendar

# Resident over the shell: an alarm for 14:30 rings over a running sleep.
start "SHELL=/bin/sh PS1='\$ ' '$bin' /M"
wait_for 't capture-pane -p | grep -q "Press Ctrl-Alt-E to pop up Veldrix."' 100
wait_for '[ "$(row 2)" = "\$" ]' 50
sleep 1
t send-keys C-M-e
wait_for 'row 25 | grep -q "^EOF:"' 50
t send-keys M-0
wait_for 'row 25 | grep -q "File input or Keyboard"' 50
t send-keys k
wait_for 'row 25 | grep -q "Time to pop up:"' 50
t send-keys "14:30" Enter
wait_for 'row 25 | grep -q "Date to pop up:"' 50
t send-keys Enter
wait_for 'row 25 | grep -q "Pop-up Note:"' 50
t send-keys "Team meeting in room 4" Enter
wait_for 'row 25 | grep -q "^EOF:"' 50
t send-keys M-q
wait_for '[ "$(row 2)" = "\$" ]' 50
t send-keys "sleep 120" Enter
# The note's time runs on each second: taken at a second of its own.
wait_for 'row 25 | grep -q "^14:30:02 .*Team meeting in room 4"' 300
shot alarm

screen_names=(editor filemanager calendar alarm)
readme="$here/README.md"
out="$work/README.md"
python3 - "$readme" "$out" "$work" "${screen_names[@]}" <<'EOF'
import sys, re
readme, out, work, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
text = open(readme, encoding="utf-8").read()
for name in names:
    shot = open(f"{work}/{name}.txt", encoding="utf-8").read().rstrip("\n")
    block = f"<!-- screen: {name} -->\n```\n{shot}\n```\n<!-- /screen -->"
    pattern = re.compile(rf"<!-- screen: {name} -->.*?<!-- /screen -->", re.S)
    if not pattern.search(text):
        sys.exit(f"README has no screen marker for {name}")
    text = pattern.sub(lambda m: block, text)
open(out, "w", encoding="utf-8").write(text)
EOF
if $check; then
  diff -u "$readme" "$out" && echo "README screens are current"
else
  cp "$out" "$readme"
  echo "README screens written"
fi
