#!/bin/bash
# Math mode and the feature toggles window on a real terminal: F8 opens
# inline math on the math background (red) with the math layout, F8 at once
# makes it display math, F8 in display math goes below the closer; Shift+F10
# shows the window in black on light grey, its keys change the values, Esc
# closes it, the status row and the saved position line carry the counters
# and the tie option is off for what is typed next.
set -u
build=$(cd "$1" && pwd)
src=$2
[ -x "$build/editor" ] || { echo "no $build/editor"; exit 1; }
session=ed
source "$(dirname "$0")/tmux_session.bash"

# A screen row with its colours as escape sequences. tmux writes a colour
# where it changes, and only before characters: a row erased in a colour
# shows none, so the text rows are read together.
coloured_row() { tm capture-pane -e -p -t ed | sed -n "$1p"; }
text_rows() { tm capture-pane -e -p -t ed | sed -n 2,24p; }

start_editor "$src" doc.tex latex.frm
wait_row 25 'doc.tex .* kb1 ins'
text_rows | grep -q '\[41m' && fail "math background before F8"

tm send-keys -t ed a F8
wait_row 23 '^a \$ *$'
wait_row 25 '^    4  4    5 \$ .* eng ins'
text_rows | grep -q '\[41m' || fail "no math background on the text rows: $(text_rows | cat -v)"

tm send-keys -t ed x F8
wait_row 23 '^a \$x\$ *$'
wait_row 25 '^    4  7    5    .* kb1 ins'
text_rows | grep -q '\[41m' && fail "the math background stayed after F8"

# F8 twice: display math between a "$$" line and a "     $$" line.
tm send-keys -t ed F8 F8
wait_row 24 '^\$\$ *$'
wait_row 25 '^    5  3    7 \$ .* eng ins'
tm send-keys -t ed y F8
wait_row 22 '^     \$\$ *$'
wait_row 21 '^\$\$y *$'
wait_row 25 '^    7  1    8    .* kb1 ins'
row 24 | grep -q '^\\end{document} *$' || fail "the line below the display is not after the new line"
text_rows | grep -q '\[41m' && fail "the math background stayed after leaving display math"

tm send-keys -t ed S-F10
wait_row 11 '^ *zatvorky\.\.\.\.\.0 *$'
coloured_row 11 | grep -q '\[30m.*\[47m zatvorky' || fail "the window is not black on light grey: $(coloured_row 11 | cat -v)"
row 16 | grep -q 'vlnka\.\.\.\.\.\.\.\.y' || fail "the tie option is not shown as y"
tm send-keys -t ed z z v F1
wait_row 11 'zatvorky\.\.\.\.\.2'
wait_row 16 'vlnka\.\.\.\.\.\.\.\.n'
sleep 0.1
tm send-keys -t ed Escape
wait_row 25 ' kb1 ins  2  0$'
row 11 | grep -q zatvorky && fail "Esc did not close the window"

# With the tie option off the blank after "v" stays a blank.
sleep 0.1
tm send-keys -t ed -l 'b v meste'
wait_row 23 '^b v meste *$'
tm send-keys -t ed F9
wait_exit
grep -q $'^b v meste\r$' "$work/doc.tex" || fail "the typed line was not saved as typed"
pos=$(tail -1 "$work/doc.tex" | tr -d '\r')
[ "${pos:54:5}" = "    2" ] || fail "brace counter in the position line '$pos'"
exit 0
