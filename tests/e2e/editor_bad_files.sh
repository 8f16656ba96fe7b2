#!/bin/bash
# Files in the editor's way, on a real terminal: a FIFO named as the
# document is refused at once with exit code 0; an action file that cannot
# be written stops F9 with the error, and F9 pressed again after the
# message saves the text and ends with the run-time error as exit code.
set -u
build=$1
source_dir=$2
[ -x "$build/editor" ] || exit 77
session=bad
source "$(dirname "$0")/tmux_session.bash"

cp "$source_dir/data/latex.frm" "$work/"
start() {
  tm new-session -d -s bad -x 80 -y 25 -c "$work" "$build/editor $1 latex.frm 2>err; echo \$? >rc; sleep 60"
}
exit_code() {
  for _ in $(seq 50); do
    [ -s "$work/rc" ] && break
    sleep 0.1
  done
  cat "$work/rc" 2>/dev/null
}

# A FIFO as the document: nothing waits for a writer.
mkfifo "$work/pipe.tex"
start pipe.tex
wait_row 13 'subor pipe.tex nie je obycajny subor'
[ "$(exit_code)" = 0 ] || fail "exit code '$(cat "$work/rc")' for a FIFO"
printf '  11   1\r\npipe.tex\r\n\r\n\r\n\r\n' | cmp -s - "$work/corob.tmz" || fail "the action file does not say quit"
tm kill-session -t bad
rm -f "$work/rc" "$work/corob.tmz"

# The action file's name is taken by a directory.
mkdir -p "$work/corob.tmz/x"
printf 'line\r\n' >"$work/doc.tex"
start doc.tex
wait_row 25 'doc.tex'
tm send-keys -t bad 'new '
wait_row 24 '^new line'
tm send-keys -t bad F9
wait_row 11 'chyba 5 pri zapise suboru:'
tm send-keys -t bad x
sleep 0.2
[ ! -s "$work/rc" ] || fail "the editor ended at the first F9"
tm send-keys -t bad F9
[ "$(exit_code)" = 5 ] || fail "exit code '$(cat "$work/rc")' after F9 again"
grep -qx 'Runtime error 5 at action file.' "$work/err" || fail "stderr: '$(cat "$work/err")'"
[ "$(sed -n 1p "$work/doc.tex" | tr -d '\r')" = "new line" ] || fail "the text was not saved"
[ -d "$work/corob.tmz/x" ] || fail "the directory in the action file's place changed"
exit 0
