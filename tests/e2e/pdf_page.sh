#!/bin/bash
# The PDF opens at the page of the cursor's line: a document of three
# pages, its third from a chapter in a subfolder, shown as text in the
# pager (no graphical display). F5 on a line of page 2 shows it from page 2
# on; Ctrl+F5 after the cursor moved to page 1, with nothing saved, from
# page 1; Ctrl+F5 in the chapter from page 3.
set -u
session=pdf_page
source "$(dirname "$0")/pisar_session.bash" "$@"
command -v synctex >/dev/null || { echo "synctex not installed"; exit 77; }

proj=$work/kniha
mkdir -p "$proj/kapitoly"
printf '%s\n' '\documentclass{article}' '\begin{document}' 'Prvá strana.' '\newpage' 'Druhá strana.' '\newpage' \
  '\input{kapitoly/tretia}' '\end{document}' >"$proj/kniha.tex"
printf '%s\n' 'Tretia strana, riadok jedna.' 'Tretia strana, riadok dva.' >"$proj/kapitoly/tretia.tex"

start_pisar "$proj" kniha.tex
wait_line 8 kniha.tex
tm send-keys -t "$session" Up Up Up
wait_line 5 kniha.tex
tm send-keys -t "$session" F5
wait_screen '^--- strana 2 ---' 1
tm send-keys -t "$session" q
wait_line 5 kniha.tex
tm send-keys -t "$session" Up Up
wait_line 3 kniha.tex
tm send-keys -t "$session" C-F5
# The pager's prompt names its file; the editor's screen shows the line too.
wait_screen 'kniha.pdf.txt'
screen | grep -q -- '^Prvá strana' && screen | grep -q -- '^--- strana 2 ---' || fail "the text view does not start at page 1"
tm send-keys -t "$session" q
wait_line 5 kniha.tex
quit_pisar

start_pisar "$proj/kapitoly" tretia.tex
wait_line 2 tretia.tex
tm send-keys -t "$session" C-F5
wait_screen '^--- strana 3 ---' 1
tm send-keys -t "$session" q
wait_line 2 tretia.tex
quit_pisar
echo "PDF at the cursor's page: page 2 after F5, page 1 after a move, page 3 from the chapter"
