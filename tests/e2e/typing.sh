#!/bin/bash
# Typing on a real terminal: a new document from the template, a Slovak
# sentence typed in the kb1 layout (digit-row letters, national letters
# sent as UTF-8, an automatic tie) and a formula, saved with F9; the file's
# bytes are compared.
set -u
build=$(cd "$1" && pwd)
src=$2
[ -x "$build/editor" ] || { echo "no $build/editor"; exit 1; }
session=ed
source "$(dirname "$0")/tmux_session.bash"

start_editor "$src" doc.tex latex.frm
wait_row 25 'doc.tex .* kb1 ins'

# In kb1 the key 7 types ý and 3 types š; the national letters ň and š also
# arrive as UTF-8. After "v" the blank becomes a tie. In the formula the
# digit-row keys after ^ and _ give digits.
tm send-keys -t ed -l 'Dnes je pekn7 deň a v meste je ru3no. '
tm send-keys -t ed -l '$a^2 + b_3 = c$'
wait_row 23 'a v~meste je rušno\. \$a^2 + b_3 = c\$'
tm send-keys -t ed F9
wait_exit

# The document's five lines byte for byte, ý ň š in the code page, each
# ended by CR LF; then the position line: "%", 79 characters, the cursor in
# column 54 of line 4.
printf '%s\r\n' '\documentclass[a4paper,12pt]{article}\usepackage[kamenicky]{inputenc}' \
  '\usepackage[T1]{fontenc}\usepackage{lmodern}\usepackage[slovak]{babel}' \
  '\begin{document}' $'Dnes je pekn\x98 de\xa4 a v~meste je ru\xa8no. $a^2 + b_3 = c$' '\end{document}' \
  >"$work/expected"
head -c "$(stat -c %s "$work/expected")" "$work/doc.tex" | cmp - "$work/expected" ||
  fail "document: $(xxd "$work/doc.tex" | head -20)"
pos=$(tail -c +"$(($(stat -c %s "$work/expected") + 1))" "$work/doc.tex" | tr -d '\r\n')
[ "$(stat -c %s "$work/doc.tex")" = $(($(stat -c %s "$work/expected") + 81)) ] || fail "file size"
[ "$(tail -c 2 "$work/doc.tex" | xxd -p)" = 0d0a ] || fail "no CR LF after the position line"
[ "${#pos}" = 79 ] && [ "${pos:0:1}" = % ] || fail "position line '$pos'"
[ "${pos:4:3}" = " 54" ] || fail "cursor column in '$pos'"
[ "${pos:24:5}" = "    4" ] || fail "cursor line in '$pos'"
exit 0
