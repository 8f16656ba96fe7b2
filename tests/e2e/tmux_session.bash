# Helpers of the end-to-end tests that drive a program in a tmux session of
# 80 x 25: a scratch directory $work, a private tmux server, and waiting for
# screen rows and for the program's exit code (written to $work/rc).
# The sourcing script sets $session (the tmux session name) first.
command -v tmux >/dev/null || exit 77
work=$(mktemp -d)
sock=e2e_${session}_$$
tmux_conf=$(dirname "${BASH_SOURCE[0]}")/tmux.conf
tm() { tmux -L "$sock" -f "$tmux_conf" "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
# The position lines of converted documents stay in the scratch directory.
export XDG_STATE_HOME=$work/state

fail() { echo "FAIL: $*"; echo "--- screen:"; tm capture-pane -p -t "$session" 2>/dev/null; exit 1; }
row() { tm capture-pane -p -t "$session" | sed -n "$1p"; }
# Waits up to 20 s (a busy machine may take that) until row $1 matches
# the pattern $2.
wait_row() {
  for _ in $(seq 200); do
    row "$1" | grep -q -- "$2" && return 0
    sleep 0.1
  done
  fail "row $1 does not show '$2'"
}
# Waits up to 20 s until the program has ended, and expects exit code 0.
wait_exit() {
  for _ in $(seq 200); do
    [ -s "$work/rc" ] && break
    sleep 0.1
  done
  [ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit code '$(cat "$work/rc" 2>/dev/null)'"
  rm -f "$work/rc"
}
# Copies the shipped formula file of the source tree $1 to $work/$3 and
# starts $build/editor in $work on the document $2 with that formula file,
# in the session $session; the editor's exit code goes to $work/rc.
start_editor() {
  cp "$1/data/latex.frm" "$work/$3"
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work" "'$build/editor' '$2' '$3'; echo \$? >rc; sleep 60"
}
