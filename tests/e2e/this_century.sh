#!/bin/bash
# The real program in a real terminal (tmux, 80x25) on a clock of 2 January
# 2027: /R030=VX-APPT.CAL /SORT lists the appointments of this century,
# Alt-Z builds the January 2027 page with them, and the May 2026 page puts
# Memorial Day on the last Monday after a fifth-Monday rule has written
# into the empty cell below it.
# Usage: this_century.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

# The page's borders are box characters of several bytes: count characters.
export LC_ALL=C.UTF-8

printf '%s\r\n' "Appointments" "01/15/27 Dentist" "12/20/26 Last month" "02/20/27 Too far" \
  "MON1=01 Staff" "1/16/127 Old form" > "$work/vx-appt.cal"
printf '%s\r\n' "MON5 FifthMon" "MON-1=05 Memorial Day" > "$work/may.cal"
# No holidays here: an empty copy of its own keeps the shipped one out.
: > "$work/vx-holid.ays"
clock='VELDRIX_CLOCK="2027-01-02 09:00:00"'
# A page title: the letters spread with a blank between them, centred on
# column 40.
title() {
  local text=$1 out i
  out=$(printf '%*s' $((40 - ${#text})) '')
  for ((i = 0; i < ${#text}; i++)); do out+="${text:i:1} "; done
  echo "${out% }"
}

start_shell
t send-keys "$clock '$bin' /R030=VX-APPT.CAL /SORT; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:003"' 100 || fail "the sorted due list was not shown: $(row 25)"
[ "$(row 1)" = "01/04/27 MON1=01 Staff" ] || fail "row 1: $(row 1)"
[ "$(row 2)" = "01/15/27 Dentist" ] || fail "row 2: $(row 2)"
[ "$(row 3)" = "01/16/27 Old form" ] || fail "row 3: $(row 3)"
[ -z "$(row 4)" ] || fail "more than the due lines: $(row 4)"
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
rm "$work/status.txt"

t send-keys "clear; $clock '$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"
t send-keys M-z
wait_for 'row 25 | grep -q "MM-YYYY for calendar (default: 01-2027)"' 50 || fail "no month question for January 2027: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "Name of appt. file: (Enter=VX-APPT.CAL, ESC=none)"' 50 || fail "no appointment question: $(row 25)"
t send-keys Enter
wait_for '[ "$(row 1)" = "$(title "January 2027")" ]' 50 || fail "no January 2027 title: $(row 1)"
# 1 January 2027 is a Friday; the 15th a Friday of the third week row
# (line 23), the 16th the Saturday beside it, the 4th the first Monday.
[ "$(cells 5 57 57)" = "1" ] || fail "day 1 not on Friday: $(row 5)"
[ "$(cells 23 57 58)" = "15" ] || fail "day 15 not at line 23, column 57: $(row 23)"
[ "$(cells 24 57 63)" = "Dentist" ] || fail "no Dentist under the 15th: $(row 24)"
[ "$(cells 24 68 75)" = "Old form" ] || fail "no three-digit year entry under the 16th: $(row 24)"
[ "$(cells 15 13 17)" = "Staff" ] || fail "no Staff under the first Monday: $(row 15)"
row 25 | grep -q "^EOF:068" || fail "the page has notes: $(row 25)"

# May 2026: Mondays 4 to 25 in the second to the fifth week row; the sixth
# row's Monday cell is empty.
t send-keys M-z
wait_for 'row 25 | grep -q "MM-YYYY for calendar"' 50 || fail "no month question the second time: $(row 25)"
t send-keys "05-2026" Enter
wait_for 'row 25 | grep -q "Name of appt. file:"' 50 || fail "no appointment question for May: $(row 25)"
t send-keys "MAY.CAL" Enter
wait_for '[ "$(row 1)" = "$(title "May 2026")" ]' 50 || fail "no May 2026 title: $(row 1)"
wait_for 'row 25 | grep -q "^EOF:069"' 50 || fail "not one note line: $(row 25)"
t send-keys M-x
wait_for 'row 25 | grep -q "Save file as 05-2026.CAL (Y/n/c)"' 50 || fail "no save question: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "Exit Veldrix? (Y/n)"' 50 || fail "no exit question: $(row 25)"
t send-keys Enter
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
page="$work/05-2026.cal"
[ -f "$page" ] || fail "05-2026.CAL was not written: $(ls "$work")"
line() { sed -n "${1}p" "$page" | tr -d '\r'; }
pagecells() { text_columns "$(line "$1")" "$2" "$3"; }
[ "$(pagecells 41 13 14)" = "25" ] || fail "the 25th not on line 41: $(line 41)"
[ "$(pagecells 42 13 22)" = "See Notes." ] || fail "Memorial Day not under the 25th: $(line 42)"
[ "$(pagecells 50 13 20)" = "FifthMon" ] || fail "the fifth Monday not in the empty cell: $(line 50)"
[ "$(line 69)" = "05/25:  Memorial Day" ] || fail "note line: $(line 69)"
! grep -q "05/00" "$page" || fail "a note for no day: $(grep "05/00" "$page")"
echo "passed"
