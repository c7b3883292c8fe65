#!/bin/bash
# veldrix --import-ics and --export-ics as a user runs them: the calendars
# written for the tests become appointment lines, a broken one ends with
# status 1 and its line, --into appends, the export is read by python's
# icalendar module, and export then import gives the lines back.
# Usage: ics_command.sh path/to/veldrix
set -u
bin=$(readlink -f "$1")
calendars="$(cd "$(dirname "$0")/../ics/calendars" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# The PC's clock and a local time of Central Europe, whatever the machine's;
# texts from no file in the PC's own form (PC bytes, CR LF) unless a case
# says otherwise.
export VELDRIX_CLOCK="2027-01-02 09:00" TZ="CET-1CEST,M3.5.0,M10.5.0/3" VELDRIX_TEXT=cp437
cd "$work" || exit 1

# Each calendar, as the CR LF lines an appointment file holds.
expect_import() {
  local path=$1 expected=$2 out
  shift 2
  out=$("$bin" --import-ics "$calendars/$path" "$@" 2>"$work/err") || fail "$path: status $?: $(cat "$work/err")"
  [ "$out" = "$(printf "$expected")" ] || fail "$path gave: $(printf '%s' "$out" | od -c | head -5)"
  [ ! -s "$work/err" ] || fail "$path: unexpected messages: $(cat "$work/err")"
}
expect_import all_day.ics '01/15/27 Dentist\r'
expect_import timed_zone.ics '01/20/27 16:00 Call with the Boston office\r'
expect_import yearly.ics "03/12 Anna's birthday\r"
expect_import monthly.ics '01 09:00 Pay rent\r'
expect_import fourth_thursday.ics 'THU4=11 Thanksgiving\r'
expect_import last_monday.ics 'MON-1=05 Memorial Day\r'
expect_import weekly_exdate.ics '01/04/27 18:30 Choir rehearsal\r\n01/18/27 18:30 Choir rehearsal\r' --days 20
expect_import vdir "01/22/27 Library books due\r\n01/27/27 12:30 Team lunch\r\n06/19 Wedding anniversary\r"

# A broken file: status 1, the line named.
"$bin" --import-ics "$calendars/broken.ics" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "broken.ics did not end with status 1"
grep -q "broken.ics: not iCalendar: line 13: DTSTART:2027011" "$work/err" || fail "broken.ics: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "broken.ics wrote lines: $(cat "$work/out")"
"$bin" --import-ics "$work/nothing-here.ics" 2>"$work/err"
[ $? -eq 1 ] || fail "a missing file did not end with status 1"
grep -q "nothing-here.ics: No such file or directory" "$work/err" || fail "missing file: $(cat "$work/err")"

# Command lines that cannot be used: status 2.
for args in "--import-ics" "--import-ics a.ics --days" "--import-ics a.ics --days 0" "--import-ics a.ics --into" \
  "--import-ics a.ics b.ics" "--import-ics a.ics --what" "--export-ics a b"; do
  # shellcheck disable=SC2086
  "$bin" $args >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'$args' did not end with status 2"
done

# An event no line can hold is counted on standard error.
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:far\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20900101\r\nSUMMARY:Far\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >far.ics
"$bin" --import-ics far.ics >"$work/out" 2>"$work/err" || fail "far.ics: status $?"
grep -q "1 event could not be written as appointment lines" "$work/err" || fail "far.ics: $(cat "$work/err")"

# --into appends to the appointment file, ending its last line first.
printf 'Appointments\r\n03/15/27 Tax' >appt.cal
"$bin" --import-ics "$calendars/all_day.ics" --into appt.cal || fail "--into: status $?"
[ "$(cat appt.cal)" = "$(printf 'Appointments\r\n03/15/27 Tax\r\n01/15/27 Dentist\r')" ] ||
  fail "--into gave: $(od -c appt.cal | head)"

# The forms of text files: lines on standard output take the form of a text
# from no file, lines appended the form of their file.
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:cafe\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270116\r\nSUMMARY:Caf\xc3\xa9 cr\xc3\xa8me\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >cafe.ics
[ "$("$bin" --import-ics cafe.ics | od -An -tx1 | tr -d ' \n')" = "$(printf '01/16/27 Caf\x82 cr\x8ame\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "PC form: $("$bin" --import-ics cafe.ics | od -c)"
[ "$(VELDRIX_TEXT=utf-8 "$bin" --import-ics cafe.ics | od -An -tx1 | tr -d ' \n')" = "$(printf '01/16/27 Caf\xc3\xa9 cr\xc3\xa8me\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "UTF-8 form: $(VELDRIX_TEXT=utf-8 "$bin" --import-ics cafe.ics | od -c)"
printf 'Notes \xc2\xbd\nTax' >utf8.cal
VELDRIX_TEXT=auto "$bin" --import-ics cafe.ics --into utf8.cal || fail "--into a UTF-8 file: status $?"
cmp -s utf8.cal <(printf 'Notes \xc2\xbd\nTax\n01/16/27 Caf\xc3\xa9 cr\xc3\xa8me\n') || fail "--into a UTF-8 file gave: $(od -c utf8.cal)"
printf 'Notes \xab\r\n' >pc.cal
VELDRIX_TEXT=utf-8 "$bin" --import-ics cafe.ics --into pc.cal || fail "--into a PC file: status $?"
cmp -s pc.cal <(printf 'Notes \xab\r\n01/16/27 Caf\x82 cr\x8ame\r\n') || fail "--into a PC file gave: $(od -c pc.cal)"
# A Ctrl-Z ends a text: the lines go before it.
printf 'Tax\r\n\x1aold tail' >z.cal
"$bin" --import-ics "$calendars/all_day.ics" --into z.cal || fail "--into with a Ctrl-Z: status $?"
cmp -s z.cal <(printf 'Tax\r\n01/15/27 Dentist\r\n\x1aold tail') || fail "--into with a Ctrl-Z gave: $(od -c z.cal)"
# The export reads either form into the same events.
printf '01/16/27 Caf\x82\r\n' >pc-export.cal
printf '01/16/27 Caf\xc3\xa9\n' >utf8-export.cal
for f in pc-export.cal utf8-export.cal; do
  VELDRIX_TEXT=auto "$bin" --export-ics "$f" | grep -q "$(printf 'SUMMARY:Caf\xc3\xa9\r')" || fail "$f: the summary is not Café in UTF-8"
done

# With none in the current folder, the one in the user's own data folder.
mkdir -p own/home/veldrix empty
printf '01/15/27 Own dentist\r\n' >own/home/veldrix/VX-APPT.CAL
(cd empty && XDG_DATA_HOME="$work/own/home" "$bin" --export-ics) >own.ics 2>"$work/err" ||
  fail "--export-ics from the own folder: status $?: $(cat "$work/err")"
grep -q 'SUMMARY:Own dentist' own.ics || fail "the own folder's appointment file was not exported"

# The export: the appointment file found in the current folder.
printf '%s\r\n' "Appointments" "01/15/27 Dentist" "01/20/27 16:00 Call with the Boston office" "03/12 Anna's birthday" \
  "01 09:00 Pay rent" "07:30 Vitamins" "THU4=11 Thanksgiving" "MON-1=05 Memorial Day" "  an indented note" >VX-APPT.CAL
"$bin" --export-ics >export.ics 2>"$work/err" || fail "--export-ics: status $?: $(cat "$work/err")"
grep -q "2 free-text lines skipped" "$work/err" || fail "the free text was not counted: $(cat "$work/err")"
# Another reader: python's icalendar.
/usr/bin/python3 - export.ics <<'PY' || fail "python's icalendar refused the export"
import sys, datetime, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
events = cal.walk('VEVENT')
assert len(events) == 7, len(events)
by_summary = {str(e['SUMMARY']): e for e in events}
assert by_summary['Dentist'].decoded('DTSTART') == datetime.date(2027, 1, 15)
call = by_summary['Call with the Boston office']
assert call.decoded('DTSTART') == datetime.datetime(2027, 1, 20, 16, 0)
assert [a['TRIGGER'].dt for a in call.walk('VALARM')] == [datetime.timedelta(0)]
assert by_summary['Thanksgiving']['RRULE'] == {'FREQ': ['YEARLY'], 'BYDAY': ['4TH'], 'BYMONTH': [11]}
assert by_summary['Vitamins']['RRULE'] == {'FREQ': ['DAILY']}
assert len({str(e['UID']) for e in events}) == 7
PY
# ... and this program's own import gives the lines back.
"$bin" --import-ics export.ics >back.cal || fail "import of the export: status $?"
[ "$(cat back.cal)" = "$(sed -n '2,8p' VX-APPT.CAL)" ] || fail "export then import gave: $(cat back.cal)"
# The same file again: the same UIDs.
"$bin" --export-ics VX-APPT.CAL >again.ics 2>/dev/null || fail "second export: status $?"
[ "$(grep ^UID: export.ics)" = "$(grep ^UID: again.ics)" ] || fail "the UIDs changed"
echo "passed"
