# Sourced by the end-to-end tests: polls until the shell test in $1 holds
# (up to $2 tenths of a second).
wait_for() {
  local i
  for ((i = 0; i < $2; i++)); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
