#!/bin/bash
# The command line in a real terminal (tmux, 80x25): --help and --version
# print and leave the terminal alone, an unknown --word is refused with
# code 2, a DOS too old with code 1, /MAR=5,70 sets the margins, /MAR=70,5
# shows its three lines and waits for a key, /FG14 /BG01 draws yellow on
# blue.
# Usage: options.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

# Without a terminal at all: plain text on stdout, the exit codes.
"$bin" --help > "$work/help.txt" 2>&1 </dev/null; code=$?
[ "$code" = 0 ] || fail "--help exit code $code"
grep -q '^Usage: veldrix' "$work/help.txt" || fail "no usage line: $(head -3 "$work/help.txt")"
for word in /MAR= /H= VELDRIX_DRIVE_ Alt-H 'Exit codes' '  2  '; do
  grep -qF -- "$word" "$work/help.txt" || fail "--help does not mention $word"
done
! grep -q $'\e' "$work/help.txt" || fail "--help wrote escape sequences"
[ "$("$bin" --version </dev/null)" = "veldrix 0.1.0" ] || fail "--version: $("$bin" --version)"
"$bin" --frobnicate > "$work/out.txt" 2> "$work/err.txt" </dev/null; code=$?
[ "$code" = 2 ] || fail "unknown --word exit code $code"
[ "$(wc -l < "$work/err.txt")" = 1 ] && grep -q -- '--frobnicate' "$work/err.txt" || fail "unknown --word: $(cat "$work/err.txt")"
[ ! -s "$work/out.txt" ] || fail "unknown --word wrote to stdout"
"$bin" /H=16,18 > /dev/null 2> "$work/err.txt" </dev/null; code=$?
[ "$code" = 1 ] || fail "/H=16,18 exit code $code"
grep -qF 'Error specifying Shift Key.  16 is too high. See doc file.' "$work/err.txt" || fail "/H=16,18: $(cat "$work/err.txt")"
# A DOS too old is refused the same way.
VELDRIX_DOS_VERSION=2.11 "$bin" > "$work/out.txt" 2> "$work/err.txt" </dev/null; code=$?
[ "$code" = 1 ] || fail "DOS 2.11 exit code $code"
[ "$(cat "$work/err.txt")" = "DOS 3.00 or later required" ] || fail "DOS 2.11: $(cat "$work/err.txt")"
[ ! -s "$work/out.txt" ] || fail "DOS 2.11 wrote to stdout"

start_shell

# In the terminal: the output stays on the shell's screen, the modes as they were.
t send-keys "clear; stty -a > before.txt; '$bin' --version; echo \"status=\$?\"; stty -a > after.txt" Enter
wait_for 't capture-pane -p | grep -q "^status="' 50 || fail "--version did not end"
t capture-pane -p | grep -qx 'veldrix 0.1.0' || fail "--version not on the shell's screen"
t capture-pane -p | grep -qx 'status=0' || fail "--version exit status"
[ "$(t display -p '#{alternate_on}')" = 0 ] || fail "--version left the alternate screen on"
wait_for '[ -s "$work/after.txt" ]' 30 && diff "$work/before.txt" "$work/after.txt" >/dev/null || fail "--version changed the terminal modes"
# A marker of its own: the --version screen's "status=" may still show.
t send-keys "clear; '$bin' --help | head -1; echo \"help-status=\${PIPESTATUS[0]}\"" Enter
wait_for 't capture-pane -p | grep -q "^help-status="' 50 || fail "--help did not end"
t capture-pane -p | grep -q '^Usage: veldrix' || fail "--help not on the shell's screen"
t capture-pane -p | grep -qx 'help-status=0' || fail "--help exit status"

# Under DOS 2.11 the refusal stands on the shell's screen, the terminal as
# it was; DOS 3.00 is new enough.
t send-keys "clear; VELDRIX_DOS_VERSION=2.11 '$bin'; echo \"dos-status=\$?\"" Enter
wait_for 't capture-pane -p | grep -q "^dos-status="' 50 || fail "DOS 2.11: the program did not end"
t capture-pane -p | grep -qx 'DOS 3.00 or later required' || fail "DOS 2.11: no refusal on the shell's screen"
t capture-pane -p | grep -qx 'dos-status=1' || fail "DOS 2.11: exit status"
[ "$(t display -p '#{alternate_on}')" = 0 ] || fail "DOS 2.11 left the alternate screen on"
t send-keys "clear; VELDRIX_DOS_VERSION=3.00 '$bin'; echo \"dos-status=\$?\"" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "DOS 3.00: the editor did not start: $(t capture-pane -p | head -3)"
t send-keys M-q
wait_for 't capture-pane -p | grep -qx "dos-status=0"' 100 || fail "DOS 3.00: the program did not end after Alt-Q"

# /MAR=5,70: the margins on the status line, the cursor at column 5.
t send-keys "clear; '$bin' /MAR=5,70; echo \"status=\$?\"" Enter
wait_for 'row 25 | grep -q "Mar:005 070"' 100 || fail "no margins 5 and 70: $(row 25)"
[ "$(t display -p '#{cursor_x},#{cursor_y}')" = "4,0" ] || fail "cursor not at column 5: $(t display -p '#{cursor_x},#{cursor_y}')"
t send-keys M-q
wait_for 't capture-pane -p | grep -qx "status=0"' 100 || fail "the program did not end after Alt-Q"

# /MAR=70,5: three lines, a wait for any key, then margins 1 and 80.
t send-keys "clear; '$bin' /MAR=70,5; echo \"status=\$?\"" Enter
wait_for '[ "$(row 3)" = "Press any key to continue." ]' 100 || fail "no key wait: $(t capture-pane -p | head -4)"
[ "$(row 1)" = "Invalid margins:  70  5" ] || fail "message line 1: [$(row 1)]"
[ "$(row 2)" = "Reset to 1,80." ] || fail "message line 2: [$(row 2)]"
sleep 0.3
[ "$(row 3)" = "Press any key to continue." ] || fail "it did not wait for a key"
t send-keys x
wait_for 'row 25 | grep -q "^EOF:001  Row:001  Col:001  Mar:001 080"' 50 || fail "no margins 1 and 80: $(row 25)"
[ -z "$(row 1)" ] || fail "the key reached the text: $(row 1)"
t send-keys M-q
wait_for 't capture-pane -p | grep -qx "status=0"' 100 || fail "the program did not end after Alt-Q"

# /FG14 /BG01: typed text in bright yellow (93) on blue (44).
t send-keys "clear; '$bin' /FG14 /BG01; echo \"status=\$?\"" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"
t send-keys "Yellow"
wait_for '[ "$(row 1)" = "Yellow" ]' 50 || fail "typed text not shown: $(row 1)"
line1=$(t capture-pane -e -p | sed -n 1p)
esc=$'\e'
[[ "$line1" =~ ((${esc}\[[0-9\;]*m)+)"Yellow" ]] || fail "no colour before the text: $(printf %q "$line1")"
sgr=$(printf '%s' "${BASH_REMATCH[1]}" | tr -c '0-9' ';')
sgr=";$sgr;"
[[ "$sgr" == *";93;"* && "$sgr" == *";44;"* ]] || fail "not yellow on blue: $(printf %q "$line1")"
t send-keys M-q
wait_for 'row 25 | grep -q "Quit without saving"' 50 || fail "no quit question: $(row 25)"
t send-keys y
wait_for 't capture-pane -p | grep -qx "status=0"' 100 || fail "the program did not end"

echo "passed"
