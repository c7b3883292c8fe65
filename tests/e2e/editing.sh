#!/bin/bash
# The real program in a real terminal (tmux, 80x25): a paragraph typed with
# word wrap, a deleted line brought back with Alt-V, Escape typed as the
# glyph of character 27.
# Usage: editing.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

start_shell
t send-keys "'$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"

# Twenty words of five letters and a blank: the fourteenth does not fit.
words=""
for i in $(seq 1 20); do words+="word$((i % 10)) "; done
t send-keys -l "$words"
wait_for '[ "$(row 2)" = "word4 word5 word6 word7 word8 word9 word0" ]' 50 || fail "no wrap: $(row 2)"
[ "$(row 1)" = "word1 word2 word3 word4 word5 word6 word7 word8 word9 word0 word1 word2 word3" ] ||
  fail "first line: $(row 1)"
row 25 | grep -q "^EOF:002  Row:002" || fail "status after the wrap: $(row 25)"

# Alt-D deletes the cursor line; Alt-V brings it back.
t send-keys M-d
wait_for '[ -z "$(row 2)" ]' 50 || fail "Alt-D did not delete line 2: $(row 2)"
t send-keys M-v
wait_for '[ "$(row 2)" = "word4 word5 word6 word7 word8 word9 word0" ]' 50 || fail "Alt-V: $(row 2)"

# Escape is typed into the text as character 27, shown as its glyph.
t send-keys Home Escape
wait_for 'row 2 | grep -q "^←"' 50 || fail "Escape not typed as ←: $(row 2)"

t send-keys M-q
wait_for 'row 25 | grep -q "Quit without saving? (y/N)"' 50 || fail "no quit question: $(row 25)"
t send-keys y
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
