#!/bin/bash
# The editor on a real terminal: the key-help line, the text rows and the
# status row after start-up; moves inside the window touch only the status
# row, paging repaints; the layout and mode words change; F9 saves and ends.
set -u
build=$1
source_dir=$2
[ -x "$build/editor" ] || exit 77
session=ed
source "$(dirname "$0")/tmux_session.bash"

for i in $(seq 1 60); do printf 'riadok %d\r\n' "$i"; done >"$work/doc.tex"

start_editor "$source_dir" doc.tex f.frm
wait_row 1 '^\^F1help esc->F4text _2data 5tex'
# A document without a position line opens on its last line, at the bottom.
wait_row 25 '^   60  1   60 .*doc.tex'
row 24 | grep -q '^riadok 60 *$' || fail "the last line is not on the bottom text row"
row 2 | grep -q '^riadok 38 *$' || fail "the top text row does not show line 38"

tm send-keys -t ed Up Up Right
wait_row 25 '^   58  2   60'
row 2 | grep -q '^riadok 38 *$' || fail "a move inside the window changed the text rows"

tm send-keys -t ed PPage
wait_row 25 '^   35  2   60'
row 24 | grep -q '^riadok 35 *$' || fail "page up did not put the line on the bottom row"
row 2 | grep -q '^riadok 13 *$' || fail "page up did not repaint the window"

tm send-keys -t ed C-Home
wait_row 2 '^riadok 1 *$'
wait_row 25 '^    1  1   60'

before=$(row 25 | cut -c61-73)
tm send-keys -t ed Insert
wait_row 25 ' rep  0  0 *$'
tm send-keys -t ed M-F10
for _ in $(seq 50); do [ "$(row 25 | cut -c67-70)" != "$(echo "$before" | cut -c7-10)" ] && break; sleep 0.1; done
[ "$(row 25 | cut -c67-70)" != "$(echo "$before" | cut -c7-10)" ] || fail "Alt+F10 did not change the layout word"

sleep 0.1
tm send-keys -t ed F9
wait_exit
head -1 "$work/doc.tex" | grep -q '^riadok 1' || fail "the document was not saved"
exit 0
