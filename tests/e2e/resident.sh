#!/usr/bin/env bash
# End-to-end in tmux with bash: `veldrix /M` resident over the user's
# shell.  echo hi; Ctrl-Alt-E pops the editor up over the shell's screen;
# typed text stays in it; Alt-Q gives the shell's screen back and the next
# command runs; an alarm set with Alt-0 for the next minute (the PC's clock
# set to 10 s before it) rings over `sleep 120`; `veldrix --popup` from a
# second window pops it up; the shell's exit writes the unsaved text to
# veldrix.save in $HOME and prints its path.  Then /S= the same way, with
# its two swap files private while it runs and gone after.
set -uo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"
source "$(dirname "$0")/lib/resident_shell.sh"
mkdir -m 700 "$work/swap"
# A short drive, for a program whose DOS path is short enough to be typed.
mkdir "$work/d"
echo 'echo went from the list' > "$work/d/go.bat"
resident_env="VELDRIX_DRIVE_D='$work/d' VELDRIX_CLOCK='2026-12-23 14:29:50'"
resident() { start_resident 80 25 "$1"; }


resident /M
t send-keys "echo hi" Enter
wait_for '[ "$(row 2)" = "hi" ]' 50 || fail "echo hi"
before=$(screen_at_prompt 3 "ready>") || fail "no prompt after the command"
pop_up "over echo hi"
t send-keys "unsaved words"
wait_for '[ "$(row 1)" = "unsaved words" ]' 30 || fail "typing in the editor: $(row 1)"
t send-keys M-q
wait_for '[ "$(t capture-pane -p)" = "$before" ]' 50 || fail "Alt-Q did not give the shell's screen back as it was"
t send-keys "false; echo status \$?" Enter
wait_for '[ "$(row 4)" = "status 1" ]' 50 || fail "the next command"

# Alt-5: a short line is typed into the shell, a long one runs through
# vx-temp and its batch file.
pop_up "for Alt-5"
t send-keys End Enter "echo five"
wait_for '[ "$(row 2)" = "echo five" ]' 30 || fail "second line: $(row 2)"
t send-keys M-5
wait_for 't capture-pane -p | grep -qx "five"' 50 || fail "Alt-5 on a short line"
pop_up "for Alt-5 through vx-temp"
t send-keys End Enter "echo through-the-batch-file"
wait_for '[ "$(row 3)" = "echo through-the-batch-file" ]' 30 || fail "third line: $(row 3)"
t send-keys M-5
wait_for 't capture-pane -p | grep -qx "through-the-batch-file"' 50 || fail "Alt-5 through vx-temp"
t capture-pane -p | grep -q "vx-temp$" || fail "vx-temp was not what was typed"
t send-keys "clear; false; echo status \$?" Enter
wait_for '[ "$(row 1)" = "status 1" ]' 50 || fail "clear"

# An alarm for 14:30 with the PC's clock at 14:29:5x, over sleep 120.
pop_up "to set the alarm"
set_alarm_note 14:30 "stand up"
t send-keys M-q
wait_for '[ "$(row 1)" = "status 1" ]' 50 || fail "not back at the shell"
t send-keys "sleep 120" Enter
wait_for 't capture-pane -p | grep -q "stand up"' 250 || fail "the alarm did not ring over sleep"
t send-keys x
wait_for 'row 25 | grep -q "EOF:"' 50 || fail "the editor after the note: $(row 25)"
t send-keys M-q
wait_for 't capture-pane -p | grep -q "^ready> sleep 120"' 50 || fail "not back over sleep"
t send-keys C-c
t send-keys "echo stopped" Enter
wait_for 't capture-pane -p | grep -qx "stopped"' 50 || fail "sleep did not stop"

# From a second window, as another terminal of the same user.
t new-window -d "env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' '$bin' --popup > '$work/popup.out' 2>&1; echo \$? > '$work/popup.code'"
wait_for '[ -s "$work/popup.code" ]' 50 || fail "--popup did not finish"
[ "$(cat "$work/popup.code")" = 0 ] || fail "--popup: $(cat "$work/popup.out")"
wait_for 'row 25 | grep -q "EOF:"' 50 || fail "--popup did not pop the editor up"
t send-keys M-q
wait_for '! row 25 | grep -q "EOF:"' 50 || fail "back from --popup"

t send-keys "exit 0" Enter
wait_for 't capture-pane -p | grep -q "^ended 0$"' 50 || fail "the session did not end"
t capture-pane -p | grep -q "unsaved text written to $work/home/veldrix.save" || fail "no path printed"
grep -q "unsaved words" "$work/home/veldrix.save" || fail "the emergency copy does not hold the text"
[ "$(stat -c %a "$work/home/veldrix.save")" = 600 ] || fail "the emergency copy is not private"

# Disk swapping: the same over two swap files in a directory of the test.
swap="C:${work//\//\\}\\swap"
resident "'/S=$swap'"
n=$(ls "$work/swap" | wc -l)
[ "$n" = 2 ] || fail "$n swap files"
for f in "$work"/swap/*; do
  [ "$(stat -c %a "$f")" = 600 ] || fail "swap file $f is not private"
done
t send-keys "echo swapped" Enter
wait_for '[ "$(row 2)" = "swapped" ]' 50 || fail "echo with /S="
before=$(screen_at_prompt 3 "ready>") || fail "no prompt after the command"
pop_up "with /S="
t send-keys M-q
wait_for '[ "$(t capture-pane -p)" = "$before" ]' 50 || fail "the screen with /S="

# Alt-5 on a program in the file list: its DOS path, typed whole, runs
# in the shell by its host path.
pop_up "for the file list"
t send-keys M-n
wait_for '! row 25 | grep -q "EOF:"' 50 || fail "no file list: $(row 25)"
t send-keys d :
wait_for 'row 25 | grep -q "Enter new drive"' 30 || fail "no drive question: $(row 25)"
t send-keys Enter
wait_for 'row 1 | grep -q "^GO      .BAT"' 50 || fail "D: not listed: $(row 1)"
t send-keys M-5
wait_for 't capture-pane -p | grep -qx "went from the list"' 50 || fail "the program did not run: $(t capture-pane -p)"
t capture-pane -p | grep -qF "sh '$work/d/go.bat'" || fail "not typed as its host path"
t send-keys "exit 0" Enter
wait_for 't capture-pane -p | grep -q "^ended 0$"' 50 || fail "the /S= session did not end"
[ -z "$(ls "$work/swap")" ] || fail "swap files left: $(ls "$work/swap")"
echo "passed"
