#!/bin/bash
# Whole theses through pisar: fontspec loaded in a preamble file chooses
# LuaLaTeX; a missing package in a preamble file puts the cursor on the
# line that loads it; a chapter that no document includes is not typeset;
# minted's shell escape is asked once (n, then y after pisar -s, then
# remembered); Shift+F5 makes the list of acronyms of glossaries.
set -u
session=thesis
source "$(dirname "$0")/pisar_session.bash" "$@"
# Waits until the pager shows the PDF's text (its prompt names the text's
# file), not the editor, which shows the source's words too.
wait_view() {
  for _ in $(seq 300); do
    screen | grep -q -- "$1" && screen | grep -q '\.pdf\.txt' && return 0
    sleep 0.1
  done
  fail "the view does not show '$1'"
}
command -v lualatex >/dev/null || { echo "lualatex not installed"; exit 77; }

proj=$work/praca
mkdir -p "$proj/include"
printf '%s\n' '\documentclass{report}' '\input{include/format}' '\begin{document}' 'Text prace.' '\end{document}' \
  >"$proj/praca.tex"
printf '%s\n' '% format prace' '\usepackage{fontspec}' '\setmainfont{Latin Modern Roman}' >"$proj/include/format.tex"
start_pisar "$proj" praca.tex
wait_line 5 praca.tex
tm send-keys -t "$session" F5
wait_view 'Text prace.'
head -1 "$proj/praca.log" | grep -q 'LuaHBTeX\|LuaTeX' || fail "not typeset by LuaLaTeX: $(head -1 "$proj/praca.log")"
tm send-keys -t "$session" q
wait_line 5 praca.tex
quit_pisar

# A missing package in a preamble file: the editor comes back on its line.
printf '%s\n' '\documentclass{article}' '\input{include/zly}' '\begin{document}' 'x' '\end{document}' >"$proj/zly.tex"
printf '%s\n' '% balíky' '\usepackage{amsmath}' '\usepackage{neexistujuci}' >"$proj/include/zly.tex"
start_pisar "$proj" zly.tex
wait_line 5 zly.tex
step F5
wait_screen "preklad zlyhal: LaTeX Error: File \`neexistujuci.sty' not found."
[[ "$(last_args)" == "include/zly.tex|"*"|3|zly.log" ]] || fail "editor started with '$(last_args)'"
quit_pisar

# A chapter that no document includes.
printf '%s\n' '\section{Samotna}' 'Text.' >"$proj/samotna.tex"
start_pisar "$proj" samotna.tex
wait_line 2 samotna.tex
tm send-keys -t "$session" F5
wait_screen 'nenasiel som hlavny dokument pre samotna.tex: neprekladam'
tm send-keys -t "$session" Enter
wait_line 2 samotna.tex
quit_pisar
ls "$proj" | grep -q '^samotna\.\(log\|pdf\)$' && fail "the lone chapter was typeset"

# minted: asked once; n typesets without (and fails), remembered; pisar -s
# asks again, y typesets, and that is remembered too.
if command -v pygmentize >/dev/null; then
  printf '%s\n' '\documentclass{article}' '\usepackage{minted}' '\begin{document}' '\begin{minted}{c}' \
    'int kod = 1;' '\end{minted}' '\end{document}' >"$proj/kod.tex"
  start_pisar "$proj" kod.tex
  wait_line 7 kod.tex
  tm send-keys -t "$session" F5
  wait_screen 'chce spustat programy (balik minted)'
  step n
  wait_screen 'Package minted Error: You must invoke LaTeX with the -shell-escape'
  [ ! -e "$proj/kod.pdf" ] || fail "typeset with shell escape after n"
  step F5
  wait_screen 'Package minted Error: You must invoke LaTeX with the -shell-escape'
  quit_pisar
  start_pisar "$proj" -s kod.tex
  wait_line 3 kod.tex
  tm send-keys -t "$session" F5
  wait_screen 'chce spustat programy (balik minted)'
  tm send-keys -t "$session" y
  wait_view 'int kod = 1;'
  tm send-keys -t "$session" q
  wait_line 3 kod.tex
  rm "$proj/kod.pdf"
  tm send-keys -t "$session" F5
  wait_view 'int kod = 1;'
  tm send-keys -t "$session" q
  wait_line 3 kod.tex
  quit_pisar
else
  echo "skipped minted: pygmentize not installed"
fi

# glossaries: Shift+F5 makes the list of acronyms.
cat >"$proj/skratky.tex" <<'TEX'
\documentclass{article}
\usepackage[acronym]{glossaries}
\makeglossaries
\newacronym{pdf}{PDF}{Portable Document Format}
\begin{document}
Subor \gls{pdf}.
\printglossaries
\end{document}
TEX
start_pisar "$proj" skratky.tex
wait_line 8 skratky.tex
tm send-keys -t "$session" S-F5
wait_view 'Subor Portable Document Format (PDF).'
pdftotext "$proj/skratky.pdf" - | grep -q '^Acronyms' || fail "no list of acronyms: $(pdftotext "$proj/skratky.pdf" -)"
tm send-keys -t "$session" q
wait_line 8 skratky.tex
quit_pisar

echo "thesis: all passed"
