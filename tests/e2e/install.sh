#!/bin/bash
# Installed like any other program: `cmake --install` into a scratch prefix,
# run from there with the current directory elsewhere (its data files come
# from PREFIX/share/veldrix), the manual page renders without warnings, and
# the Debian package unpacks into a scratch root and answers --version.
# Usage: install.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"

build=$(dirname "$bin")
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
for f in bin/veldrix share/veldrix/VELDRIX.HLP share/veldrix/VELDRIX.ASC share/man/man1/veldrix.1 \
         share/doc/veldrix/README.md share/doc/veldrix/LICENSE; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/veldrix.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
MANWIDTH=80 man -l "$prefix/share/man/man1/veldrix.1" 2>/dev/null | grep -q "EXIT STATUS" || fail "manual page does not render"

# Run from the prefix, in a folder without data files: Alt-H finds the
# installed help screen.
mkdir -p "$work/elsewhere"
start_shell
t send-keys "cd '$work/elsewhere' && '$prefix/bin/veldrix'" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the installed program did not start"
first_help_line=$(sed -n 1p "$prefix/share/veldrix/VELDRIX.HLP" | tr -d '\r' | sed 's/ *$//')
t send-keys M-h
wait_for '[ "$(row 1)" = "$first_help_line" ]' 50 || fail "Alt-H did not show the installed help screen: $(row 1)"
t send-keys Enter
t send-keys M-x
wait_for 'row 25 | grep -q "File name to use:"' 50 || fail "Alt-X did not ask for a name: $(row 25)"
t send-keys Enter
wait_for '[ "$(t capture-pane -p | grep -c "^ready>")" = 2 ]' 50 || fail "did not return to the shell"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into the current directory: $(ls -A "$work/elsewhere")"

# The Debian package: built, unpacked into a scratch root, run from there.
if command -v dpkg-deb >/dev/null 2>&1; then
  (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$work/cpack.log")"
  deb=$(ls "$work"/package/veldrix_*.deb 2>/dev/null | head -1)
  [ -n "$deb" ] || fail "no package built"
  dpkg-deb -f "$deb" Depends | grep -q "libc6" || fail "package has no runtime dependencies: $(dpkg-deb -f "$deb" Depends)"
  dpkg -x "$deb" "$work/root" || fail "package does not unpack"
  [ -f "$work/root/usr/share/veldrix/VELDRIX.HLP" ] || fail "package lacks the data files"
  [ -f "$work/root/usr/share/man/man1/veldrix.1" ] || fail "package lacks the manual page"
  "$work/root/usr/bin/veldrix" --version >"$work/version.txt" 2>&1 </dev/null || fail "--version from the package failed"
  grep -q "veldrix" "$work/version.txt" || fail "--version says: $(cat "$work/version.txt")"
  "$work/root/usr/bin/veldrix" --help >"$work/help.txt" 2>&1 </dev/null || fail "--help from the package failed"
fi

echo "passed"
