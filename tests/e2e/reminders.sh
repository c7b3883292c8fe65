#!/bin/bash
# The real program in a real terminal (tmux, 80x25): started with
# /R030=VX-APPT.CAL /SORT in a directory with an appointment file, it
# shows the appointments due within 30 days, sorted by date, before
# anything else; the free text and the later entries are gone.
# Usage: reminders.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

# Yearly entries around today, a daily timed entry, and lines that are not
# due or not entries.
day() { date -d "$1 days" +%m/%d; }
full() { date -d "$1 days" +%m/%d/%y; }
printf '%s\r\n' "Appointments, free text" "$(day 10) Ten days on" "$(day 60) Too far" \
  "$(day 2) Two days on" "10:30 Standup" "$(day -5) Five days ago" > "$work/vx-appt.cal"
# No holidays here: an empty copy of its own keeps the shipped one out.
: > "$work/vx-holid.ays"

start_shell
t send-keys "'$bin' /R030=VX-APPT.CAL /SORT; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:003"' 100 || fail "the sorted due list was not shown: $(row 25)"
[ "$(row 1)" = "$(full 0) Standup" ] || fail "row 1: $(row 1)"
[ "$(row 2)" = "$(full 2) Two days on" ] || fail "row 2: $(row 2)"
[ "$(row 3)" = "$(full 10) Ten days on" ] || fail "row 3: $(row 3)"
[ -z "$(row 4)" ] || fail "more than the due lines: $(row 4)"
row 25 | grep -q "vx-holid.ays" || fail "the holiday file is not on the status line: $(row 25)"
# The file itself is as it was.
grep -q "Too far" "$work/vx-appt.cal" || fail "the appointment file was changed"

t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
