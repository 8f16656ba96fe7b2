#!/bin/bash
# A thesis with its bibliography in biblatex and biber: Shift+F5 (latexmk)
# runs biber and typesets again, so the PDF lists the cited work and the
# citation is resolved; F5 alone leaves it undefined, which Alt+F5 shows.
set -u
session=bibliography
source "$(dirname "$0")/pisar_session.bash" "$@"
for tool in latexmk biber; do
  command -v $tool >/dev/null || { echo "$tool not installed"; exit 77; }
done

proj=$work/praca
mkdir -p "$proj"
cat >"$proj/zdroje.bib" <<'BIB'
@book{novak2020,
  author = {Novák, Ján},
  title = {Základy numerickej matematiky},
  publisher = {Veda},
  year = {2020}
}
BIB
cat >"$proj/praca.tex" <<'TEX'
\documentclass{article}
\usepackage[T1]{fontenc}
\usepackage{lmodern}
\usepackage[slovak]{babel}
\usepackage{csquotes}
\usepackage[backend=biber]{biblatex}
\addbibresource{zdroje.bib}
\begin{document}
Metódu opisuje \cite{novak2020}.
\printbibliography
\end{document}
TEX

# F5: one run of the engine, the citation stays undefined.
start_pisar "$proj" praca.tex
wait_line 11 praca.tex
tm send-keys -t "$session" F5
# The pager's prompt names its file (the editor's screen shows the text too).
wait_screen 'praca.pdf.txt'
screen | grep -q 'Metódu opisuje' || fail "the PDF's text is not shown"
tm send-keys -t "$session" q
wait_line 11 praca.tex
tm send-keys -t "$session" M-F5
wait_screen "^1/1 riadok 9: Citation 'novak2020' on page 1 undefined" 25
tm send-keys -t "$session" End
wait_line 9 praca.tex

# Shift+F5: latexmk runs biber, the work is listed and the citation found.
tm send-keys -t "$session" S-F5
wait_screen 'Základy numerickej matematiky'
[ -s "$proj/praca.bbl" ] || fail "biber wrote no praca.bbl"
if grep -q "Citation 'novak2020'.*undefined" "$proj/praca.log"; then fail "the citation is still undefined"; fi
tm send-keys -t "$session" q
wait_line 9 praca.tex
tm send-keys -t "$session" M-F5
wait_screen '^protokol prekladu nehlasi chyby ani varovania' 25
quit_pisar
echo "bibliography: biber with Shift+F5, the undefined citation of F5 shown by Alt+F5"
