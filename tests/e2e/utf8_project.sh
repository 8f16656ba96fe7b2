#!/bin/bash
# A Slovak thesis kept in git, as its author has it: UTF-8 with typographic
# quotes and dashes the code page lacks, LF line ends, a chapter in a
# subfolder. pisar opens it, one line is edited, F9 saves: git shows that
# line changed and nothing else. F5 then typesets it with babel's Slovak,
# and a document that needs another engine gets it.
set -u
session=utf8_project
source "$(dirname "$0")/pisar_session.bash" "$@"
command -v git >/dev/null || { echo "git not installed"; exit 77; }

proj=$work/praca
mkdir -p "$proj/kapitoly"
cat >"$proj/praca.tex" <<'TEX'
\documentclass[12pt]{report}
\usepackage[T1]{fontenc}
\usepackage{lmodern}
\usepackage[slovak]{babel}
\begin{document}
\chapter{Úvod}
Táto práca opisuje „úlohu“ – jej riešenie… a ‚výsledky‘.
\input{kapitoly/metoda}
\end{document}
TEX
cat >"$proj/kapitoly/metoda.tex" <<'TEX'
\chapter{Metóda}
Postup je jednoduchý — krok za krokom.
TEX
git -C "$proj" init -q
git -C "$proj" -c user.email=t@t -c user.name=t add . && git -C "$proj" -c user.email=t@t -c user.name=t commit -qm start

start_pisar "$proj" praca.tex
wait_line 9 praca.tex
screen | grep -q 'Táto práca opisuje „úlohu“ – jej riešenie… a ‚výsledky‘.' || fail "the quotes are not shown as themselves"
# Line 7 gets a word at its end.
tm send-keys -t "$session" Up Up End
tm send-keys -t "$session" -l ' Dobre.'
wait_screen 'výsledky‘. Dobre.'
tm send-keys -t "$session" F9
wait_exit
tm kill-session -t "$session"
changed=$(git -C "$proj" diff --numstat | tr '\t' ' ')
[ "$changed" = "1 1 praca.tex" ] || fail "git diff --numstat: '$changed'"
git -C "$proj" diff -U0 | grep '^+[^+]' | grep -qxF '+Táto práca opisuje „úlohu“ – jej riešenie… a ‚výsledky‘. Dobre.' ||
  fail "the changed line: $(git -C "$proj" diff)"
[ -z "$(git -C "$proj" status --porcelain --untracked-files=no -- kapitoly)" ] || fail "the chapter changed"

# F5 typesets the document with its Slovak hyphenation and words.
start_pisar "$proj" praca.tex
wait_line 7 praca.tex
tm send-keys -t "$session" F5
wait_screen 'Kapitola 1'
[ -s "$proj/praca.pdf" ] || fail "no praca.pdf"
[ -s "$proj/praca.synctex.gz" ] || fail "no SyncTeX data"
pdftotext "$proj/praca.pdf" - | grep -q '„úlohu“ – jej riešenie' || fail "the quotes are not in the PDF"
tm send-keys -t "$session" q
wait_line 7 praca.tex
quit_pisar

# F5 in the chapter typesets the thesis it belongs to, and shows its PDF.
rm -f "$proj/praca.pdf"
start_pisar "$proj/kapitoly" metoda.tex
wait_line 2 metoda.tex
tm send-keys -t "$session" F5
wait_screen 'Kapitola 2'
[ -s "$proj/praca.pdf" ] && [ ! -e "$proj/kapitoly/metoda.pdf" ] || fail "the chapter was typeset, not its thesis"
tm send-keys -t "$session" q
wait_line 2 metoda.tex
quit_pisar
git -C "$proj" diff --quiet -- kapitoly || fail "the chapter changed: $(git -C "$proj" diff -- kapitoly)"

# Errors planted in the chapter and in the thesis, F5 in the thesis: the
# editor comes back on the chapter, at the first error's line; Alt+F5 steps
# to the second (in the chapter), the third (in the thesis: the editor
# switches to it) and wraps to the first.
printf '%s\n' '\chapter{Metóda}' '\chybnyprikaz' 'Postup je jednoduchý — krok za krokom.' '\dalsiachyba' \
  >"$proj/kapitoly/metoda.tex"
sed -i 's/^\\input{kapitoly\/metoda}$/&\n\\tretiachyba/' "$proj/praca.tex"
start_pisar "$proj" praca.tex
wait_line 7 praca.tex
step F5
# TeX's words on the status row until the first key, then the row's fields.
wait_screen '^riadok 2: Undefined control sequence. \\chybnyprikaz' 25
[ "$(last_args)" = "kapitoly/metoda.tex|$work/xdg/pisar/latex.frm|2|praca.log" ] || fail "editor started with '$(last_args)'"
tm send-keys -t "$session" M-F5
wait_screen '^2/3 riadok 4: Undefined control sequence. \\dalsiachyba' 25
tm send-keys -t "$session" M-F5
wait_screen '^3/3 riadok 9: Undefined control sequence. \\tretiachyba' 25
tm send-keys -t "$session" End
wait_line 9 praca.tex
tm send-keys -t "$session" M-F5
wait_screen '^1/3 riadok 2: Undefined control sequence. \\chybnyprikaz' 25
tm send-keys -t "$session" End
wait_line 2 kapitoly/metoda.tex
quit_pisar
git -C "$proj" checkout -q -- kapitoly/metoda.tex praca.tex

# F6 in the chapter: the marked paragraph goes out in the thesis's
# preamble; an error in it brings the editor back on the chapter's line.
printf '%s\n' '\chapter{Metóda}' '' 'Úvodná veta.' '' 'Postup je \chybny{} jednoduchý.' 'Druhý riadok odseku.' \
  >"$proj/kapitoly/metoda.tex"
start_pisar "$proj/kapitoly" metoda.tex
wait_line 2 metoda.tex
tm send-keys -t "$session" Down Down Down End M-b Down M-b
wait_line 6 metoda.tex
step F6
wait_screen '^riadok 5: Undefined control sequence. Postup je \\chybny' 25
grep -q 'usepackage\[slovak\]{babel}' "$proj/kapitoly/texxblok.tex" || fail "the block is not in the thesis's preamble"
tm send-keys -t "$session" End
wait_line 5 metoda.tex
quit_pisar
git -C "$proj" checkout -q -- kapitoly/metoda.tex

# A document that loads fontspec is typeset by LuaLaTeX; one that names
# XeLaTeX in its magic comment by XeLaTeX.
for engine in LuaHBTeX XeTeX; do
  {
    [ $engine = XeTeX ] && echo '% !TeX program = xelatex'
    printf '%s\n' '\documentclass{article}' '\usepackage{fontspec}' '\begin{document}' 'Písmo „Latin Modern“.' '\end{document}'
  } >"$proj/pismo.tex"
  rm -f "$proj/pismo.log"
  start_pisar "$proj" pismo.tex
  wait_line 5 pismo.tex
  tm send-keys -t "$session" F5
  # The pager shows the PDF's text once the run has written it.
  for _ in $(seq 200); do grep -q '^Output written' "$proj/pismo.log" 2>/dev/null && break; sleep 0.1; done
  # The pager has taken the screen: its prompt names the PDF's text.
  wait_screen 'pismo\.pdf\.txt'
  head -1 "$proj/pismo.log" | grep -q "^This is $engine" || fail "typeset by: $(head -1 "$proj/pismo.log")"
  tm send-keys -t "$session" q
  wait_line 5 pismo.tex
  quit_pisar
done
# A class that is not installed: pisar names the Debian package.
if [ -z "$(kpsewhich IEEEtran.cls)" ]; then
  printf '%s\n' '\documentclass{IEEEtran}' '\begin{document}' 'x' '\end{document}' >"$proj/clanok.tex"
  start_pisar "$proj" clanok.tex
  wait_line 4 clanok.tex
  tm send-keys -t "$session" F5
  wait_screen 'chyba subor IEEEtran.cls pre LaTeX, nainstaluj balik texlive-publishers'
  tm send-keys -t "$session" Enter
  wait_screen "LaTeX Error: File .IEEEtran.cls' not found" 25
  quit_pisar
fi
# Today's long lines: a chapter written one paragraph a line, with a
# comment, a tab and \verb, opened in place. F9 leaves its bytes (and the
# suite's own files stay out of git status); one edit is one line in git
# diff; typing across the end of a row and back leaves the line whole; an
# error planted in a long line brings F5 back on the row that holds it.
mkdir -p "$proj/dlha/kapitoly"
printf '%s\n' '\documentclass{article}' '\usepackage[T1]{fontenc}' '\usepackage{lmodern}' '\usepackage[slovak]{babel}' \
  '\begin{document}' '\input{kapitoly/text}' '\end{document}' >"$proj/dlha/dlha.tex"
para() { for i in $(seq "$1"); do printf 'Slovo%d má ďalší význam, ' "$i"; done; }
{
  echo '\section{Dlhé riadky}'
  echo "$(para 12)koniec odseku."
  printf '\t%% %s\n' "$(para 6)poznámka."
  echo "Príkaz \verb|a: b| a $(para 8)posledný."
} >"$proj/dlha/kapitoly/text.tex"
git -C "$proj" -c user.email=t@t -c user.name=t add dlha && git -C "$proj" -c user.email=t@t -c user.name=t commit -qm dlha
start_pisar "$proj/dlha/kapitoly" text.tex
wait_line 4 text.tex
screen | grep -q '→$' || fail "no row shows the mark of a run"
quit_pisar
git -C "$proj" diff --quiet -- dlha || fail "F9 changed the chapter: $(git -C "$proj" diff -- dlha | head)"
[ -z "$(git -C "$proj" status --porcelain -- dlha)" ] || fail "git status: $(git -C "$proj" status --porcelain -- dlha)"

start_pisar "$proj/dlha/kapitoly" text.tex
wait_line 4 text.tex
tm send-keys -t "$session" M-g
tm send-keys -t "$session" -l 2
tm send-keys -t "$session" Enter End
tm send-keys -t "$session" -l ' vlozene navyse'
for _ in $(seq 15); do tm send-keys -t "$session" BSpace; done
wait_line 2 text.tex
quit_pisar
git -C "$proj" diff --quiet -- dlha || fail "typing across a row and back changed the line: $(git -C "$proj" diff -- dlha | head)"

start_pisar "$proj/dlha/kapitoly" text.tex
wait_screen 'text.tex' 25  # where the last run left the cursor
tm send-keys -t "$session" M-g
tm send-keys -t "$session" -l 4
tm send-keys -t "$session" Enter End
tm send-keys -t "$session" -l ' Koniec'
quit_pisar
changed=$(git -C "$proj" diff --numstat -- dlha | tr '\t' ' ')
[ "$changed" = "1 1 dlha/kapitoly/text.tex" ] || fail "git diff --numstat: '$changed'"
git -C "$proj" checkout -q -- dlha

sed -i '2s/Slovo7 /Slovo7 \\chyba /' "$proj/dlha/kapitoly/text.tex"
start_pisar "$proj/dlha/kapitoly" text.tex
wait_screen 'text.tex' 25  # where the last run left the cursor
step F5
wait_screen '^riadok 2: Undefined control sequence.' 25
[ "$(last_args)" = "../kapitoly/text.tex|$work/xdg/pisar/latex.frm|2|../dlha.log" ] || fail "editor started with '$(last_args)'"
y=$(tm display-message -p -t "$session" '#{cursor_y}')
row $((y + 1)) | grep -qF '\chyba' || fail "the cursor's row does not hold the error: $(row $((y + 1)))"
tm send-keys -t "$session" End
wait_line 2 text.tex
quit_pisar
git -C "$proj" checkout -q -- dlha

# The README's magic comment typed into a new document (kb1, as shipped):
# it stays as typed, and F5 runs the engine it names.
rm -f "$proj/novy.log"
start_pisar "$proj" novy.tex
wait_line 4 novy.tex
tm send-keys -t "$session" -l '% !TeX program = xelatex'
tm send-keys -t "$session" Enter
tm send-keys -t "$session" -l 'Ahoj'
wait_screen '^Ahoj'
screen | grep -q '^% !TeX program = xelatex *$' || fail "the magic comment is not as typed"
tm send-keys -t "$session" F5
for _ in $(seq 300); do grep -q '^Output written' "$proj/novy.log" 2>/dev/null && break; sleep 0.1; done
head -1 "$proj/novy.log" | grep -q '^This is XeTeX' || fail "typeset by: $(head -1 "$proj/novy.log")"
for _ in $(seq 100); do row 25 | grep -q 'novy.tex' && break; tm send-keys -t "$session" q; sleep 0.2; done
wait_screen 'novy.tex' 25
quit_pisar
grep -a -q '^% !TeX program = xelatex'$'\r''\?$' "$proj/novy.tex" || fail "novy.tex: $(head -5 "$proj/novy.tex")"

# A paragraph pasted through the terminal's paste mode goes in as pasted:
# no kb1 (z stays z), no ties, no blank after the colon, its line ends.
printf '%s\n' '\documentclass{article}' '\begin{document}' '' '\end{document}' >"$proj/vlozene.tex"
start_pisar "$proj" vlozene.tex
wait_line 4 vlozene.tex
tm send-keys -t "$session" M-g
tm send-keys -t "$session" -l 3
tm send-keys -t "$session" Enter
tm set-buffer -b odsek "$(printf '{zatvorka} 1. mája v lese\nDruhy riadok: a! b? z y')"
tm paste-buffer -p -b odsek -t "$session"
wait_screen '^Druhy riadok: a! b? z y'
quit_pisar
printf '%s\n' '\documentclass{article}' '\begin{document}' '{zatvorka} 1. mája v lese' 'Druhy riadok: a! b? z y' \
  '\end{document}' | cmp -s - "$proj/vlozene.tex" || fail "the paste: $(cat "$proj/vlozene.tex")"

echo "UTF-8 project: one line changed, typeset in Slovak, engines chosen, a missing class named, long lines in place, a magic comment typed, a paste"
