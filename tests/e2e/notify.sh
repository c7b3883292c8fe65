#!/usr/bin/env bash
# End-to-end in tmux: `veldrix /M` resident over bash with
# VELDRIX_NOTIFY naming a fake notify program (a script that records its
# arguments) and the terminal.  An alarm set with Alt-0 for 14:30, the
# PC's clock started at 14:29:50, rings over the shell and runs the fake
# once with "Veldrix" and "14:30 stand up"; inside tmux the terminal gets
# no escape of its own, only the bell.
set -uo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/home"
cat > "$work/fake-notify" <<SCRIPT
#!/bin/sh
{ echo run; for a in "\$@"; do echo "arg:\$a"; done; } >> '$work/calls'
SCRIPT
chmod +x "$work/fake-notify"

t new-session -d -x 80 -y 25 -c "$work" \
  "env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' HOME='$work/home' SHELL=/bin/bash VELDRIX_CLOCK='2026-12-23 14:29:50' \
     VELDRIX_NOTIFY='command:$work/fake-notify,terminal' LANG=C.UTF-8 '$bin' /M; echo ended \$?; sleep 60" ||
  fail "tmux would not start"
wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "no resident message"
wait_for '[ -n "$(row 2)" ]' 50 || fail "no shell prompt"
sleep 1.2  # the hot key is live once the quiet second after installation is over
t send-keys "PS1='ready> '; clear" Enter
wait_for '[ "$(row 1)" = "ready>" ]' 50 || fail "no prompt"

t send-keys C-M-e
wait_for 'row 25 | grep -q "EOF:"' 50 || fail "the hot key did not pop the editor up"
set_alarm_note 14:30 "stand up"
[ ! -e "$work/calls" ] || fail "the fake ran before the alarm: $(cat "$work/calls")"
t send-keys M-q
wait_for '[ "$(row 1)" = "ready>" ]' 50 || fail "not back at the shell"

# The alarm pops the program up over the sleeping shell and rings.
t send-keys "sleep 120" Enter
wait_for 't capture-pane -p | grep -q "stand up"' 250 || fail "the alarm did not ring over sleep"
wait_for '[ -s "$work/calls" ]' 50 || fail "the fake notify program did not run"
expected=$(printf 'run\narg:Veldrix\narg:14:30 stand up')
[ "$(cat "$work/calls")" = "$expected" ] || fail "the fake got: $(cat "$work/calls")"
t send-keys x
wait_for 'row 25 | grep -q "EOF:"' 50 || fail "the editor after the note: $(row 25)"
# No notice on the status row: the program ran and ended well.
row 25 | grep -q "VELDRIX_NOTIFY" && fail "a notice for a program that ran: $(row 25)"
t send-keys M-q
wait_for 't capture-pane -p | grep -q "^ready> sleep 120"' 50 || fail "not back over sleep"
t send-keys C-c
t send-keys "echo stopped" Enter
wait_for 't capture-pane -p | grep -qx "stopped"' 50 || fail "sleep did not stop"
[ "$(grep -c '^run$' "$work/calls")" = 1 ] || fail "the fake ran more than once: $(cat "$work/calls")"

t send-keys "exit 0" Enter
wait_for 't capture-pane -p | grep -q "^ended 0$"' 50 || fail "the session did not end"
echo "passed"
