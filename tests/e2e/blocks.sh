#!/bin/bash
# The real program in a real terminal (tmux, 80x25): a column block shown in
# reverse video over its own columns only, moved with Alt-M, and a box drawn
# around it with Alt-1.
# Usage: blocks.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"
# Row n with its colours, every SGR sequence written as <...>.
coloured_row() { t capture-pane -e -p | sed -n "${1}p" | sed 's/\x1b\[\([0-9;]*\)m/<\1>/g; s/ *$//'; }
repeat() { local i; for ((i = 0; i < $2; i++)); do t send-keys "$1"; done; }

start_shell
t send-keys "'$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"

for i in 1 2 3; do
  t send-keys -l "aaaaaaaaaaBBBBBccccc"
  [ "$i" -lt 3 ] && t send-keys Enter
done
wait_for '[ "$(row 3)" = "aaaaaaaaaaBBBBBccccc" ]' 50 || fail "text not typed: $(row 3)"

# Alt-B at line 1 column 11, then at line 3 column 15.
t send-keys Up Up Home
repeat Right 10
t send-keys M-b Down Down
repeat Right 4
t send-keys M-b
# Reverse video (black on light grey) starts at column 11 and ends after 15.
for r in 1 2 3; do
  wait_for 'coloured_row $r | grep -qE "^(<[0-9;]*>)*aaaaaaaaaa(<[0-9;]*>)*<(30|47)>(<[0-9;]*>)*BBBBB<[0-9;]*>(<[0-9;]*>)*ccccc$"' 30 ||
    fail "row $r not reversed over columns 11-15 only: $(coloured_row $r)"
  coloured_row $r | grep -q "<47>BBBBB" || coloured_row $r | grep -q "<30;47>BBBBB" ||
    fail "row $r: block not on a light grey background: $(coloured_row $r)"
done

# Alt-M at line 5 column 11 moves it there; the text closes up.
t send-keys Down Down
repeat Left 4
t send-keys M-m
wait_for '[ "$(row 5)" = "          BBBBB" ]' 50 || fail "block not moved: $(row 5)"
for r in 1 2 3; do [ "$(row $r)" = "aaaaaaaaaaccccc" ] || fail "source row $r: $(row $r)"; done

# A block one cell outside it on every side, boxed with the single-line set.
t send-keys M-u Up Left M-b
repeat Down 4
repeat Right 6
t send-keys M-b M-1
wait_for 'row 25 | grep -q "Draw box inside edges of block? (Y/n)"' 50 || fail "no box question: $(row 25)"
t send-keys y
wait_for '[ "$(row 4)" = "         ┌─────┐" ]' 50 || fail "top edge: $(row 4)"
for r in 5 6 7; do [ "$(row $r)" = "         │BBBBB│" ] || fail "side edges on row $r: $(row $r)"; done
[ "$(row 8)" = "         └─────┘" ] || fail "bottom edge: $(row 8)"

t send-keys M-q
wait_for 'row 25 | grep -q "Quit without saving? (y/N)"' 50 || fail "no quit question: $(row 25)"
t send-keys y
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
