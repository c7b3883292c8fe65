#!/usr/bin/env bash
# End-to-end in tmux: every key reaches a program in the resident shell as
# xterm sends it, the same bytes a program directly under tmux receives
# (Home and End aside: tmux sends their VT220 forms), each key followed by
# "#" so that the log splits into keys; and a pasted two-line text stands
# at bash's prompt, bracketed, until Enter runs it.
set -uo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"
source "$(dirname "$0")/lib/resident_shell.sh"

# tmux key name, then the bytes xterm sends (hexadecimal).
keys=(
  "S-Right|1b 5b 31 3b 32 43" "S-Left|1b 5b 31 3b 32 44" "S-Up|1b 5b 31 3b 32 41" "S-Home|1b 5b 31 3b 32 48"
  "S-IC|1b 5b 32 3b 32 7e" "S-DC|1b 5b 33 3b 32 7e" "C-Up|1b 5b 31 3b 35 41" "C-Down|1b 5b 31 3b 35 42"
  "C-DC|1b 5b 33 3b 35 7e" "M-Up|1b 5b 31 3b 33 41" "M-PPage|1b 5b 35 3b 33 7e" "C-M-Right|1b 5b 31 3b 37 43"
  "M-.|1b 2e" "M-,|1b 2c" "M-/|1b 2f" "M-'|1b 27" "M-\\|1b 5c" "M-\`|1b 60" "M-<|1b 3c" "M->|1b 3e" "M-?|1b 3f"
  "M-Enter|1b 0d" "M-BSpace|1b 7f" "M-Tab|1b 09" "M-Space|1b 20" "C-h|08" "C-Space|00" "M-A|1b 41"
  "C-S-Left|1b 5b 31 3b 36 44" "Escape|1b" "a|61" "Enter|0d" "BSpace|7f" "Tab|09" "BTab|1b 5b 5a"
  "F1|1b 4f 50" "S-F1|1b 5b 31 3b 32 50" "F5|1b 5b 31 35 7e" "F12|1b 5b 32 34 7e" "Up|1b 5b 41"
  "PPage|1b 5b 35 7e" "NPage|1b 5b 36 7e" "IC|1b 5b 32 7e" "DC|1b 5b 33 7e" "Home|1b 5b 48" "End|1b 5b 46"
)

# Sends every key, then "#", to the pane $1; the log $2 split into keys,
# one line each.
play_keys() {
  local i=0 k
  for k in "${keys[@]}"; do
    t send-keys -t "$1" "${k%%|*}"
    t send-keys -t "$1" -l '#'
    ((i++))
    wait_for "[ \"\$(log_hex '$2' | tr ' ' '\n' | grep -c '^23$')\" -ge $i ]" 50 ||
      fail "the key ${k%%|*} never reached the program in $1: $(log_hex "$2")"
  done
  log_hex "$2" | sed 's/ *23 */\n/g' | sed '/^$/d; s/^ //; s/ $//'
}

start_resident 80 25
t send-keys "bash '$work/logger.sh' '$work/ours.log'" Enter
wait_for 't capture-pane -p | grep -qx logging' 50 || fail "no logger in the resident shell"
ours=$(play_keys :0 "$work/ours.log" 2>&1) || fail "$ours"
t new-window -d -n direct -c "$work" "bash '$work/logger.sh' '$work/tmux.log'"
wait_for 't capture-pane -p -t :direct | grep -qx logging' 50 || fail "no logger under tmux"
direct=$(play_keys :direct "$work/tmux.log" 2>&1) || fail "$direct"

i=0
while IFS= read -r got && IFS= read -r under <&3; do
  k=${keys[$i]}
  want=${k#*|}
  [ "$got" = "$want" ] || fail "${k%%|*}: the resident shell's program got '$got', xterm sends '$want'"
  case ${k%%|*} in
    Home | End) ;;
    *) [ "$got" = "$under" ] || fail "${k%%|*}: '$got' in the resident shell, '$under' under tmux" ;;
  esac
  ((i++))
done < <(printf '%s\n' "$ours") 3< <(printf '%s\n' "$direct")
((i == ${#keys[@]})) || fail "$i keys compared of ${#keys[@]}"
t kill-window -t :direct

# A two-line paste at bash's prompt: held there, bracketed, until Enter.
kill "$(cat "$work/ours.log.pid")"
t send-keys "stty sane; clear" Enter
wait_for '[ "$(row 1)" = "ready>" ]' 50 || fail "no prompt after the logger"
t set-buffer -b two $'echo one\necho two\n'
t paste-buffer -p -b two
wait_for 't capture-pane -p | grep -q "echo two"' 50 || fail "the paste did not reach bash: $(t capture-pane -p)"
t capture-pane -p | grep -qx "one" && fail "bash ran the pasted lines at once: $(t capture-pane -p)"
t send-keys Enter
wait_for 't capture-pane -p | grep -qx "two"' 50 || fail "the held paste did not run at Enter: $(t capture-pane -p)"
t capture-pane -p | grep -qx "one" || fail "the first pasted line did not run: $(t capture-pane -p)"
echo "passed"
