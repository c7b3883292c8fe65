# Sourced after tmux_session.sh: `veldrix /M` resident over bash in a tmux
# window of the size asked, and a logging program for the bytes a program
# receives from its terminal.
export XDG_RUNTIME_DIR="$work/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$work/home"

# Starts veldrix over bash in a window of $1 x $2 (columns, rows), with the
# options in $3 (/M when none) and the settings in $resident_env; the
# prompt is "ready>" on row 1 once the hot key is live.
resident_env=""
start_resident() {
  # A server just told to go may still answer: start afresh until one does.
  t kill-server >/dev/null 2>&1
  local tries
  for ((tries = 0; tries < 30; tries++)); do
    t new-session -d -x "$1" -y "$2" -c "$work" \
      "env XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' HOME='$work/home' SHELL=/bin/bash LANG=C.UTF-8 $resident_env '$bin' ${3:-/M}; echo ended \$?; sleep 60" \
      2>/dev/null && break
    sleep 0.1
  done
  ((tries < 30)) || fail "tmux would not start"
  wait_for '[ "$(row 1)" = "Press Ctrl-Alt-E to pop up Veldrix." ]' 50 || fail "no resident message (${3:-/M})"
  wait_for '[ -n "$(row 2)" ]' 50 || fail "no shell prompt (${3:-/M})"
  sleep 1.2  # the hot key is live once the quiet second after installation is over
  t send-keys "PS1='ready> '; clear" Enter
  wait_for '[ "$(row 1)" = "ready>" ]' 50 || fail "no prompt (${3:-/M})"
}

# The hot key is live again one timer tick after a pop-down (tmux types
# faster than that).
pop_up() {
  sleep 0.2
  t send-keys C-M-e
  wait_for 'row 25 | grep -q "EOF:"' 50 || fail "the hot key did not pop the editor up ($1)"
}

# A program that writes every byte it reads from its terminal to $1, as
# soon as it comes; run in a pane, it says "logging" once it listens, and
# ends when its process ($1.pid) is sent a signal.
cat > "$work/logger.sh" <<'LOGGER'
stty raw -echo
echo $$ > "$1.pid"
printf 'logging\r\n'
exec dd bs=1 of="$1" 2>/dev/null
LOGGER

# The log $1 in hexadecimal, one byte a word.
log_hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
