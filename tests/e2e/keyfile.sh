#!/bin/bash
# The shipped key files in a real terminal (tmux, 80x25), found beside the
# program: F1 shows VELDRIX.KEY, its F2 loads the help file, its F4 the
# sub-menu VELDRIX.VXK, whose F1 leads back.
# Usage: keyfile.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

field() { row 25 | cut -c48-74 | sed 's/ *$//'; }

start_shell

# As installed: the key file beside the program, none in the current directory.
t send-keys "'$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"
t send-keys F1
wait_for 'row 1 | grep -q "^AUTO-LOAD: Veldrix key file"' 50 || fail "F1 did not show the key file: $(row 1)"
[ "$(row 3)" = "F1        Keys=VELDRIX.KEY  this list of keys" ] || fail "key file line 3: $(row 3)"
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
rm -f "$work/status.txt"

# The program's folder as a drive of its own, so that the 27 characters of
# the status field hold the whole path.
t send-keys "clear; VELDRIX_DRIVE_P='$(dirname "$bin")' '$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"
t send-keys F1
wait_for 'row 1 | grep -q "^AUTO-LOAD: Veldrix key file"' 50 || fail "F1 did not show the key file: $(row 1)"
[ "$(field)" = 'P:\VELDRIX.KEY' ] || fail "status field after F1: $(field)"

t send-keys F2
wait_for 'row 1 | grep -q "^VELDRIX HELP"' 50 || fail "F2 did not load the help file: $(row 1)"
[ "$(field)" = 'P:\VELDRIX.HLP' ] || fail "status field after F2: $(field)"

t send-keys F4
wait_for 'row 1 | grep -q "^AUTO-LOAD: Veldrix sub-menu"' 50 || fail "F4 did not load the sub-menu: $(row 1)"
[ "$(field)" = 'P:\VELDRIX.VXK' ] || fail "status field after F4: $(field)"

t send-keys F1
wait_for 'row 1 | grep -q "^AUTO-LOAD: Veldrix key file"' 50 || fail "F1 did not lead back: $(row 1)"
[ "$(field)" = 'P:\VELDRIX.KEY' ] || fail "status field after going back: $(field)"

# Nothing was changed, so Alt-Q leaves at once.
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
