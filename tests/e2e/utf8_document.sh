#!/bin/bash
# A UTF-8 document with a UTF-8 name on a real terminal: its long line
# shown as a run of two rows and saved back whole, folded by zalom by
# characters when asked, loaded with its name shown in national letters,
# typed into and saved with F9: still UTF-8, still LF, and its position
# line kept beside it, not in it.
set -u
export LC_ALL=C.UTF-8  # substrings of the long line count characters
build=$(cd "$1" && pwd)
src=$2
[ -x "$build/editor" ] && [ -x "$build/zalom" ] || { echo "no $build/editor or zalom"; exit 1; }
session=ed
source "$(dirname "$0")/tmux_session.bash"

cp "$src/data/latex.frm" "$work/latex.frm"
name='úloha.tex'
# Line 2: 90 characters, 180 bytes, blanks only before column 41.
long="ťava $(printf 'č%.0s' $(seq 1 85))"
printf '%s\n' 'Úloha' "$long" 'koniec' >"$work/$name"

start() {
  tm new-session -d -s ed -x 80 -y 25 -c "$work" "$1; echo \$? >$work/rc; sleep 60"
}
end_session() {
  wait_exit
  tm kill-session -t ed
}

cp "$work/$name" "$work/before"
start "'$build/editor' '$name' latex.frm"
wait_row 25 'úloha.tex '
row 22 | grep -q "^${long:0:79}→\$" || fail "row 22 is not the run's first row: $(row 22)"
row 23 | grep -q "^${long:79} *\$" || fail "row 23 is not the run's last row: $(row 23)"
tm send-keys -t ed F9
end_session
cmp -s "$work/before" "$work/$name" || fail "F9 changed the document: $(xxd "$work/$name" | head)"
rm -f "$XDG_STATE_HOME"/pisar/*.pos

start "'$build/zalom' '$name'"
wait_row 3 'povodny subor je v -----> origgggg.tmz'
end_session
printf '%s\n' 'Úloha' "${long:0:79}" "${long:79}" 'koniec' | cmp -s - "$work/$name" ||
  fail "folded: $(xxd "$work/$name" | head)"

start "'$build/zalom' 'chýba.tex'"
wait_row 2 'subor--->chýba.tex  nemozem otvorit'
end_session

start "'$build/editor' '$name' latex.frm"
wait_row 25 'úloha.tex '
tm send-keys -t ed C-End End
tm send-keys -t ed -l ' ďaľej'
wait_row 24 '^koniec ďaľej *$'
tm send-keys -t ed F9
end_session

printf '%s\n' 'Úloha' "${long:0:79}" "${long:79}" 'koniec ďaľej' | cmp -s - "$work/$name" ||
  fail "saved: $(xxd "$work/$name" | head -20)"
stored=("$XDG_STATE_HOME"/pisar/*.pos)
[ -f "${stored[0]}" ] && [ "$(sed -n 1p "${stored[0]}" | tr -d '\r')" = "$work/$name" ] || fail "no position file for the document"
position=$(sed -n 2p "${stored[0]}" | tr -d '\r')
[ ${#position} = 79 ] && [ "${position:0:1}" = % ] || fail "position line '$position'"
grep -q "^  11   1"$'\r'"\$" "$work/corob.tmz" && sed -n 2p "$work/corob.tmz" | grep -q "^$name"$'\r'"\$" ||
  fail "action file: $(od -c "$work/corob.tmz")"
exit 0
