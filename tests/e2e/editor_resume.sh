#!/bin/bash
# The editor's round trip through the driver's files on a real terminal: a
# new document from the template, a move and a layout switch, F9; the
# document, its position line and the action file on disk; a second start
# resumes on the same place, in the same layout.
set -u
build=$1
source_dir=$2
[ -x "$build/editor" ] || exit 77
session=ed
source "$(dirname "$0")/tmux_session.bash"

start() {
  tm new-session -d -s ed -x 80 -y 25 -c "$work" "$build/editor novy.tex latex.frm; echo \$? >$work/rc; sleep 60"
}
wait_end() {
  wait_exit
  tm kill-session -t ed
}
cursor() { tm display -p -t ed '#{cursor_x} #{cursor_y}'; }

cp "$source_dir/data/latex.frm" "$work/"

# The template: five lines, the cursor on the empty line 4 in the shipped
# home layout kb1.
start
wait_row 25 '^    4  1    5 .*novy.tex .*kb1 ins'
row 22 | grep -q '^\\begin{document} *$' || fail "template line 3 is not on screen row 22"

# Up twice to line 2, End, then F10 switches to the math layout eng.
tm send-keys -t ed Up Up End
wait_row 25 '^    2 71    5'
tm send-keys -t ed F10
wait_row 25 'eng ins'
expected_cursor=$(cursor)
tm send-keys -t ed F9
wait_end

[ -f "$work/novy.tex" ] || fail "the document was not written"
[ ! -e "$work/zzzzzzzz.~~~" ] || fail "a new document got a backup file"
# Five template lines, then the position line, all ended by CR LF.
[ "$(wc -l <"$work/novy.tex")" = 6 ] || fail "the document does not have 6 lines"
[ "$(grep -c $'\r$' "$work/novy.tex")" = 6 ] || fail "not every line ends with CR LF"
sed -n 2p "$work/novy.tex" | grep -q '^\\usepackage\[T1\]{fontenc}' || fail "line 2 changed"
position=$(tail -1 "$work/novy.tex" | tr -d '\r')
[ ${#position} = 79 ] || fail "the position line is ${#position} characters long"
# next_action 11, column 71, row 20, layout 2; 5 lines, line 2, no block.
read -r -a f <<<"${position#%}"
[ "${f[0]} ${f[1]} ${f[2]} ${f[3]}" = "11 71 20 2" ] || fail "position line starts '${position:0:20}'"
[ "${f[6]} ${f[7]} ${f[8]} ${f[9]}" = "5 2 0 -1" ] || fail "position line lines/block: '$position'"

# The action file: the code and origin right-aligned in 4, the name, an
# empty line 3 (the last line has no "&"), the search text and the clip.
printf '  11   1\r\nnovy.tex\r\n\r\n\r\n\r\n' | cmp -s - "$work/corob.tmz" || {
  od -c "$work/corob.tmz"
  fail "the action file is not as expected"
}

# The second start resumes: line 2, column 71, row 20, layout eng.
start
wait_row 25 '^    2 71    5 .*novy.tex .*eng ins'
[ "$(cursor)" = "$expected_cursor" ] || fail "cursor at $(cursor), expected $expected_cursor"
tm send-keys -t ed C-F9
wait_end
exit 0
