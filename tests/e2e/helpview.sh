#!/bin/bash
# helpview on a real terminal: the menu, a lookup with scrolling, back to
# the menu, the missing-file window, and the end with the screen kept.
set -u
build=$1
command -v tmux >/dev/null || exit 77
work=$(mktemp -d)
sock=helpview_e2e_$$
tm() { tmux -L "$sock" "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- screen:"; tm capture-pane -p -t hv; exit 1; }
row() { tm capture-pane -p -t hv | sed -n "$1p"; }
# Waits until the program has ended with exit code 0.
wait_exit() {
  for _ in $(seq 50); do
    [ -s "$work/rc" ] && break
    sleep 0.1
  done
  [ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit code '$(cat "$work/rc" 2>/dev/null)'"
  rm -f "$work/rc"
}
# Waits until row $1 matches the pattern $2.
wait_row() {
  for _ in $(seq 50); do
    row "$1" | grep -q -- "$2" && return 0
    sleep 0.1
  done
  fail "row $1 does not show '$2'"
}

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
