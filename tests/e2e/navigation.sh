#!/bin/bash
# Blocks, search and replace and jumps on a real terminal: two lines marked
# and moved, a search, a replacement answered at each match, a jump to a
# line and the return jump; the saved document and its position line.
set -u
build=$1
source_dir=$2
[ -x "$build/editor" ] || exit 77
session=ed
source "$(dirname "$0")/tmux_session.bash"

# In the code page, as its last line declares: the position line is in the file.
{
  for i in $(seq 1 59); do printf 'riadok %d\r\n' "$i"; done
  printf '%s\r\n' '\usepackage[kamenicky]{inputenc}'
} >"$work/doc.tex"
start_editor "$source_dir" doc.tex f.frm
wait_row 25 '^   60  1   60 .*doc.tex'
# Types text literally and ends it with Enter.
enter() {
  tm send-keys -t ed -l "$1"
  tm send-keys -t ed Enter
}

# Lines 1 and 2 marked: the block's fields on the status row.
tm send-keys -t ed C-Home M-b M-b
wait_row 25 '^    3  7   60      1    2     6'
# Moved after line 6: the cursor stays on the last moved line.
tm send-keys -t ed Down Down Down M-m
wait_row 25 '^    6  7   60  '
row 2 | grep -q '^riadok 3 *$' || fail "line 1 is not the old line 3"
row 7 | grep -q '^riadok 2 *$' || fail "the moved block does not end on line 6"

# A search puts the cursor after the match, its line on text row 22. The
# shipped home layout kb1 types national letters on the digit row; F10 in
# the prompt switches to eng.
tm send-keys -t ed M-f
wait_row 25 '^finddown->.*kb1'
tm send-keys -t ed F10
wait_row 25 '^finddown->.*eng'
enter 'riadok 50'
wait_row 25 '^   50 10   60'
row 23 | grep -q '^riadok 50 *$' || fail "the match is not on text row 22"

# To line 10 and back with Alt+V to where the jump was made, and again.
tm send-keys -t ed M-g
wait_row 25 'goto line->'
enter 10
wait_row 25 '^   10  1   60'
row 24 | grep -q '^riadok 10 *$' || fail "line 10 is not on the bottom text row"
tm send-keys -t ed M-v
wait_row 25 '^   50 10   60'
tm send-keys -t ed M-v
wait_row 25 '^   10  1   60'

# "riadok 1" replaced by "X" at two matches; Esc at the third ends.
tm send-keys -t ed M-f
wait_row 25 '^finddown->'
tm send-keys -t ed -l 'riadok 1'
tm send-keys -t ed Right
enter X
wait_row 25 '^ replace??'
tm send-keys -t ed y
wait_row 23 '^riadok 11'
tm send-keys -t ed y
wait_row 23 '^riadok 12'
tm send-keys -t ed Escape
sleep 0.3
wait_row 25 '^   12  1   60'
tm send-keys -t ed F9
wait_exit

lines=$(tr -d '\r' <"$work/doc.tex")
[ "$(sed -n 1p <<<"$lines")" = "riadok 3" ] || fail "line 1: $(sed -n 1p <<<"$lines")"
[ "$(sed -n 5,6p <<<"$lines" | tr '\n' ,)" = "riadok 1,riadok 2," ] || fail "lines 5-6: $(sed -n 5,6p <<<"$lines")"
[ "$(sed -n 10,12p <<<"$lines" | tr '\n' ,)" = "X0,X1,riadok 12," ] || fail "lines 10-12: $(sed -n 10,12p <<<"$lines")"
position=$(tail -1 <<<"$lines")
[ ${#position} = 79 ] || fail "the position line is ${#position} characters long"
read -r -a f <<<"${position#%}"
# Column 1, row 22, line 12, no block; the jump mark on line 50.
[ "${f[1]} ${f[2]} ${f[7]} ${f[8]} ${f[9]} ${f[11]}" = "1 22 12 0 -1 50" ] || fail "position line '$position'"
exit 0
