#!/bin/bash
# The real program in a real terminal (tmux, 80x25), not resident: Alt-0
# refuses, Alt-9 locks (nothing typed reaches the text, Ctrl-C and Ctrl-Z do
# nothing) and the password unlocks; Alt-5 ends the program and leaves the
# line for the shell, printed when asked to print.
# Usage: popup.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

start_shell

t send-keys "stty -a > before.txt; VELDRIX_HANDOVER=print '$bin'; stty -a > after.txt" Enter
wait_for 'row 25 | grep -q "EOF:001"' 100 || fail "no status line"

t send-keys M-0
wait_for 'row 25 | grep -q "Veldrix was not loaded as a pop-up."' 50 || fail "Alt-0 did not refuse: $(row 25)"
t send-keys x
wait_for 'row 25 | grep -q "EOF:001"' 50 || fail "status line not back"

t send-keys "echo e2e-ok"
wait_for '[ "$(row 1)" = "echo e2e-ok" ]' 50 || fail "typed text not shown"

# The lock: the password is masked, the message drifts, keys do nothing.
t send-keys M-9
wait_for 'row 25 | grep -q "Enter password for restoring machine:"' 50 || fail "no password question"
t send-keys "pw"
wait_for 'row 25 | grep -q "\*\*"' 30 || fail "the password is not masked: $(row 25)"
row 25 | grep -q "pw" && fail "the password shows"
t send-keys Enter
# The letters start drifting down their columns after a second, so the
# message is read column by column.
lock_message() {
  t capture-pane -p | awk '{ for (i = 1; i <= length($0); i++) { c = substr($0, i, 1); if (c != " " && !(i in col)) col[i] = c } }
    END { for (i = 1; i <= 80; i++) printf "%s", (i in col) ? col[i] : " "; print "" }'
}
wait_for 'lock_message | grep -q "Machine is in use. Do not touch."' 50 || fail "no lock message"
t send-keys C-c
t send-keys C-z
sleep 1.5
t capture-pane -p | grep -q "ready>" && fail "the shell came back while locked"
t send-keys q
wait_for 'row 25 | grep -q "Enter password:"' 50 || fail "a key did not ask for the password"
t send-keys "no" Enter
wait_for '! row 25 | grep -q "Enter password"' 50 || fail "the wrong answer's question stayed"
t capture-pane -p | grep -q "echo e2e-ok" && fail "a wrong password unlocked"
t send-keys q
wait_for 'row 25 | grep -q "Enter password:"' 50 || fail "no second password question"
t send-keys "pw" Enter
wait_for '[ "$(row 1)" = "echo e2e-ok" ]' 50 || fail "the editor did not come back: $(row 1)"
row 25 | grep -q "EOF:001" || fail "status line not back after the lock"

# Alt-5 with a changed text asks first; the line is printed for the shell.
t send-keys M-5
wait_for 'row 25 | grep -q "Quit without saving? (y/N)"' 50 || fail "Alt-5 did not ask: $(row 25)"
t send-keys y
wait_for '[ -s "$work/after.txt" ]' 100 || fail "the program did not end after Alt-5"
wait_for 't capture-pane -p | grep -qx "echo e2e-ok"' 30 || fail "the command line was not printed"
t capture-pane -p | grep -qx "e2e-ok" && fail "the printed command ran"
diff "$work/before.txt" "$work/after.txt" >/dev/null || fail "terminal modes changed"

# Without the setting: a line of 15 characters or more goes through
# vx-temp.bat; the shell runs its lines where the system lets the program
# type into the terminal, else the line that would run them is printed.
t send-keys "clear; '$bin'" Enter
wait_for 'row 25 | grep -q "EOF:001"' 100 || fail "no status line the second time"
t send-keys "echo e2e-long-line-ran"
wait_for '[ "$(row 1)" = "echo e2e-long-line-ran" ]' 50 || fail "typed text not shown"
t send-keys M-5
wait_for 'row 25 | grep -q "Quit without saving? (y/N)"' 50 || fail "Alt-5 did not ask"
t send-keys y
wait_for 't capture-pane -p | grep -qx "e2e-long-line-ran" || t capture-pane -p | grep -q "vx-temp.bat'"'"' | sh"' 50 ||
  fail "the long line neither ran nor was shown"
tr -d '\r' < "$work/vx-temp.bat" | grep -qx "echo e2e-long-line-ran" || fail "vx-temp.bat does not hold the line"

echo "passed"
