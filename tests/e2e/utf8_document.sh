#!/bin/bash
# A UTF-8 document with a UTF-8 name on a real terminal: refused for a long
# line, folded by zalom by characters, loaded with its name shown in
# national letters, typed into and saved with F9: still UTF-8, still LF,
# and its position line kept beside it, not in it.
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

start "'$build/editor' '$name' latex.frm"
wait_row 13 'riadok c. 2 ma viac nez 79 znakov (zalom)'
end_session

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
