#!/bin/bash
# Unsaved text survives the end of the editor's terminal: closing the tmux
# session (SIGHUP), SIGTERM and the end of the input each leave the text in
# NAME.save beside the document, the document as it was, and a word on
# standard error saying where the text is.
set -u
build=$1
source_dir=$2
[ -x "$build/editor" ] || exit 77
session=hup
source "$(dirname "$0")/tmux_session.bash"

cp "$source_dir/data/latex.frm" "$work/"
# A document in the code page: its save carries the position line.
first='\usepackage[kamenicky]{inputenc}'
printf '%s\r\nsecond\r\n' "$first" >"$work/doc.tex"

# Waits for the file $1 to appear.
wait_file() {
  for _ in $(seq 50); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "$1 was not written"
}
# The saved text in $1: the first line, then $2 (typed on the last line, where the
# cursor starts), then a position line.
check_saved() {
  [ "$(sed -n 1p "$1" | tr -d '\r')" = "$first" ] || fail "$1 line 1 changed"
  [ "$(sed -n 2p "$1" | tr -d '\r')" = "$2" ] || fail "$1 line 2 is '$(sed -n 2p "$1")'"
  position=$(sed -n 3p "$1" | tr -d '\r')
  [ ${#position} = 79 ] && [ "${position:0:1}" = % ] || fail "$1 has no position line: '$position'"
  printf '%s\r\nsecond\r\n' "$first" | cmp -s - "$work/doc.tex" || fail "the document was changed"
}

# The terminal goes away.
tm new-session -d -s hup -x 80 -y 25 -c "$work" "$build/editor doc.tex latex.frm 2>err1"
wait_row 25 'doc.tex'
tm send-keys -t hup 'hup '
wait_row 24 '^hup second'
tm kill-session -t hup
wait_file "$work/doc.tex.save"
check_saved "$work/doc.tex.save" "hup second"
for _ in $(seq 50); do grep -q . "$work/err1" && break; sleep 0.1; done
grep -q '^neulozeny text je v subore doc.tex.save$' "$work/err1" || fail "stderr: '$(cat "$work/err1")'"

# SIGTERM: the next free name, the terminal given back, exit code 128 + 15.
tm new-session -d -s hup -x 80 -y 25 -c "$work" \
  "sh -c 'echo \$\$ >pid; exec $build/editor doc.tex latex.frm 2>err2'; echo \$? >rc; stty -a >modes; sleep 60"
wait_row 25 'doc.tex'
tm send-keys -t hup 'term '
wait_row 24 '^term second'
kill -TERM "$(cat "$work/pid")"
for _ in $(seq 50); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc")" = 143 ] || fail "exit code '$(cat "$work/rc")' after SIGTERM"
check_saved "$work/doc.tex.save.1" "term second"
grep -q '^neulozeny text je v subore doc.tex.save.1$' "$work/err2" || fail "stderr: '$(cat "$work/err2")'"
for _ in $(seq 50); do [ -s "$work/modes" ] && break; sleep 0.1; done
grep -q ' icanon ' "$work/modes" && grep -q ' echo ' "$work/modes" || fail "the terminal is still raw: $(cat "$work/modes")"
tm kill-session -t hup

# The end of the input.
(cd "$work" && printf 'eof ' | "$build/editor" doc.tex latex.frm >/dev/null 2>err3)
[ $? = 1 ] || fail "exit code after the end of the input"
check_saved "$work/doc.tex.save.2" "eof second"
grep -q '^neulozeny text je v subore doc.tex.save.2$' "$work/err3" || fail "stderr: '$(cat "$work/err3")'"
exit 0
