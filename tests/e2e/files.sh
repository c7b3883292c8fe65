#!/bin/bash
# The real program in a real terminal (tmux, 80x25) on real files: Alt-N
# lists the current directory, Enter loads a file, Alt-X saves it under a
# new name in the file's own form (LF line ends, the untouched line with its
# tab), Alt-H shows the help screen.
# Usage: files.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

printf 'first line\nsecond\tline\n' > "$work/notes.txt"

start_shell
t send-keys "'$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"

# Alt-N on an empty text goes straight to the list of the current directory.
t send-keys M-n
wait_for 'row 1 | grep -qE "^NOTES   \.TXT +[0-9/]+ +[0-9:]+ +23  A$"' 50 || fail "no directory listing: $(row 1)"
t send-keys Enter
wait_for '[ "$(row 1)" = "first line" ]' 50 || fail "the file was not loaded: $(row 1)"
[ "$(row 2)" = "second  line" ] || fail "tab not expanded: $(row 2)"
row 25 | grep -q "NOTES.TXT" || fail "no file name on the status line: $(row 25)"

# Saved under a new name: the edited line changed, the other as it stood
# (its tab), both with the file's LF line ends.
t send-keys End " added" M-x
wait_for 'row 25 | grep -q "Save file as .*NOTES.TXT (Y/n/c)"' 50 || fail "no save question: $(row 25)"
t send-keys n
wait_for 'row 25 | grep -q "File name to use:"' 50 || fail "no name question: $(row 25)"
t send-keys "copy.txt" Enter
wait_for 'row 25 | grep -q "Exit Veldrix? (Y/n)"' 50 || fail "no exit question: $(row 25)"
expected=$(printf 'first line added\nsecond\tline\n' | od -c)
[ "$(od -c < "$work/copy.txt")" = "$expected" ] || fail "copy.txt: $(od -c < "$work/copy.txt")"
[ "$(cat "$work/notes.txt")" = "$(printf 'first line\nsecond\tline')" ] || fail "the source changed"

# Back to the editor: the help screen, then any key returns to the text.
t send-keys n
wait_for '[ "$(row 1)" = "first line added" ]' 50 || fail "not back in the editor"
t send-keys M-h
wait_for 'row 1 | grep -q "^VELDRIX HELP"' 50 || fail "no help screen: $(row 1)"
t send-keys x
wait_for '[ "$(row 1)" = "first line added" ]' 50 || fail "the text did not come back after the help screen"

# Saved, so Alt-Q leaves without asking.
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
