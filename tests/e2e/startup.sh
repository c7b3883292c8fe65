#!/bin/bash
# The real program in a real terminal (tmux, 80x25): the start-up screen,
# the 24-row viewport and the too-small message on resizing, Alt-X back to
# the shell with its terminal modes as they were.
# Usage: startup.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

status='EOF:001  Row:001  Col:001  Mar:001 080   File: <NO NAME>                  WI'

start_shell

t send-keys "stty -a > before.txt; '$bin'; echo \"status=\$?\" > status.txt; stty -a > after.txt" Enter
wait_for '[ "$(row 25)" = "$status" ]' 100 || fail "row 25 is not the status line"

screen=$(t capture-pane -p)
for r in $(seq 1 24); do
  [ -z "$(row "$r")" ] || fail "row $r is not blank"
done
[ "$(t display -p '#{cursor_x},#{cursor_y}')" = "0,0" ] || fail "cursor not on row 1, column 1"

# 24 rows: the status row stays in view as the last row.
t resize-window -x 80 -y 24
wait_for '[ "$(row 24)" = "$status" ]' 50 || fail "24-row terminal does not show the status line on its last row"
[ "$(t display -p '#{cursor_x},#{cursor_y}')" = "0,0" ] || fail "24 rows: cursor not on row 1, column 1"

# Too small: a message, then the screen again after growing back.
t resize-window -x 60 -y 24
wait_for 't capture-pane -p | tr -s " \n" " " | grep -q "Veldrix needs a terminal of at least 80 x 24; this one is 60 x 24."' 50 ||
  fail "no message on a terminal too small"
t resize-window -x 80 -y 25
wait_for '[ "$(row 25)" = "$status" ]' 50 || fail "screen not redrawn after growing back"

# Typing reaches the text; Alt-X asks for a name, and an empty one on a
# changed text asks before quitting without saving.
t send-keys "Hello, world"
wait_for '[ "$(row 1)" = "Hello, world" ]' 50 || fail "typed text not shown: $(row 1)"
t send-keys M-x
wait_for 'row 25 | grep -q "File name to use:"' 50 || fail "Alt-X did not ask for a file name: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "Quit without saving (y/N)"' 50 || fail "no quit question: $(row 25)"
t send-keys y
wait_for '[ -s "$work/after.txt" ]' 100 || fail "the program did not end after Alt-X"
cd "$work" || exit 1
[ "$(cat status.txt)" = "status=0" ] || fail "exit status: $(cat status.txt)"
diff before.txt after.txt >/dev/null || fail "terminal modes changed: $(diff before.txt after.txt)"
grep -qE '(^| )echo( |$)' after.txt && grep -qE '(^| )icanon( |$)' after.txt || fail "echo or line editing off"
wait_for 't capture-pane -p | grep -q "ready> stty -a > before.txt"' 30 || fail "the shell's screen did not come back"

echo "passed"
