#!/usr/bin/env bash
# End-to-end in a stock xterm under Xvfb, keys sent with xdotool and the
# screen read back as text through xterm's print-immediate action: the
# resident program asks xterm for Alt as an Escape prefix, so the hot key
# pops the editor up (never reaching the shell), Alt-H shows the help
# screen and Alt-Q gives the shell back.
set -uo pipefail
bin=$(readlink -f "$1")
for tool in Xvfb xterm xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  cat "$work/last" 2>/dev/null
  exit 1
}
source "$(dirname "$0")/lib/wait_for.sh"

# A display of our own.
for ((n = 90 + $$ % 50; n < 200; n++)); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for '[ -e "/tmp/.X11-unix/X$n" ]' 100 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

mkdir -m 700 "$work/run" "$work/home"
xterm -geometry 80x25 -xrm "XTerm*printFileImmediate: $work/screen" -xrm 'XTerm*printOptsImmediate: 1' \
  -xrm 'XTerm*VT100.translations: #override Ctrl Shift <Key>F12: print-immediate()' \
  -e env XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_DATA_HOME="$work/user-data" SHELL=/bin/bash LANG=C.UTF-8 PS1='ready> ' \
  bash -c "cd '$work'; '$bin' /M; echo ended \$?; sleep 60" >"$work/xterm.log" 2>&1 &
pids+=($!)
wid=$(xdotool search --sync --onlyvisible --class xterm | head -1)
[ -n "$wid" ] || fail "no xterm window"
xdotool windowfocus --sync "$wid"

# The screen as text, printed by xterm itself.
screen() {
  rm -f "$work"/screen*
  xdotool key --clearmodifiers ctrl+shift+F12
  wait_for 'ls "$work"/screen* >/dev/null 2>&1 && [ -s "$(ls "$work"/screen* | head -1)" ]' 50 || return 1
  sleep 0.05  # written whole
  sed "s/ *\$//" "$(ls "$work"/screen* | head -1)" | tee "$work/last"
}
shows() { screen | grep -q "$1"; }
first_row() { screen | head -1; }

wait_for 'shows "Press Ctrl-Alt-E to pop up Veldrix."' 100 || fail "no resident message"
sleep 1.2  # the hot key is live once the quiet second after installation is over
xdotool type --delay 20 "PS1='ready> '; clear"
xdotool key Return
wait_for '[ "$(first_row)" = "ready>" ]' 50 || fail "no prompt"
xdotool type --delay 20 "echo hi"
xdotool key Return
wait_for 'screen | grep -qx "hi"' 50 || fail "echo hi"

xdotool key ctrl+alt+e
wait_for 'shows "EOF:"' 50 || fail "the hot key did not pop the editor up"
xdotool key alt+h
wait_for 'first_row | grep -q "^VELDRIX HELP"' 50 || fail "Alt-H did not show the help screen"
xdotool key x
wait_for 'shows "EOF:" && ! first_row | grep -q "^VELDRIX HELP"' 50 || fail "not back in the editor after the help screen"
xdotool key alt+q
wait_for '! shows "EOF:" && screen | grep -qx "hi"' 50 || fail "Alt-Q did not give the shell back"
xdotool type --delay 20 "echo done"
xdotool key Return
wait_for 'screen | grep -qx "done"' 50 || fail "the next command"
screen | grep -q "not found" && fail "the hot key's bytes reached the shell"
screen | grep -q "ready> echo done" || fail "the shell's line holds more than was typed"
echo "passed"
