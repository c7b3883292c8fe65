#!/bin/bash
# The real program in a real terminal (tmux, 80x25): Alt-Z builds the
# March 1989 page from the shipped template with the appointments of the
# current directory and the shipped holidays, Alt-X saves it as 03-1989.CAL, the next Alt-Z for that
# month offers the saved page and loads it.
# Usage: calendar.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

printf '03/15/89 Dentist\r\n' > "$work/vx-appt.cal"

# The borders are box characters of several bytes: count characters.
export LC_ALL=C.UTF-8

start_shell
t send-keys "'$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"

t send-keys M-z
wait_for 'row 25 | grep -qE "MM-YYYY for calendar \(default: [0-9]{2}-[0-9]{4}\)"' 50 || fail "no month question: $(row 25)"
t send-keys "03-1989" Enter
wait_for 'row 25 | grep -q "Name of appt. file: (Enter=VX-APPT.CAL, ESC=none)"' 50 || fail "no appointment question: $(row 25)"
t send-keys Enter
wait_for '[ "$(row 1)" = "                              M a r c h   1 9 8 9" ]' 50 || fail "no March 1989 title: $(row 1)"
row 25 | grep -q "03-1989.CAL" || fail "the page's name is not on the status line: $(row 25)"
# Line 68 "NOTES:", and one note from the shipped holidays: St Patrick's on the 17th.
row 25 | grep -q "^EOF:069" || fail "the page does not end at line 69: $(row 25)"
# Day 1 is a Wednesday (column 35 of line 5); the template's weekday names on line 3.
[ "$(cells 5 35 35)" = "1" ] || fail "day 1 not at line 5, column 35: $(row 5)"
row 3 | grep -q "Sunday.*Saturday" || fail "no weekday names: $(row 3)"
# 15 March: Dentist under the day in the third week; 17 March: the holiday.
[ "$(cells 24 35 41)" = "Dentist" ] || fail "no Dentist under the 15th: $(row 24)"
[ "$(cells 24 57 66)" = "See Notes." ] || fail "no holiday under the 17th: $(row 24)"

# Saved under its own name.
t send-keys M-x
wait_for 'row 25 | grep -q "Save file as 03-1989.CAL (Y/n/c)"' 50 || fail "no save question: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "Exit Veldrix? (Y/n)"' 50 || fail "no exit question: $(row 25)"
[ -f "$work/03-1989.cal" ] || fail "03-1989.CAL was not written: $(ls "$work")"
grep -q "M a r c h   1 9 8 9" "$work/03-1989.cal" || fail "the saved page has no title"
# Under a UTF-8 locale the page is UTF-8: cat shows its boxes.
iconv -f UTF-8 -t UTF-8 "$work/03-1989.cal" > /dev/null || fail "the saved page is not UTF-8"
grep -q "[┌┐└┘│─╔═║]" "$work/03-1989.cal" || fail "the saved page shows no box: $(head -c 300 "$work/03-1989.cal" | od -c | head)"
page_row5=$(row 5)
t send-keys n
wait_for 'row 25 | grep -q "^EOF:069"' 50 || fail "not back in the editor"

# The same month again: the saved page is offered and loaded.
t send-keys M-z
wait_for 'row 25 | grep -q "MM-YYYY for calendar"' 50 || fail "no month question the second time: $(row 25)"
t send-keys "03-1989" Enter
wait_for 'row 25 | grep -q "03-1989.CAL exists. Load it? (Y/n)"' 50 || fail "the saved page is not offered: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "^EOF:069"' 50 || fail "the saved page was not loaded: $(row 25)"
[ "$(cells 24 35 41)" = "Dentist" ] || fail "the loaded page lost its entries: $(row 24)"
[ "$(row 5)" = "$page_row5" ] || fail "the page read back otherwise: $(row 5) | $page_row5"

t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
