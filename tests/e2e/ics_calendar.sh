#!/bin/bash
# The real program in a real terminal (tmux, 80x25): Alt-Z for January
# 2027 with an .ics file as the appointment file places its events on the
# page; the page is named no file, so Alt-X asks for a name, and the .ics
# file stays as it was.  libical (and the ICU libraries it brings) is
# loaded only then, not at start.
# Usage: ics_calendar.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"
calendars="$(cd "$(dirname "$0")/../ics/calendars" && pwd)"

cp "$calendars/all_day.ics" "$work/family.ics"
cat "$calendars/all_day.ics" >"$work/family.before"
: >"$work/vx-holid.ays"
# The borders are box characters of several bytes: count characters.
export LC_ALL=C.UTF-8

start_shell
t send-keys "VELDRIX_CLOCK='2027-01-02 09:00' TZ='CET-1CEST,M3.5.0,M10.5.0/3' '$bin'; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"
pid=$(pgrep -P "$(t display-message -p '#{pane_pid}')" -x veldrix)
[ -n "$pid" ] || fail "no veldrix process under the shell"
grep -qE 'libical|libicu' "/proc/$pid/maps" && fail "libical is loaded at start: $(grep -oE '[^/ ]*lib(ical|icu)[^ ]*' "/proc/$pid/maps" | sort -u)"

t send-keys M-z
wait_for 'row 25 | grep -q "MM-YYYY for calendar (default: 01-2027)"' 50 || fail "no month question: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "Name of appt. file:"' 50 || fail "no appointment question: $(row 25)"
t send-keys "FAMILY.ICS" Enter
wait_for '[ "$(row 1)" = "                            J a n u a r y   2 0 2 7" ]' 50 || fail "no January 2027 title: $(row 1)"
# 15 January 2027, a Friday in the third week: the all-day event.
[ "$(cells 23 57 58)" = "15" ] || fail "day 15 is not at line 23, column 57: $(row 23)"
[ "$(cells 24 57 63)" = "Dentist" ] || fail "no Dentist under the 15th: $(row 24)"
grep -q 'libical' "/proc/$pid/maps" || fail "libical is not loaded though the calendar read an .ics file"
# Named no file.
row 25 | grep -q "01-2027.CAL" && fail "the page is named after the month: $(row 25)"

# Alt-X asks for a name; Escape keeps the page.
t send-keys M-x
wait_for 'row 25 | grep -q "File name to use:"' 50 || fail "Alt-X did not ask for a name: $(row 25)"
t send-keys Escape
wait_for 'row 25 | grep -q "^EOF:068"' 50 || fail "not back on the page: $(row 25)"
cmp -s "$work/family.ics" "$work/family.before" || fail "the .ics file changed"
[ -e "$work/01-2027.cal" ] && fail "a page file was written"

# The page is unchanged: Alt-Q leaves at once.
t send-keys M-q
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
cmp -s "$work/family.ics" "$work/family.before" || fail "the .ics file changed at the end"
echo "passed"
