#!/bin/bash
# The formula database on a real terminal: a listing entry inserted as a
# begin/end pair, a completion taken with F1, a word added with Alt+F4 and
# offered at once; F9 leaves, and the formula file on disk differs from the
# shipped one in the one line of the new expression.
set -u
build=$(cd "$1" && pwd)
src=$2
[ -x "$build/editor" ] || { echo "no $build/editor"; exit 1; }
session=ed
source "$(dirname "$0")/tmux_session.bash"

start_editor "$src" doc.tex latex.frm
wait_row 25 'doc.tex .* kb1 ins'

tm send-keys -t ed Escape
wait_row 2 '^a \\begin{equation} '
tm send-keys -t ed a
wait_row 25 '^    5 17    7 \$ .* eng ins'
row 23 | grep -q '^\\begin{equation} *$' || fail "no begin line"
row 24 | grep -q '^\\end{equation} *$' || fail "no end line"

tm send-keys -t ed End Enter
tm send-keys -t ed -l '\al'
wait_row 20 ' F1 alpha '
tm send-keys -t ed F1
wait_row 24 '^\\alpha *$'
wait_row 20 '^\\usepackage\[T1\]{fontenc}\\usepackage{lmodern}\\usepackage\[slovak\]{babel} *$'

tm send-keys -t ed -l 'mojslovo'
tm send-keys -t ed M-F4
wait_row 25 '^pridane do databazy '
tm send-keys -t ed M-F4
wait_row 25 '^retazec uz tam je '
tm send-keys -t ed -l ' mojs'
wait_row 23 ' F1 mojslovo'
tm send-keys -t ed F9
wait_exit

diff <(tr -d '\r' <"$src/data/latex.frm") <(tr -d '\r' <"$work/latex.frm") >"$work/diff"
[ "$(cat "$work/diff")" = "1524c1524
< 
---
> mojslovo" ] || fail "formula file: $(cat "$work/diff")"
tr -d '\r' <"$work/doc.tex" | grep -qx '\\alpha mojslovo mojs' || fail "document: $(cat "$work/doc.tex")"
tr -d '\r' <"$work/doc.tex" | grep -qx '\\end{equation}' || fail "no end line in the document"
exit 0
