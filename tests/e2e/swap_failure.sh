#!/usr/bin/env bash
# End-to-end in tmux: resident `veldrix /S=` on a small tmpfs, as a full or
# tampered disk meets it.  Too little room is refused at start-up with
# "Can't use "; a disk filled while awake does not stop the pop-down (the
# swap files were written in full at installation and are written in
# place); a swap file removed while asleep is still the one the kernel holds
# open; one cut short while asleep makes the pop-up's swap fail: the
# kernel's message reaches the terminal, the text is in the emergency copy,
# the run ends with status 1 and the swap files are gone.  Needs root (mount).
set -uo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"
if [ "$(id -u)" != 0 ] || ! command -v mount >/dev/null; then
  echo "skipped: needs root to mount a small tmpfs"
  exit 77
fi
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/home" "$work/small"
small_disk() {
  umount "$work/small" 2>/dev/null
  mount -t tmpfs -o "size=$1" tmpfs "$work/small" || { echo "skipped: no tmpfs"; exit 77; }
}
trap 't kill-server >/dev/null 2>&1; sleep 0.3; umount "$work/small" 2>/dev/null; cleanup' EXIT

# The status goes on a line of its own: a sanitizer's warning written while
# the terminal was raw can leave the cursor in the last column.
start() {
  t kill-server >/dev/null 2>&1
  local tries
  for ((tries = 0; tries < 30; tries++)); do
    t new-session -d -x 80 -y 25 -c "$work" \
      "env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' HOME='$work/home' SHELL=/bin/bash VELDRIX_DRIVE_D='$work/small' \
         LANG=C.UTF-8 '$bin' '/S=D:\\'; printf '\\nended %s\\n' \$?; sleep 60" 2>/dev/null && break
    sleep 0.1
  done
  ((tries < 30)) || fail "tmux would not start"
}

resident() {
  start
  wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "no resident message"
  wait_for '[ -n "$(row 2)" ]' 50 || fail "no shell prompt"
  sleep 1.2  # the quiet second after installation
}

pop_up_and_type() {
  local text="$1"
  sleep 0.2
  t send-keys C-M-e
  wait_for 'row 25 | grep -q "EOF:"' 50 || fail "the hot key did not pop the editor up ($1)"
  t send-keys "$text"
  wait_for '[ "$(row 1)" = "$text" ]' 30 || fail "typing: $(row 1)"
}

# Too little room for the swap files: refused at once.
small_disk 320k
start
wait_for 't capture-pane -p | grep -q "Can.t use D:"' 50 || fail "320k: not refused"
t send-keys x
wait_for 't capture-pane -p | grep -q "^ended "' 50 || fail "320k: did not end"
ls "$work/small" | grep -qi '^sr' && fail "320k: swap files made"

# The disk fills up while the program is awake: the pop-down still swaps,
# and so does the next pop-up, with the text as it was.
small_disk 1200k
resident
pop_up_and_type "kept through a full disk"
dd if=/dev/zero of="$work/small/filler" bs=4k >/dev/null 2>&1
t send-keys M-q
wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "full disk: no shell after Alt-Q"
sleep 0.2
t send-keys C-M-e
wait_for '[ "$(row 1)" = "kept through a full disk" ]' 50 || fail "full disk: the text after the pop-up: $(row 1)"
t send-keys M-q
wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "full disk: no shell after the second Alt-Q"
rm -f "$work/small/filler"

# The image file removed while the program sleeps: the kernel still holds
# it, and the pop-up brings the text back.
rm -f "$work/small/sr01"
sleep 0.2
t send-keys C-M-e
wait_for '[ "$(row 1)" = "kept through a full disk" ]' 50 || fail "removed image: the text after the pop-up: $(row 1)"
t send-keys M-q
wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "removed image: no shell after Alt-Q"

# The image file cut short while the program sleeps: the pop-up's swap
# fails; the text was only in that file, so no copy can hold it.
# (The run hung up here leaves its emergency copy.)
t kill-server >/dev/null 2>&1
wait_for '[ -f "$work/home/veldrix.save" ]' 50 || fail "no copy from the run hung up"
rm -f "$work/home/veldrix.save"
small_disk 1200k
resident
pop_up_and_type "kept through a cut file"
t send-keys M-q
wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "no shell after Alt-Q"
truncate -s 100 "$work/small/sr01"
sleep 0.2
t send-keys C-M-e
wait_for 't capture-pane -p | grep -q "^ended "' 100 || fail "image cut short: the run did not end"
t capture-pane -p | grep -q "Error during swap with expanded memory or disk file." || fail "image cut short: no message"
t capture-pane -p | grep -q "^ended 1$" || fail "image cut short: exit status: $(t capture-pane -p | grep ended)"
ls "$work/small" | grep -qi '^sr' && fail "image cut short: swap files left: $(ls "$work/small")"
echo "passed"
