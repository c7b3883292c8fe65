#!/bin/bash
# Installed like any other program: `cmake --install` into a scratch prefix,
# run from there with the current directory elsewhere (its data files come
# from PREFIX/share/veldrix), the manual page renders without warnings.
# The Debian package, built from a Release build of its own: lintian finds
# no error or warning, hardening-check (without the control-flow check)
# passes, it unpacks into a scratch root and answers --version.  Then, as a
# user other than root (made here, removed after) with that unpacked
# package, which the user cannot write: F1, a changed line, Alt-X: the
# change is in ~/.local/share/veldrix/VELDRIX.KEY (a private folder), the
# shipped file is unchanged, and F1 the next time shows the changed one.
# Usage: install.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

build=$(dirname "$bin")
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
for f in bin/veldrix share/veldrix/VELDRIX.HLP share/veldrix/VELDRIX.ASC share/man/man1/veldrix.1.gz \
         share/doc/veldrix/README.md share/doc/veldrix/copyright share/doc/veldrix/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/veldrix.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
MANWIDTH=80 man -l "$prefix/share/man/man1/veldrix.1.gz" 2>/dev/null | grep -q "EXIT STATUS" || fail "manual page does not render"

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

# The Debian package, from a Release build with the distribution's flags.
command -v dpkg-deb >/dev/null 2>&1 || { echo "passed (no dpkg-deb: the package was not checked)"; exit 0; }
for tool in lintian hardening-check; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (bash scripts/setup.sh installs it)"
done
release="$work/release"
{ cmake -S "$source_dir" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRIX_TESTS=OFF &&
  ninja -C "$release" -j 4 veldrix veldrix_compressed_docs; } >"$work/release.log" 2>&1 ||
  fail "Release build: $(tail -5 "$work/release.log")"
(cd "$release" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/package/veldrix_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package built"
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$work/lintian.txt")"
grep -q '^[EW]: ' "$work/lintian.txt" && fail "lintian: $(cat "$work/lintian.txt")"
dpkg-deb -f "$deb" Depends | grep -q "libc6" || fail "package has no runtime dependencies: $(dpkg-deb -f "$deb" Depends)"
# The program loads libical only when a calendar needs it, out of dpkg-shlibdeps' sight.
dpkg-deb -f "$deb" Depends | grep -q "libical" || fail "package does not depend on libical: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Maintainer | grep -q '@' || fail "no maintainer address: $(dpkg-deb -f "$deb" Maintainer)"
dpkg -x "$deb" "$work/root" || fail "package does not unpack"
hardening-check --nocfprotection "$work/root/usr/bin/veldrix" >"$work/hardening.txt" 2>&1 ||
  fail "hardening-check: $(cat "$work/hardening.txt")"
readelf -S "$work/root/usr/bin/veldrix" | grep -q '\.symtab' && fail "the packaged binary is not stripped"
[ -f "$work/root/usr/share/veldrix/VELDRIX.HLP" ] || fail "package lacks the data files"
[ -f "$work/root/usr/share/man/man1/veldrix.1.gz" ] || fail "package lacks the manual page"
"$work/root/usr/bin/veldrix" --version >"$work/version.txt" 2>&1 </dev/null || fail "--version from the package failed"
grep -q "veldrix" "$work/version.txt" || fail "--version says: $(cat "$work/version.txt")"
"$work/root/usr/bin/veldrix" --help >"$work/help.txt" 2>&1 </dev/null || fail "--help from the package failed"

# A user other than root, with the unpacked package (root's, read-only to
# the user): a changed shipped key file becomes the user's own copy.
command -v useradd >/dev/null 2>&1 && command -v runuser >/dev/null 2>&1 || fail "useradd or runuser missing"
[ "$(id -u)" = 0 ] || { echo "passed (not root: the second user was not tried)"; exit 0; }
user="vxe2e$$"
home="$work/home-$user"
useradd --create-home --home-dir "$home" --shell /bin/bash "$user" || fail "useradd $user failed"
# Its shell ends with the tmux server; the user goes before the scratch folder.
remove_user() {
  t kill-server >/dev/null 2>&1
  userdel --force --remove "$user" >/dev/null 2>&1 || echo "could not remove the test user $user"
  cleanup
}
trap remove_user EXIT
chmod 755 "$work"
shipped_key="$work/root/usr/share/veldrix/VELDRIX.KEY"
cp "$shipped_key" "$work/key.before"
t send-keys "clear; runuser -u '$user' -- env -u XDG_DATA_HOME HOME='$home' PS1='user> ' bash --norc --noprofile" Enter
wait_for '[ "$(t capture-pane -p | grep -c "^user>")" -ge 1 ]' 50 || fail "no shell as $user"
t send-keys "clear; cd ~ && '$work/root/usr/bin/veldrix'; echo \"status=\$?\" > ~/status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the program did not start as $user"
t send-keys F1
wait_for 'row 1 | grep -q "^AUTO-LOAD: Veldrix key file"' 50 || fail "F1 did not show the shipped key file: $(row 1)"
# The F1 line, short enough that the words stay on it.
t send-keys Down Down End " (mine)"
wait_for 'row 3 | grep -q "of keys (mine)$"' 50 || fail "the change was not typed: $(row 3)"
t send-keys M-x
wait_for 'row 25 | grep -q "Save file as"' 50 || fail "no save question: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -qF "Saved as your own copy in ~/.local/share/veldrix."' 50 || fail "no notice of the copy: $(row 25)"
t send-keys Space
wait_for 'row 25 | grep -q "Exit Veldrix?"' 50 || fail "no exit question: $(row 25)"
t send-keys Enter
wait_for '[ -s "$home/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$home/status.txt")" = "status=0" ] || fail "exit status: $(cat "$home/status.txt")"
own="$home/.local/share/veldrix"
sed -n 3p "$own/VELDRIX.KEY" 2>/dev/null | grep -q "(mine)" || fail "the change is not in $own/VELDRIX.KEY: $(ls -la "$own" 2>&1)"
[ "$(stat -c %a "$own")" = 700 ] || fail "the user's folder has mode $(stat -c %a "$own")"
[ "$(stat -c %U "$own/VELDRIX.KEY")" = "$user" ] || fail "the copy is not the user's"
cmp -s "$shipped_key" "$work/key.before" || fail "the shipped key file changed"
rm -f "$home/status.txt"
t send-keys "clear; '$work/root/usr/bin/veldrix'; echo \"status=\$?\" > ~/status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the program did not start again"
t send-keys F1
wait_for 'row 3 | grep -q "(mine)$"' 50 || fail "F1 did not show the user's copy: $(row 3)"
row 25 | grep -qF 'U:\VELDRIX.KEY' || fail "the file field does not name the user's copy: $(row 25)"
t send-keys M-q
wait_for '[ -s "$home/status.txt" ]' 100 || fail "the program did not end after Alt-Q"

echo "passed"
