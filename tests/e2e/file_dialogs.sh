#!/bin/bash
# The driver's loop around the file dialogs on a real terminal: the demo
# document, saved with a block over its section on sequences, is exported
# with F6 (code 5, "texxblok.tex", which pdflatex typesets without error);
# started again, Alt+N and "p" switch to another document, Ctrl+F8 inserts
# the block carried over, F9 saves it; the documents, the name list, cursor
# and action files on disk are checked.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
[ -x "$build/editor" ] || { echo "no $build/editor"; exit 1; }
session=ed
source "$(dirname "$0")/tmux_session.bash"

cp "$src/data/latex.frm" "$work/latex.frm"
# The demo document with a position line: cursor on line 40, block 32-57.
{
  cat "$src/data/demo.tex"
  printf '%%%3d%3d%3d%3d%3d%3d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d\r\n' \
    0 1 12 4 0 0 147 40 32 57 1 1 23 0 0 0 4 0
} >"$work/demo.tex"
# In the code page too, as it declares: the block keeps its bytes there.
printf '%s\r\n' '\documentclass{article}\usepackage[kamenicky]{inputenc}' '\begin{document}' 'Druhy dokument.' \
  '\end{document}' >"$work/b.tex"

start() {
  tm new-session -d -s ed -x 80 -y 25 "cd '$work' && '$build/editor' $1 latex.frm; echo \$? >rc; sleep 60"
}
end_session() {
  wait_exit
  tm kill-session -t ed
}

# F6: the preamble (lines 1-9), the block and the last line; code 5.
start demo.tex
wait_row 25 '^   40  1  147     32   57    18 *demo.tex'
tm send-keys -t ed F6
end_session
[ "$(head -1 "$work/corob.tmz" | tr -d '\r')" = "   5   1" ] || fail "action file: $(head -1 "$work/corob.tmz")"
{ head -9 "$work/demo.tex"; sed -n 32,57p "$work/demo.tex"; sed -n 147p "$work/demo.tex"; } | cmp -s - "$work/texxblok.tex" ||
  fail "texxblok.tex is not lines 1-9, 32-57 and 147: $(head -12 "$work/texxblok.tex")"
pos=$(tail -1 "$work/demo.tex" | tr -d '\r')
[ "${pos:1:3}" = "  5" ] || fail "position line of the saved document: '$pos'"

if command -v pdflatex >/dev/null; then
  (cd "$work" && TEXMFVAR=$work/texmf-var TEXINPUTS=$src/data/tex//: \
    pdflatex -interaction=nonstopmode -halt-on-error texxblok.tex >pdflatex.out 2>&1) ||
    fail "pdflatex failed: $(grep -A3 '^! ' "$work/texxblok.log" | head)"
  grep -q '^! ' "$work/texxblok.log" && fail "errors in texxblok.log"
  [ -s "$work/texxblok.pdf" ] || fail "no texxblok.pdf"
fi

# The driver starts the editor again; Alt+N lists b.tex, demo.tex and
# texxblok.tex, and "p" takes the first as a new name. The block goes with
# the switch: Ctrl+F8 inserts it after line 3 of b.tex.
start demo.tex
wait_row 25 '    32   57 .*demo.tex'
tm send-keys -t ed M-n
wait_row 2 '^b.tex  *│'
wait_row 25 ' esc old name  .* p new name + write to pick file'
tm send-keys -t ed p
wait_row 25 'b.tex'
row 24 | grep -q '^\\end{document}' || fail "b.tex is not shown"
tm send-keys -t ed Up C-F8
wait_row 25 '^   29  1   30 .*b.tex'
tm send-keys -t ed F9
end_session
{
  printf '%s\r\n' '\documentclass{article}\usepackage[kamenicky]{inputenc}' '\begin{document}' 'Druhy dokument.'
  sed -n 32,57p "$work/demo.tex"
  printf '%s\r\n' '\end{document}'
} | cmp -s - <(head -30 "$work/b.tex") || fail "b.tex does not hold the block after its line 3: $(head -6 "$work/b.tex")"

printf 'b.tex\r\nxxxxxxxx.xxx\r\n' >"$work/names"
for _ in $(seq 16); do printf '\r\n'; done >>"$work/names"
cmp -s "$work/names" "$work/meno.tmz" || fail "meno.tmz: $(od -c "$work/meno.tmz" | head)"
printf '  1 19\r\n' | cmp -s - "$work/cursor.tmz" || fail "cursor.tmz: $(od -c "$work/cursor.tmz")"
printf '  11   3\r\nb.tex\r\n' | cmp -s - <(head -2 "$work/corob.tmz") || fail "corob.tmz: $(od -c "$work/corob.tmz" | head)"
[ "$(wc -l <"$work/b.tex")" = 31 ] || fail "b.tex was not saved with its position line"
exit 0
