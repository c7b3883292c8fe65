#!/bin/bash
# Keys typed while the terminal is too small for the screen wait until it
# is visible again: none is acted on blind, none is lost.
# Usage: small_terminal.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

start_shell
t send-keys "'$bin'; echo ended > ended.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the program did not start"
t resize-window -x 60 -y 24
wait_for 't capture-pane -p | tr -s " \n" " " | grep -q "Veldrix needs a terminal of at least 80 x 24"' 50 ||
  fail "no message on a terminal too small"
# Alt-X and Enter on an unchanged text leave the program: not while the
# user cannot see what they answer.
t send-keys M-x
t send-keys Enter
sleep 1
[ ! -e "$work/ended.txt" ] || fail "the keys were acted on while the terminal was too small"
t resize-window -x 80 -y 25
wait_for '[ -e "$work/ended.txt" ]' 50 || fail "the keys typed meanwhile were lost"
echo "passed"
