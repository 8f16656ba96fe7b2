#!/bin/bash
# The editor in windows of 80 x 24, 80 x 25 and 100 x 40: the first
# screen, paging, a dialog and the log viewer fill the window; the window
# changes in the middle of typing, in a dialog and in the pick list. After
# each step the pane must look as a full repaint of the editor draws it.
set -u
session=window_size
source "$(dirname "$0")/pisar_session.bash" "$@"

proj=$work/okno
mkdir -p "$proj"
for i in $(seq 1 100); do echo "log $i"; done >"$proj/dlhy.log"

editor_pid() { pgrep -x editor | head -1; }
# The pane as it is, and as the editor draws it from nothing (a changed
# window makes it send every cell again).
repaint_matches() {
  local before after
  sleep 0.3
  before=$(screen)
  kill -WINCH "$(editor_pid)"
  sleep 0.3
  after=$(screen)
  [ "$before" = "$after" ] || fail "$1: the pane differs from a full repaint:
$(diff <(echo "$before") <(echo "$after"))"
}
# The status row on the window's last row, with the line.
wait_status() { wait_screen "^ *$2 .*dlhy.tex" "$1"; }

for size in 80x24 80x25 100x40; do
  cols=${size%x*} rows=${size#*x}
  # Each size starts on the document as it was, with no place kept.
  for i in $(seq 1 60); do echo "riadok $i"; done >"$proj/dlhy.tex"
  rm -rf "$XDG_STATE_HOME" "$work/rc"
  tm new-session -d -s "$session" -x "$cols" -y "$rows" -c "$proj" \
    "$(printf '%q ' "${pisar_env[@]}" "$bin/pisar" dlhy.tex); echo \$? >$work/rc; sleep 60"
  wait_status "$rows" 60
  [ "$(row $((rows - 1)) | sed 's/ *$//')" = "riadok 60" ] || fail "$size: the last text row: $(row $((rows - 1)))"
  row 1 | grep -q '^\^F1help' || fail "$size: no key-help line"
  repaint_matches "$size first screen"
  # A page up: the text rows' worth of lines, the first page at the most.
  paged=$((60 - (rows - 2)))
  [ "$paged" -lt $((rows - 2)) ] && paged=$((rows - 2))
  tm send-keys -t "$session" PgUp
  wait_status "$rows" "$paged"
  repaint_matches "$size paging"
  tm send-keys -t "$session" M-g
  wait_screen 'goto line->' "$rows"
  tm send-keys -t "$session" Escape
  wait_status "$rows" "$paged"
  tm send-keys -t "$session" C-PgUp
  wait_screen "^log $((rows - 2)) *\$" $((rows - 1))
  repaint_matches "$size log viewer"
  tm send-keys -t "$session" Escape
  wait_status "$rows" "$paged"
  # The window changes while typing, in a dialog and in the pick list.
  tm send-keys -t "$session" -l abc
  tm resize-window -t "$session" -x 90 -y 30
  wait_status 30 "$paged"
  tm send-keys -t "$session" -l def
  wait_screen 'abcdefriadok' 
  repaint_matches "$size typing, then 90 x 30"
  tm send-keys -t "$session" M-g
  wait_screen 'goto line->' 30
  tm resize-window -t "$session" -x 80 -y 24
  tm send-keys -t "$session" Escape
  wait_status 24 "$paged"
  repaint_matches "$size a dialog, then 80 x 24"
  tm send-keys -t "$session" M-F9  # saved, so that Alt+N asks nothing
  sleep 0.3
  tm send-keys -t "$session" M-n
  wait_screen 'esc old name' 
  tm resize-window -t "$session" -x "$cols" -y "$rows"
  sleep 0.3
  tm send-keys -t "$session" Escape
  wait_status "$rows" "$paged"
  repaint_matches "$size the pick list, then $size"
  tm send-keys -t "$session" F9
  wait_exit
  tm kill-session -t "$session"
done

# A window smaller than 80 x 24: the editor asks for room and comes up by
# itself once there is enough.
for i in $(seq 1 60); do echo "riadok $i"; done >"$proj/dlhy.tex"
rm -rf "$XDG_STATE_HOME" "$work/rc"
tm new-session -d -s "$session" -x 70 -y 20 -c "$proj" \
  "$(printf '%q ' "${pisar_env[@]}" "$bin/pisar" dlhy.tex); echo \$? >$work/rc; sleep 60"
wait_screen 'Zvacsite okno na 80 x 24'
tm resize-window -t "$session" -x 80 -y 24
wait_status 24 60
screen | grep -q Zvacsite && fail "the request stays on the screen"
repaint_matches "grown from 70 x 20"
tm send-keys -t "$session" F9
wait_exit
tm kill-session -t "$session"

echo "window size: all passed"
