#!/bin/bash
# The real program in a real terminal, not resident, ended from outside:
# SIGTERM, SIGHUP and SIGQUIT, each sent at varied moments (during
# start-up, at the first frame, with unsaved text on the screen), again
# and again so that a moment in which a signal is not caught would be met.
# Every time the process ends by that very signal with the terminal as it
# was; with unsaved text the text is in an emergency copy ("veldrix.save"
# in $HOME for a text without a name, never over an existing copy),
# written as a new text of the UTF-8 locale is (an LF line end), whose
# path is printed on the restored terminal.  Stops at the first miss.
# Usage: emergency.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"
rounds=${EMERGENCY_ROUNDS:-3}

start_shell
t send-keys "stty -g > stty.before; clear" Enter
wait_for '[ -s "$work/stty.before" ]' 50 || fail "stty"
copies=0
run=0
# $1 signal, $2 moment: a delay in seconds after the start, "frame" or "text".
one_run() {
  local sig=$1 moment=$2
  run=$((run + 1))
  rm -f "$work/pid.txt" "$work/status.txt" "$work/stty.after"
  t send-keys "clear; HOME='$work' '$bin' & echo \$! > pid.txt; fg; echo \$? > status.txt; stty -g > stty.after" Enter
  wait_for '[ -s "$work/pid.txt" ]' 50 || fail "run $run: no pid"
  case $moment in
    frame) wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "run $run $sig: the program did not start" ;;
    text)
      wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "run $run $sig: the program did not start"
      t send-keys "words kept by $sig $run"
      wait_for '[ "$(row 1)" = "words kept by $sig $run" ]' 50 || fail "run $run $sig: typed text not shown" ;;
    *) sleep "$moment" ;;
  esac
  kill -"$sig" "$(cat "$work/pid.txt")"
  wait_for '[ -s "$work/stty.after" ]' 100 || fail "run $run $sig at $moment: the program did not end"
  local want=$((128 + $(kill -l "$sig")))
  [ "$(cat "$work/status.txt")" = "$want" ] || fail "run $run $sig at $moment: status $(cat "$work/status.txt"), not $want"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "run $run $sig at $moment: the terminal was not restored"
  if [ "$moment" = text ]; then
    local copy="$work/veldrix.save"
    [ $copies -gt 0 ] && copy="$work/veldrix-$copies.save"
    copies=$((copies + 1))
    wait_for '[ -s "$copy" ]' 50 || fail "run $run $sig: no emergency copy $copy: $(ls "$work")"
    [ "$(od -c < "$copy")" = "$(printf 'words kept by %s %s\n' "$sig" "$run" | od -c)" ] ||
      fail "run $run $sig: copy holds: $(od -c "$copy" | head -3)"
    wait_for 't capture-pane -p | grep -q "unsaved text written to $copy"' 50 || fail "run $run $sig: path not printed"
  fi
}

for ((round = 0; round < rounds; round++)); do
  for sig in TERM HUP QUIT; do
    for moment in 0 0.02 0.05 0.1 0.2 frame text; do
      one_run "$sig" "$moment"
    done
  done
done
echo "passed ($run runs)"
