#!/bin/bash
# veldrix [OPTIONS] [--] [FILE] in a real terminal (tmux, 80x25): FILE is
# shown and saved back, also by an absolute path whose letters hold an
# option ("/M " at its end), and resident (/M notes.txt) until the user
# leaves it; a FILE that does not exist is made on Alt-X;
# /R030 APPT.CAL still reads its file; "--" takes any word as FILE; -h
# prints the usage, -x is refused with code 2.  Then the data files with
# /D= on an empty folder (Alt-H shows the shipped help), and long names:
# saving as weekly-plan.txt and Alt-R to a long name make those host files.
# Usage: start_file.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

"$bin" -h > "$work/help.txt" 2>&1 </dev/null; code=$?
[ "$code" = 0 ] && grep -q '^Usage: veldrix' "$work/help.txt" || fail "-h: code $code, $(head -2 "$work/help.txt")"
"$bin" -x > "$work/out.txt" 2> "$work/err.txt" </dev/null; code=$?
[ "$code" = 2 ] && grep -q -- '-x' "$work/err.txt" && [ ! -s "$work/out.txt" ] || fail "-x: code $code, $(cat "$work/err.txt")"
"$bin" "$work/no/such/folder/x.txt" > /dev/null 2> "$work/err.txt" </dev/null; code=$?
[ "$code" = 2 ] && grep -q 'no such folder' "$work/err.txt" || fail "FILE in a missing folder: code $code, $(cat "$work/err.txt")"

printf 'first line\r\nsecond line\r\n' > "$work/notes.txt"
mkdir -p "$work/home/u"
printf 'memo\n' > "$work/home/u/m"

start_shell

# Leaves the program with Alt-X, answering the save and exit questions.
save_and_exit() {
  t send-keys M-x
  wait_for 'row 25 | grep -q "Save file as"' 50 || fail "no save question: $(row 25)"
  t send-keys Enter
  wait_for 'row 25 | grep -q "Exit Veldrix?"' 50 || fail "no exit question: $(row 25)"
  t send-keys Enter
  wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
  [ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
  rm -f "$work/status.txt"
}
run() { t send-keys "clear; $*; echo \"status=\$?\" > status.txt" Enter; }

# veldrix notes.txt: shown, named, saved back.
run "'$bin' notes.txt"
wait_for '[ "$(row 1)" = "first line" ]' 100 || fail "notes.txt not shown: $(row 1)"
row 25 | grep -q 'File: C:.*\\NOTES.TXT' || fail "no file name: $(row 25)"
t send-keys End " changed"
wait_for '[ "$(row 1)" = "first line changed" ]' 50 || fail "typing: $(row 1)"
save_and_exit
[ "$(cat "$work/notes.txt")" = $'first line changed\r\nsecond line\r' ] || fail "notes.txt: $(od -c "$work/notes.txt" | head -3)"

# An absolute path ending in "/m": "/M " stands in the upper-cased tail,
# yet the program runs once (not resident) and saves the file back.
run "'$bin' /Q '$work/home/u/m'"
wait_for '[ "$(row 1)" = "memo" ]' 100 || fail "$work/home/u/m not shown: $(row 1)"
t send-keys End "!"
save_and_exit
[ "$(tr -d '\r' < "$work/home/u/m")" = "memo!" ] || fail "the file was not saved back: $(cat "$work/home/u/m")"

# Resident with FILE: the file is shown first, the shell comes when the
# user leaves it, and the next pop-up shows the file again.
mkdir -p -m 700 "$work/run" "$work/home"
run "XDG_RUNTIME_DIR='$work/run' HOME='$work/home' SHELL=/bin/bash '$bin' /M notes.txt"
wait_for '[ "$(row 1)" = "first line changed" ]' 100 || fail "/M notes.txt did not show the file: $(row 1)"
t send-keys M-q
asleep() { [ "$(row 1)" != "first line changed" ] && ! row 25 | grep -q "^EOF:"; }
wait_for asleep 100 || fail "Alt-Q did not reach the shell under the resident program"
t send-keys "echo shell-here" Enter
wait_for 't capture-pane -p | grep -qx "shell-here"' 100 || fail "the shell under the program did not answer"
# The kernel takes no hot key for about a second after it installs (the key
# then goes to the shell): pressed again until the editor pops up.
popped_up() { [ "$(row 1)" = "first line changed" ]; }
for try in 1 2 3 4 5 6; do
  t send-keys C-M-e
  wait_for popped_up 5 && break
done
popped_up || fail "the pop-up did not show the file: $(row 1)"
t send-keys M-q
wait_for asleep 100 || fail "the program did not go back to sleep"
t send-keys "exit" Enter
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the resident session did not end"
rm -f "$work/status.txt"

# veldrix newfile.txt: an empty text of that name, made on Alt-X.
run "'$bin' newfile.txt"
wait_for 'row 25 | grep -q "NEWFILE.TX"' 100 || fail "no empty text named NEWFILE.TXT: $(row 25)"
row 25 | grep -q "not found" && fail "a missing FILE was reported: $(row 25)"
[ -e "$work/newfile.txt" ] && fail "newfile.txt made before the save"
t send-keys "made here"
save_and_exit
[ "$(tr -d '\r' < "$work/newfile.txt")" = "made here" ] || fail "newfile.txt: $(cat "$work/newfile.txt" 2>&1)"

# -- takes the next word as FILE, even one shaped like an option.
run "'$bin' -- '$work/-h'"
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "-- -h did not start the editor: $(row 25)"
t send-keys "dash"
save_and_exit
[ "$(tr -d '\r' < "$work/-h")" = "dash" ] || fail "-- FILE not saved"

# /R030 APPT.CAL: the file /R reads, not a FILE.
printf '%s\r\n' "$(date +%m/%d) Today's entry" "Free text" > "$work/APPT.CAL"
: > "$work/vx-holid.ays"
run "'$bin' /R030 APPT.CAL"
wait_for '[ "$(row 1)" = "$(date +%m/%d) Today'"'"'s entry" ]' 100 || fail "/R030 APPT.CAL: $(row 1)"
row 25 | grep -q "vx-holid.ays" || fail "/R030 APPT.CAL: no holiday file on the status line: $(row 25)"
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end after Alt-Q"
rm -f "$work/status.txt" "$work/vx-holid.ays"

# /D= on an empty folder: Alt-H still finds the shipped help screen.
mkdir -p "$work/empty"
first_help_line=$(sed -n 1p "$(dirname "$bin")/VELDRIX.HLP" | tr -d '\r' | sed 's/ *$//')
run "VELDRIX_DRIVE_E='$work/empty' '$bin' /D=E:\\\\"
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start with /D=: $(row 25)"
t send-keys M-h
wait_for '[ "$(row 1)" = "$first_help_line" ]' 50 || fail "Alt-H with /D= on an empty folder: $(row 1) / $(row 25)"
t send-keys Enter

# Long names: saved as weekly-plan.txt, then renamed in the file list.
t send-keys "plan"
t send-keys M-x
wait_for 'row 25 | grep -q "File name to use:"' 50 || fail "no name question: $(row 25)"
t send-keys "weekly-plan.txt" Enter
wait_for 'row 25 | grep -q "Exit Veldrix?"' 50 || fail "not saved as weekly-plan.txt: $(row 25)"
t send-keys n
wait_for 'row 25 | grep -q "^EOF:"' 50 || fail "not back in the editor: $(row 25)"
[ "$(tr -d '\r' < "$work/weekly-plan.txt")" = "plan" ] || fail "weekly-plan.txt: $(ls "$work")"
t send-keys M-n
wait_for 't capture-pane -p | grep -q "WEEKLY~1.TXT"' 50 || fail "weekly-plan.txt not listed by its alias"
t send-keys "WEEKLY~"
on_weekly() { [ "$(t capture-pane -p | grep -n "^WEEKLY~1.TXT" | cut -d: -f1)" = "$(($(t display -p '#{cursor_y}') + 1))" ]; }
wait_for on_weekly 50 || fail "the typed search did not reach WEEKLY~1.TXT"
t send-keys M-r
wait_for 'row 25 | grep -q "Rename"' 50 || fail "no rename question: $(row 25)"
t send-keys "monthly-review.txt" Enter
wait_for '[ -e "$work/monthly-review.txt" ]' 50 || fail "Alt-R to a long name: $(ls "$work")"
[ -e "$work/weekly-plan.txt" ] && fail "the old name stayed"
t send-keys Escape
wait_for 'row 25 | grep -q "^EOF:"' 50 || fail "the list did not close: $(row 25)"
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"

echo "passed"
