#!/bin/bash
# The real program in a real terminal (tmux, 80x25, a UTF-8 locale) on a
# UTF-8 file: its accented letters show one column each, a u umlaut typed
# at a line's end is saved as UTF-8, the untouched lines (a tab, trailing
# blanks) stay byte for byte, and a character the PC set lacks is refused.
# Usage: text_forms.sh path/to/veldrix
set -u
source "$(dirname "$0")/lib/tmux_session.sh" "$1"
export LC_ALL=C.UTF-8

printf 'Caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9e|\n\tna\xc3\xafve  \nGr\xc3\xbc\xc3\x9fe\n' > "$work/menu.txt"
cp "$work/menu.txt" "$work/before.txt"

start_shell
t send-keys "'$bin' ; echo \"status=\$?\" > status.txt" Enter
wait_for 'row 25 | grep -q "^EOF:001"' 100 || fail "the editor did not start"

t send-keys M-n
wait_for 'row 1 | grep -q "^BEFORE  \.TXT"' 50 || fail "no directory listing: $(row 1)"
t send-keys Down
t send-keys Enter
wait_for '[ "$(row 1)" = "Café crème brûlée|" ]' 50 || fail "the accented letters do not show: $(row 1)"
# One column each: the bar after 17 characters stands in column 18.
text=$(row 1)
[ "${text:17:1}" = "|" ] || fail "the letters do not take one column each: $(row 1)"
[ "$(row 2)" = "        naïve" ] || fail "second line: $(row 2)"

# A euro sign has no place in the PC set: nothing is typed.
t send-keys Down Down End
t send-keys -l "€"
t send-keys -l "ü"
wait_for '[ "$(row 3)" = "Grüßeü" ]' 50 || fail "the u umlaut was not typed (or the euro was): $(row 3)"

t send-keys M-x
wait_for 'row 25 | grep -q "Save file as .*MENU.TXT (Y/n/c)"' 50 || fail "no save question: $(row 25)"
t send-keys Enter
wait_for 'row 25 | grep -q "Exit Veldrix? (Y/n)"' 50 || fail "no exit question: $(row 25)"
iconv -f UTF-8 -t UTF-8 "$work/menu.txt" > /dev/null || fail "the saved file is not UTF-8: $(od -c "$work/menu.txt")"
expected=$(printf 'Caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9e|\n\tna\xc3\xafve  \nGr\xc3\xbc\xc3\x9fe\xc3\xbc\n' | od -c)
[ "$(od -c < "$work/menu.txt")" = "$expected" ] || fail "menu.txt: $(od -c < "$work/menu.txt")"
diff "$work/before.txt" "$work/menu.txt" | grep -c '^[<>]' | grep -qx 2 || fail "more than the edited line changed: $(diff "$work/before.txt" "$work/menu.txt")"

t send-keys y
wait_for '[ -s "$work/status.txt" ]' 100 || fail "the program did not end"
[ "$(cat "$work/status.txt")" = "status=0" ] || fail "exit status: $(cat "$work/status.txt")"
echo "passed"
