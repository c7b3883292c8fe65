#!/usr/bin/env bash
# End-to-end in tmux: the resident shell as a terminal would have it.  vim
# with the mouse on sets it on the real terminal (tmux's mouse_any_flag),
# a pop-up takes it back and the pop-down restores it, a termination signal
# leaves it off; a 40-line paste into vim with autoindent is byte for byte
# what vim run directly writes; `seq 1 500` leaves its lines in the
# terminal's history; in a 160 x 50 window the shell has all of it and
# follows a resize, the program popping up at the top left.
set -uo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"
source "$(dirname "$0")/lib/resident_shell.sh"
if ! command -v vim >/dev/null 2>&1; then
  echo "skipped: vim is not installed (scripts/setup.sh installs it)"
  exit 77
fi
flag() { t display -p -t "${2:-:0}" "#{$1}"; }


# The paste: 40 lines indented by 0 to 6 blanks.
for ((i = 1; i <= 40; i++)); do printf '%*sline %d\n' $((i % 4 * 2)) '' "$i"; done > "$work/paste.txt"
t_paste() { t load-buffer -b lines "$work/paste.txt" && t paste-buffer -p -b lines -t "$1"; }
vim_cmd="env TERM=xterm-256color vim -u NONE -N -i NONE -n -c 'set autoindent mouse=a' -c startinsert"

start_resident 80 25
t send-keys "$vim_cmd ours.txt" Enter
wait_for '[ "$(flag mouse_any_flag)" = 1 ]' 50 || fail "vim's mouse mode did not reach the terminal"
t_paste :0
wait_for 't capture-pane -p | grep -q "line 40"' 50 || fail "the paste did not reach vim: $(t capture-pane -p)"
pop_up "over vim"
[ "$(flag mouse_any_flag)" = 0 ] || fail "the mouse is still on over the program"
t send-keys M-q
wait_for '[ "$(flag mouse_any_flag)" = 1 ]' 50 || fail "the pop-down did not give vim its mouse back"
t send-keys Escape ":wq" Enter
wait_for '[ -s "$work/ours.txt" ] && [ "$(flag mouse_any_flag)" = 0 ]' 50 || fail "vim did not write its file"

t new-window -d -n direct -c "$work" "$vim_cmd direct.txt"
wait_for '[ "$(flag mouse_any_flag :direct)" = 1 ]' 50 || fail "vim directly under tmux"
t_paste :direct
wait_for 't capture-pane -p -t :direct | grep -q "line 40"' 50 || fail "the paste did not reach the direct vim"
t send-keys -t :direct Escape ":wq" Enter
wait_for '[ -s "$work/direct.txt" ]' 50 || fail "the direct vim did not write its file"
cmp -s "$work/ours.txt" "$work/direct.txt" || fail "the pasted files differ: $(diff "$work/ours.txt" "$work/direct.txt" | head)"
# (the paste's last line end opens one more line)
head -n 40 "$work/ours.txt" | cmp -s - "$work/paste.txt" || fail "autoindent changed the paste: $(diff "$work/paste.txt" "$work/ours.txt" | head)"

# The terminal's history holds what scrolled off, in order.
t send-keys "seq 1 500" Enter
wait_for '[ "$(row 24)" = "500" ]' 50 || fail "seq 1 500: $(row 24)"
size=$(flag history_size)
((size >= 476)) || fail "only $size lines in the terminal's history"
t capture-pane -p -S - | grep -x '[0-9][0-9]*' | tr '\n' ' ' | grep -q "^1 2 3 .* 498 499 500 $" ||
  fail "the history lacks lines of seq: $(t capture-pane -p -S - | grep -x '[0-9][0-9]*' | head -3)"

# A termination signal leaves the terminal's modes as they were.
t send-keys "clear; $vim_cmd" Enter
wait_for '[ "$(flag mouse_any_flag)" = 1 ]' 50 || fail "vim's mouse, again"
kill -TERM "$(pgrep -P "$(flag pane_pid)" -x veldrix)"
wait_for 't capture-pane -p | grep -q "^ended 143"' 50 || fail "SIGTERM did not end the run: $(t capture-pane -p)"
[ "$(flag mouse_any_flag)" = 0 ] || fail "the mouse stayed on after SIGTERM"
[ "$(flag alternate_on)" = 0 ] || fail "the terminal was left on the alternate screen"

# The whole window, and a resize.
start_resident 160 50
t send-keys "stty size" Enter
wait_for 't capture-pane -p | grep -qx "50 160"' 50 || fail "stty size in 160 x 50: $(t capture-pane -p | head -3)"
t send-keys "clear; printf '%0159d\\n' 7" Enter
wait_for '[ "$(row 1)" = "$(printf "%0159d" 7)" ]' 50 || fail "a row of 160 columns"
pop_up "in 160 x 50"
row 1 | grep -q "^ *VELDRIX" && fail "the program is not at the top left"
[ "$(row 1 | cut -c81-)" = "$(printf "%079d" 7)" ] || fail "the shell beside the program: $(row 1)"
t send-keys M-q
wait_for '! t capture-pane -p | grep -q "EOF:"' 50 || fail "Alt-Q in 160 x 50"
t resize-window -x 120 -y 40
wait_for '[ "$(flag pane_height)x$(flag pane_width)" = 40x120 ]' 50 || fail "tmux did not resize the window"
# tmux resizes the pane's terminal in its own time, maybe after the keys
# typed next: ask again, once each answer stands, until it follows.
for ((i = 0; i < 10; i++)); do
  t send-keys "clear; stty size" Enter
  wait_for 't capture-pane -p | grep -qx "[0-9]* [0-9]*"' 50 || fail "no answer from stty size"
  t capture-pane -p | grep -qx "40 120" && break
done
t capture-pane -p | grep -qx "40 120" || fail "stty size after a resize: $(t capture-pane -p | head -3)"
echo "passed"
