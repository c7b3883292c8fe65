#!/usr/bin/env bash
# End-to-end in tmux with bash: the resident host over the user's shell,
# with the minimal program side of bench_resident_shell_host (built with
# the benchmarks, beside veldrix): echo hi, the hot key pops the program
# up over the shell's screen, Alt-Q gives the screen back exactly, the next
# command runs, `veldrix --popup` from a second window pops it up, and the
# shell's exit ends the session with the terminal restored.
set -uo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"
host="$(dirname "$bin")/bench_resident_shell_host"
if [ ! -x "$host" ]; then
  echo "skipped: $host is built with -DVELDRIX_BENCHMARKS=ON"
  exit 77
fi
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

t new-session -d -x 80 -y 25 -c "$work" \
  "env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' SHELL=/bin/bash PS1='ready> ' LANG=C.UTF-8 '$host'; echo ended \$?; sleep 30" ||
  fail "tmux would not start"
# bash reads its rc files; the prompt is set again to be sure of it.
wait_for '[ -n "$(row 1)" ]' 50 || fail "no shell"
sleep 1.2  # the hot key is live once the quiet second after installation is over
t send-keys "PS1='ready> '; clear" Enter
wait_for '[ "$(row 1)" = "ready>" ]' 50 || fail "no prompt"

t send-keys "echo hi" Enter
wait_for '[ "$(row 2)" = "hi" ]' 50 || fail "echo hi"
before=$(screen_at_prompt 3 "ready>") || fail "no prompt after the command"

t send-keys C-M-e
wait_for '[ "$(row 1)" = "VELDRIX" ]' 50 || fail "the hot key did not pop up"
t send-keys M-q
wait_for '[ "$(t capture-pane -p)" = "$before" ]' 50 || fail "the shell's screen did not come back as it was"
# The screen comes back before the pop-down's last tick: keys typed in that
# tick can meet the shell before it is reading again.
sleep 0.3

t send-keys "false; echo status \$?" Enter
wait_for '[ "$(row 4)" = "status 1" ]' 50 || fail "the next command"

# From a second window of the same server, as another terminal.
t new-window -d -c "$work" "env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' '$bin' --popup > '$work/popup.out' 2>&1; echo \$? > '$work/popup.code'"
wait_for '[ -s "$work/popup.code" ]' 50 || fail "--popup did not finish"
[ "$(cat "$work/popup.code")" = 0 ] || fail "--popup: $(cat "$work/popup.out")"
wait_for '[ "$(row 1)" = "VELDRIX" ]' 50 || fail "--popup did not pop up"
t send-keys M-q
wait_for '[ "$(row 4)" = "status 1" ]' 50 || fail "back from --popup"

t send-keys "exit 3" Enter
wait_for 't capture-pane -p | grep -q "^ended 3$"' 50 || fail "the session did not end with the shell's status"
env XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$bin" --popup > "$work/none.out" 2>&1
code=$?
[ "$code" = 1 ] || fail "--popup with no instance exited $code"
grep -q "no resident Veldrix is running" "$work/none.out" || fail "--popup with no instance said: $(cat "$work/none.out")"
echo "ok"
