#!/bin/bash
# The real program in a real terminal, not resident, ended from outside
# with unsaved text: SIGTERM, SIGHUP and SIGQUIT each leave the text in an
# emergency copy ("veldrix.save" in $HOME for a text without a name, never
# over an existing copy), written as a new text of the UTF-8 locale is
# (an LF line end), and the path is printed on the restored terminal.
# Usage: emergency.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

start_shell
n=0
for sig in TERM HUP QUIT; do
  t send-keys "clear; HOME='$work' '$bin' & echo \$! > pid.txt; fg" Enter
  wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "$sig: the program did not start"
  t send-keys "words kept by $sig"
  wait_for '[ "$(row 1)" = "words kept by $sig" ]' 50 || fail "$sig: typed text not shown"
  kill -"$sig" "$(cat "$work/pid.txt")"
  copy="$work/veldrix.save"
  [ $n -gt 0 ] && copy="$work/veldrix-$n.save"
  wait_for '[ -s "$copy" ]' 50 || fail "$sig: no emergency copy $copy: $(ls "$work")"
  [ "$(od -c < "$copy")" = "$(printf 'words kept by %s\n' "$sig" | od -c)" ] ||
    fail "$sig: copy holds: $(od -c "$copy" | head -3)"
  wait_for 't capture-pane -p | grep -q "unsaved text written to $copy"' 50 || fail "$sig: path not printed"
  n=$((n + 1))
done
echo "passed"
