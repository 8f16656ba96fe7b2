#!/bin/bash
# The editor's screen updates on a real terminal: after lines are deleted
# and opened, the window scrolled by one line both ways, paged, and a line
# split, the pane (characters and colours) is the same as after a full
# repaint of the same screen, which a window change forces.
set -u
build=$1
source_dir=$2
[ -x "$build/editor" ] || exit 77
session=upd
source "$(dirname "$0")/tmux_session.bash"

for i in $(seq 1 200); do
  printf 'riadok %d %s\r\n' "$i" "$(head -c $((i * 37 % 60)) /dev/zero | tr '\0' "$(printf "\\$(printf %o $((97 + i % 26)))")")"
done >"$work/doc.tex"

start_editor "$source_dir" doc.tex f.frm
wait_row 25 '^  200  1  200'
pane() { tm capture-pane -e -p -t upd; }
pid=$(tm display-message -p -t upd '#{pane_pid}')
editor_pid=$(pgrep -P "$pid" -f "$build/editor" | head -1)
[ -n "$editor_pid" ] || fail "no editor process"

# Sends keys, waits for the status row to show $2, then compares the pane
# with the pane after a full repaint.
check() {
  local keys=$1 status=$2 what=$3 before after
  # shellcheck disable=SC2086
  tm send-keys -t upd $keys
  wait_row 25 "$status"
  sleep 0.2
  before=$(pane)
  kill -WINCH "$editor_pid"
  sleep 0.3
  after=$(pane)
  [ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") | head; fail "$what: the pane differs from a full repaint"; }
}

check "C-Home" '^    1  1  200' "the first page"
check "Down Down Down C-Left C-Left" '^    4  1  198' "two lines deleted"
check "Enter Enter" '^    5  1  200' "two lines opened"
check "PgDn" '^   28  1  200' "page down"
check "Down Down" '^   30  1  200' "scrolled down by one line"
check "$(printf 'Up %.0s' $(seq 23))" '^    7  1  200' "scrolled up by one line"
check "End Left Left Left Enter" '^    8  1  201' "a line split"
exit 0
