#!/bin/bash
# helpview on a real terminal: the menu, a lookup with scrolling, back to
# the menu, the missing-file window, and the end with the screen kept.
set -u
build=$1
session=hv
source "$(dirname "$0")/tmux_session.bash"

{
  printf 'uvod\r\n_p   copy + (_-)\r\n'
  for i in $(seq 1 30); do printf 'riadok %d\r\n' "$i"; done
} >"$work/latex.hlp"

tm new-session -d -s hv -x 80 -y 25 "$build/helpview '$work'; echo \$? >$work/rc; sleep 60"
wait_row 1 '^helpview - prehlad prikazov editora'
wait_row 24 'enter = vyber polozky'
row 3 | grep -q '│_p   copy + (_-)' || fail "item 22 not in column 21"

tm send-keys -t hv Right Enter
wait_row 2 '^_p   copy + (_-)'
wait_row 23 '^riadok 21'
wait_row 24 'esc = konec citania helpu'
tm send-keys -t hv Down
wait_row 23 '^riadok 22'
row 22 | grep -q '^riadok 21' || fail "the screen did not scroll by one row"

sleep 0.1
tm send-keys -t hv Escape
wait_row 1 '^helpview - prehlad'
wait_row 24 'enter = vyber polozky'
sleep 0.1
tm send-keys -t hv q
wait_exit
# The menu stays on the screen after the end.
row 3 | grep -q '^\*\*\*POHYB CURZORA\*\*' || fail "the menu was cleared at the end"
tm kill-session -t hv

tm new-session -d -s hv -x 80 -y 25 "$build/helpview '$work/none'; echo \$? >$work/rc; sleep 60"
wait_row 24 'enter = vyber polozky'
tm send-keys -t hv Enter
wait_row 12 "subor    $work/none/latex.hlp"
wait_row 14 'stlac klavesu'
tm send-keys -t hv x
wait_row 12 '^\*(UN)DELETE PRIKAZY│'
tm send-keys -t hv ' '
wait_exit
exit 0
