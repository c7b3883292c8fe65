# Sourced by the end-to-end tests: a private tmux server with one 80x25
# shell, the program's path in $bin, a scratch folder in $work (which also
# holds the user's data folder, $XDG_DATA_HOME), and
# helpers to wait on and read the pane.  Usage: source it with the path of
# the veldrix binary as $1.
bin=$(readlink -f "$1")
# 77: CTest's skip code (SKIP_RETURN_CODE), so a missing tmux is reported
# as a skipped test, never as a passed one.
if ! command -v tmux >/dev/null 2>&1; then
  echo "skipped: tmux is not installed"
  exit 77
fi

work=$(mktemp -d)
# The user's own data folder in the scratch folder, never the real one.
export XDG_DATA_HOME="$work/user-data"
sock="veldrix-e2e-$(basename "$0" .sh)-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  t kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  t capture-pane -p 2>/dev/null
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
row() { t capture-pane -p | sed -n "${1}p" | sed 's/ *$//'; }

# The pane once the prompt in $2 stands on row $1 again: a command's output
# can reach the screen before the shell has printed its next prompt.
screen_at_prompt() {
  wait_for "[ \"\$(row $1)\" = '$2' ]" 50 && t capture-pane -p
}

# A plain shell in $work with the prompt "ready>".
start_shell() {
  t new-session -d -x 80 -y 25 -c "$work" "env PS1='ready> ' LANG=C.UTF-8 bash --norc --noprofile" ||
    fail "tmux would not start"
  wait_for '[ "$(row 1)" = "ready>" ]' 50 || fail "no shell prompt"
}

# Characters a to b (1-based, inclusive) of a text, and of screen row r.
# A script that reads box characters exports LC_ALL=C.UTF-8 first, so that
# they count as one character each.
text_columns() { echo "${1:$(($2 - 1)):$(($3 - $2 + 1))}"; }
cells() { text_columns "$(row "$1")" "$2" "$3"; }

# In the editor: Alt-0, keyboard entry, an alarm note $2 for the time $1
# today; back in the editor afterwards.
set_alarm_note() {
  t send-keys M-0
  wait_for 'row 25 | grep -q "File input or Keyboard entry"' 30 || fail "Alt-0: $(row 25)"
  t send-keys Enter
  wait_for 'row 25 | grep -q "Time to pop up"' 30 || fail "no time question: $(row 25)"
  t send-keys "$1" Enter
  wait_for 'row 25 | grep -q "Date to pop up"' 30 || fail "no date question: $(row 25)"
  t send-keys Enter
  wait_for 'row 25 | grep -q "Pop-up Note:"' 30 || fail "no note question: $(row 25)"
  t send-keys "$2" Enter
  wait_for 'row 25 | grep -q "EOF:"' 30 || fail "not back in the editor: $(row 25)"
}
