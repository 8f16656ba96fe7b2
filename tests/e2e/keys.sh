#!/bin/bash
# The real terminal in tmux: keys arrive as PC codes, and the terminal's
# modes are put back after a normal end and after SIGTERM.
# Usage: keys.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
command -v tmux >/dev/null || exit 77
keycodes=$build/keycodes
[ -x "$keycodes" ] || { echo "missing $keycodes"; exit 1; }

export TERM=xterm-256color
work=$(mktemp -d)
sock=keys-test-$$
tm() { tmux -L "$sock" -f "$(dirname "$0")/tmux.conf" "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to 10 s for a command to succeed.
wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
in_raw_mode() { stty -F "$tty" -a 2>/dev/null | grep -q -- '-icanon'; }

# The pane runs the program once to its normal end, then once for each
# signal that must leave the terminal as it was; it records the terminal
# modes after each run.
signals="TERM HUP INT SEGV ABRT"
cat >"$work/pane.sh" <<SCRIPT
ulimit -c 0
stty -g >"$work/before"
"$keycodes" "$work/codes"
echo \$? >"$work/rc1"
stty -g >"$work/after1"
for sig in $signals; do
  sh -c 'echo \$\$ >"$work/pid-\$0"; exec "$keycodes"' \$sig
  echo \$? >"$work/rc-\$sig"
  stty -g >"$work/after-\$sig"
done
exec sleep 600
SCRIPT

tm new-session -d -x 80 -y 25 "bash --noprofile --norc $work/pane.sh"
tty=$(tm display-message -p '#{pane_tty}')

# First run: keys in, codes out, then a normal end with "q".
wait_for in_raw_mode || fail "first run never entered raw mode"
wait_for test -s "$work/before" || fail "no modes recorded before the run"
if stty -F "$tty" -a | grep -q -- '-isig' && stty -F "$tty" -a | grep -q -- '-ixon'; then :; else
  fail "raw mode leaves signal or flow-control keys on: $(stty -F "$tty" -a)"
fi
keys=(F1 S-F7 C-F1 M-F10 C-Left C-PPage M-b M-1 IC DC BSpace 'C-\' 'á' C-c C-z C-s C-q Enter C-j C-v C-o)
for k in "${keys[@]}"; do
  tm send-keys "$k"
  sleep 0.05
done
tm send-keys Escape
sleep 0.3   # long enough for a lone Esc
tm send-keys a
wait_for sh -c "tmux -L $sock capture-pane -p | grep -qx '97 *'" ||
  fail "the screen does not show the codes: $(tm capture-pane -p)"
tm capture-pane -p | grep -qx '0 90 *' || fail "the screen lacks the code of S-F7: $(tm capture-pane -p)"
tm send-keys q
wait_for test -s "$work/rc1" || fail "first run did not end on q"

expected='0 59
0 90
0 94
0 113
0 115
0 132
0 48
0 120
0 82
0 83
8
28
160
3
26
19
17
13
10
22
15
27
97'
actual=$(cat "$work/codes" 2>/dev/null)
[ "$actual" = "$expected" ] || fail "codes differ:
$(diff <(echo "$expected") <(echo "$actual"))"
[ "$(cat "$work/rc1" 2>/dev/null)" = 0 ] || fail "normal end gave exit code $(cat "$work/rc1")"
wait_for test -s "$work/after1"
[ "$(cat "$work/before")" = "$(cat "$work/after1" 2>/dev/null)" ] || fail "modes not restored after a normal end"

# The other runs: each ended by its signal while it waits for a key, as
# the signal would end it, with the terminal restored.
for sig in $signals; do
  wait_for test -s "$work/pid-$sig" || { fail "run for SIG$sig did not start"; break; }
  wait_for in_raw_mode || fail "run for SIG$sig never entered raw mode"
  kill -"$sig" "$(cat "$work/pid-$sig")"
  wait_for test -s "$work/after-$sig" || { fail "SIG$sig did not end the run"; break; }
  want=$((128 + $(kill -l "$sig")))
  [ "$(cat "$work/rc-$sig")" = "$want" ] || fail "SIG$sig ended the run with $(cat "$work/rc-$sig"), not $want"
  [ "$(cat "$work/before")" = "$(cat "$work/after-$sig")" ] || fail "modes not restored after SIG$sig"
done

# A terminal smaller than the screen: the program asks for more room and
# waits; once the window is large enough it shows its screen and goes on.
tm new-session -d -s small -x 60 -y 20 "$keycodes $work/codes3; exec sleep 600"
wait_for sh -c "tmux -L $sock capture-pane -t small -p | grep -q 'Zvacsite okno na 80 x 25'" ||
  fail "no request to enlarge a small terminal: $(tm capture-pane -t small -p)"
tm resize-window -t small -x 80 -y 25
wait_for sh -c "tmux -L $sock capture-pane -t small -p | grep -q 'keycodes: q ends'" ||
  fail "no screen after enlarging the terminal: $(tm capture-pane -t small -p)"
tm capture-pane -t small -p | grep -q 'Zvacsite' && fail "the request stays on the screen"
tm send-keys -t small F1
wait_for sh -c "grep -qx '0 59' $work/codes3" || fail "keys not read after enlarging"

[ "$failures" = 0 ] && echo "keys: all passed"
[ "$failures" = 0 ]
