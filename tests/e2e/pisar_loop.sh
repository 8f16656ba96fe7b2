#!/bin/bash
# The whole loop of pisar on a real terminal: typesetting and showing the
# text (no graphical display), the desktop's viewers (with one), an error
# that brings the editor back on its line with the log, an error in the
# exported block mapped back to the document, help, the spell check, the
# other editor on the document and on the formula file, folding a refused
# document, a document too long to load, and F9.
set -u
session=pisar
fresh_formula_file=1
source "$(dirname "$0")/pisar_session.bash" "$@"

# 1. F5 on the demo typesets it and shows its text in the pager, from the
# page of the cursor's line (the last) on; q goes back to the editor. The
# first start asks which letters the keyboard types: 2 (kb1) keeps the
# shipped formula file as it is.
mkdir "$work/demo"
cp "$src/data/demo.tex" "$work/demo/"
start_pisar "$work/demo" demo.tex
wait_screen 'klavesnica'
tm send-keys -t pisar -l 2
tm send-keys -t pisar Enter
wait_line 147 demo.tex
[ -f "$work/xdg/pisar/latex.frm" ] || fail "the user's formula file was not made"
cmp -s "$work/xdg/pisar/latex.frm" "$src/data/latex.frm" || fail "the user's formula file is not the shipped one"
tm send-keys -t pisar F5
wait_screen '^--- strana [2-9] ---' 1
tm send-keys -t pisar g
wait_screen 'Postupnosti a nekonečné rady'
screen | grep -q 'Ukážkový dokument' || fail "the PDF's text lacks the author line"
[ -s "$work/demo/demo.pdf" ] || fail "no demo.pdf"
tm send-keys -t pisar q
wait_line 147 demo.tex
[ "$(last_args)" = "demo.tex|$work/xdg/pisar/latex.frm|0|demo.log" ] || fail "editor started with '$(last_args)'"
quit_pisar

# 1b. With a graphical display the desktop's viewer gets the PDF (the
# second viewer for Shift+F6) and the editor comes back at once, without
# waiting for the viewer.
mkdir "$work/gui"
for viewer in xdg-open evince; do
  printf '#!/bin/bash\necho "%s $*" >>"%s"\nsleep 30\n' "$viewer" "$work/viewed" >"$work/gui/$viewer"
  chmod +x "$work/gui/$viewer"
done
: >"$work/demo/texxblok.pdf"
extra_env=(DISPLAY=:99 PATH="$work/gui:$PATH")
start_pisar "$work/demo" demo.tex
wait_line 147 demo.tex
step C-F5
wait_line 147 demo.tex
step S-F6
wait_line 147 demo.tex
for _ in $(seq 50); do [ "$(grep -c . "$work/viewed" 2>/dev/null)" = 2 ] && break; sleep 0.1; done
[ "$(cat "$work/viewed")" = $'xdg-open demo.pdf\nevince texxblok.pdf' ] || fail "viewers started: $(cat "$work/viewed")"
extra_env=()
quit_pisar

# 2. An error on line 5: the editor comes back on line 5 with the log as
# its fourth argument.
mkdir "$work/err"
printf '%s\r\n' '\documentclass{article}' '\begin{document}' 'first' 'second' '\undefinedcommand' 'last' \
  '\end{document}' >"$work/err/err.tex"
start_pisar "$work/err" err.tex
wait_line 7 err.tex
tm send-keys -t pisar Up Up Up Up Up Up
wait_line 1 err.tex
step F5
# TeX's words stand on the status row until the first key.
wait_screen '^riadok 5: Undefined control sequence. \\undefinedcommand' 25
[ "$(last_args)" = "err.tex|$work/xdg/pisar/latex.frm|5|err.log" ] || fail "editor started with '$(last_args)'"
grep -q '^./err.tex:5: Undefined control sequence' "$work/err/err.log" || fail "the log has no error on line 5"
# Ctrl+PgDn shows that log.
tm send-keys -t pisar C-PgDn
wait_screen '^This is pdfTeX'
sleep 0.2
tm send-keys -t pisar Escape
wait_line 5 err.tex
quit_pisar

# 3. F6 on a block with an error: the block export (lines 1-2, block 10-12,
# last line) fails on its line 4, and the editor comes back on document
# line 10 + 4 - 2 - 1 = 11. The block is the one the position line records.
mkdir "$work/blk"
{
  printf '%s\r\n' '\documentclass{article}' '\begin{document}'
  for i in 3 4 5 6 7 8 9; do printf 'line %s\r\n' "$i"; done
  printf '%s\r\n' 'block start' '\blockerror' 'block end' 'line 13' 'line 14' '\end{document}'
  # The position line: the cursor on line 12, block 10-12.
  printf '%%%3d%3d%3d%3d%3d%3d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d\r\n' 11 1 23 2 0 0 15 12 10 12 1 1 23 0 0 0 2 0
} >"$work/blk/blk.tex"
start_pisar "$work/blk" blk.tex
wait_line 12 blk.tex
step F6
wait_screen '^riadok 11: Undefined control sequence. \\blockerror' 25
[ "$(last_args)" = "blk.tex|$work/xdg/pisar/latex.frm|-4|texxblok.log" ] || fail "editor started with '$(last_args)'"
[ "$(grep -c . "$work/blk/texxblok.tex")" = 6 ] || fail "texxblok.tex: $(cat "$work/blk/texxblok.tex")"
quit_pisar
# The search text and the line clip go through the driver untouched: a
# prepared action file (as an editor leaves it) reaches the next run.
printf '   5   1\r\nblk.tex\r\n\r\nhladane\r\nschranka\r\n' >"$work/next-corob"
echo "cp '$work/next-corob' corob.tmz" >"$work/next.sh"
start_pisar "$work/blk" blk.tex
wait_screen '^riadok 11: Undefined control sequence' 25
quit_pisar
[ "$(sed -n '4,5p' "$work/blk/corob.tmz" | tr -d '\r')" = $'hladane\nschranka' ] ||
  fail "action file lines 4-5: $(sed -n '4,5p' "$work/blk/corob.tmz")"

# 4. Ctrl+F1 shows the help menu; Esc goes back to the editor.
start_pisar "$work/demo" demo.tex
wait_line 147 demo.tex
tm send-keys -t pisar C-F1
wait_row 1 '^helpview - prehlad prikazov editora'
sleep 0.2
tm send-keys -t pisar Escape
wait_line 147 demo.tex
quit_pisar

# 5. Ctrl+F4: the spell check stops on the misspelt word; Space accepts it
# and the document comes back unchanged, its position line as the editor
# saved it (code 21).
mkdir "$work/spell"
printf '%s\r\n' '\documentclass{article}' '\usepackage[kamenicky]{inputenc}' '\begin{document}' \
  'Toto je slovo chybaa.' '\end{document}' >"$work/spell/spell.tex"
cp "$work/spell/spell.tex" "$work/spell/before"
start_pisar "$work/spell" spell.tex
wait_line 5 spell.tex
tm send-keys -t pisar C-F4
wait_screen 'chybaa.*File:'
tm send-keys -t pisar Space
wait_line 5 spell.tex
head -5 "$work/spell/spell.tex" | cmp -s - "$work/spell/before" || fail "the spell check changed the document"
tail -1 "$work/spell/spell.tex" | grep -q '^% 21  ' || fail "position line: $(tail -1 "$work/spell/spell.tex")"
quit_pisar

# 6. Shift+F8: the other editor works on a UTF-8 copy. A national letter
# typed there comes back in the code page; a character the code page
# lacks leaves the document as it was and names the kept copy.
cat >"$work/other-editor" <<'SCRIPT'
#!/bin/bash
sed -i -f "$HOME/edit.sed" "$1"
SCRIPT
chmod +x "$work/other-editor"
echo 's/slovo/šťastie/' >"$work/home/edit.sed"
extra_env=(VISUAL="$work/other-editor")
start_pisar "$work/spell" spell.tex
wait_line 5 spell.tex
step S-F8
wait_line 5 spell.tex
sed -n 4p "$work/spell/spell.tex" | recode KEYBCS2..UTF-8 | grep -q '^Toto je šťastie chybaa\.' ||
  fail "line 4 after the other editor: $(sed -n 4p "$work/spell/spell.tex" | od -c | head -3)"
cp "$work/spell/spell.tex" "$work/spell/before"
echo 's/šťastie/€/' >"$work/home/edit.sed"
tm send-keys -t pisar S-F8
wait_screen 'riadok 4 ma znak, ktory v kodovani Kamenickych nie je'
kept=$(screen | sed -n 's/^upravena kopia je v //p')
grep -q '€' "$kept" || fail "the kept copy '$kept' lacks the new character"
tm send-keys -t pisar Enter
wait_line 5 spell.tex
# Only the editor's own save (the position line) may differ.
head -5 "$work/spell/spell.tex" | cmp -s - <(head -5 "$work/spell/before") || fail "the document changed"
rm -rf "$(dirname "$kept")"
# Ctrl+F2: the formula file, in UTF-8, under its own name.
echo 's/^//' >"$work/home/edit.sed"
printf '#!/bin/bash\ncp "$1" "$HOME/seen"; echo "$1" >"$HOME/seen.name"\n' >"$work/other-editor"
step C-F2
wait_line 5 spell.tex
[ "$(basename "$(cat "$work/home/seen.name")")" = latex.frm ] || fail "the other editor got $(cat "$work/home/seen.name")"
iconv -f UTF-8 -t UTF-8 "$work/home/seen" >/dev/null || fail "the formula file's copy is not UTF-8"
[ "$(wc -l <"$work/home/seen")" = "$(wc -l <"$work/xdg/pisar/latex.frm")" ] || fail "the copy has other lines"
! grep -q $'\r' "$work/home/seen" || fail "the copy kept CR LF line ends"
extra_env=()
quit_pisar

# 6b. A UTF-8 document goes to the other editor as it is and stays UTF-8.
mkdir "$work/utf"
printf '%s\n' '\documentclass{article}' '\usepackage[utf8]{inputenc}' '\begin{document}' 'Malé slovo.' \
  '\end{document}' >"$work/utf/utf.tex"
echo 's/slovo/šťastie/' >"$work/home/edit.sed"
printf '#!/bin/bash\nsed -i -f "$HOME/edit.sed" "$1"\n' >"$work/other-editor"
extra_env=(VISUAL="$work/other-editor")
start_pisar "$work/utf" utf.tex
wait_line 5 utf.tex
step S-F8
wait_line 5 utf.tex
[ "$(sed -n 4p "$work/utf/utf.tex")" = 'Malé šťastie.' ] || fail "UTF-8 line 4: $(sed -n 4p "$work/utf/utf.tex" | od -c | head -3)"
extra_env=()
quit_pisar

# 7. A document in the code page (it declares so) with a line of 85
# characters: the editor refuses it, one key folds it with zalom, and the
# editor starts on the folded document. (A today's document opens its long
# lines in place, with no offer.)
mkdir "$work/long"
printf '%s\r\n' '\usepackage[kamenicky]{inputenc}' "$(printf 'word %.0s' $(seq 17))" 'end' >"$work/long/long.tex"
start_pisar "$work/long" long.tex
wait_screen 'riadok c. 2 ma viac nez 79 znakov (zalom)'
wait_screen '^z = zalomit dlhe riadky'
tm send-keys -t pisar z
wait_screen '^stlac klavesu'
screen | grep -A1 'povodny subor je v -----> origgggg.tmz' | tail -1 | grep -q '^stlac klavesu' ||
  fail "'stlac klavesu' is not below zalom's counts"
tm send-keys -t pisar Enter
wait_line 4 long.tex
[ -f "$work/long/origgggg.tmz" ] || fail "zalom kept no original"
quit_pisar
awk 'length($0) > 80 { exit 1 }' "$work/long/long.tex" || fail "the document still has a long line"

# A user of a Slovak or Czech layout: the first start with a data
# directory of its own asks, the answer 1 keeps the keys as the system
# gives them, so z and y stay z and y; pisar -k asks again.
mkdir "$work/keys"
extra_env=(XDG_DATA_HOME="$work/xdg2")
start_pisar "$work/keys" klav.tex
wait_screen 'klavesnica'
tm send-keys -t pisar -l 1
tm send-keys -t pisar Enter
wait_line 4 klav.tex
tm send-keys -t pisar -l 'zy'
wait_screen '^zy'
quit_pisar
grep -q '^zy' "$work/keys/klav.tex" || fail "zy was typed as: $(grep -a 'z\|y' "$work/keys/klav.tex" | head -2)"
grep -a -q '^matem. farba/klavesy/mat.klav.: 4 2 2' "$work/xdg2/pisar/latex.frm" ||
  fail "the settings line: $(sed -n 287p "$work/xdg2/pisar/latex.frm")"
start_pisar "$work/keys" -k klav.tex
wait_screen 'klavesnica'
tm send-keys -t pisar -l 2
tm send-keys -t pisar Enter
wait_screen 'klav.tex' 25
quit_pisar
cmp -s "$work/xdg2/pisar/latex.frm" "$src/data/latex.frm" || fail "pisar -k did not set kb1 again"
extra_env=()

# 8. Without a document the editor takes the last one of its name list, a
# new one here.
mkdir "$work/none"
start_pisar "$work/none"
wait_line 4 xxxxxxxx.xxx
[ "$(last_args)" = "|$work/xdg/pisar/latex.frm" ] || fail "editor started with '$(last_args)'"
quit_pisar
[ -f "$work/none/xxxxxxxx.xxx" ] || fail "the new document was not saved beside the action file"

# 9. Documents the editor refuses and zalom cannot help: too long, not a
# regular file, more characters the code page lacks than it has stand-ins. The editor's message
# stays shown until a key; then the loop ends as a failure, with the
# message on the standard error.
# 3000 lines of a document in the code page (its first line declares it).
{ echo '\usepackage[kamenicky]{inputenc}'; seq 2 3000; } | sed 's/$/\r/' >"$work/long/many.tex"
mkfifo "$work/long/pipe.tex"
# 49 distinct characters the code page lacks: one more than it has stand-ins.
python3 -c 'print("a\n" + "".join(chr(0x2190 + i) for i in range(49)))' >"$work/long/arrows.tex"
for refused in "many.tex|bohuzial subor ma nad 3000" "pipe.tex|subor pipe.tex nie je obycajny subor" \
  "arrows.tex|subor ma 49 roznych znakov mimo kodovej stranky, miesto je pre menej"; do
  doc=${refused%%|*} message=${refused#*|}
  rm -f "$work/rc"
  tm new-session -d -s pisar -x 80 -y 25 -c "$work/long" \
    "$(printf '%q ' "${pisar_env[@]}" "$bin/pisar" "$doc") 2>$work/refused.err; echo \$? >$work/rc; sleep 60"
  wait_screen "${message:0:30}"
  wait_row 18 '^stlac klavesu'
  tm send-keys -t pisar Enter
  for _ in $(seq 50); do [ -s "$work/rc" ] && break; sleep 0.1; done
  [ "$(cat "$work/rc")" = 1 ] || fail "$doc: exit code $(cat "$work/rc") after a refusal"
  grep -qxF "$message" "$work/refused.err" || fail "$doc: standard error says '$(cat "$work/refused.err")'"
  tm kill-session -t pisar
done

echo "pisar loop: all passed"
