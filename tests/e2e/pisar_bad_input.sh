#!/bin/bash
# pisar on bad input: a directory that cannot be written, a missing
# pdflatex and latexmk (simulated by the search path), a document name with
# blanks and quotes, an editor that fails, writes no action file, or ends
# at once every time, a second session in one directory.
set -u
session=pisar_bad
source "$(dirname "$0")/pisar_session.bash" "$@"

# Runs pisar without a terminal (standard input at its end) in $1; the
# exit code in $rc, standard error in $work/err.
run_plain() {
  local dir=$1
  shift
  (cd "$dir" && "${pisar_env[@]}" "$bin/pisar" "$@" </dev/null >"$work/out" 2>"$work/err")
  rc=$?
}

# 1. A directory that cannot be written, a directory as the document, a
# directory that does not exist: a message before anything starts.
mkdir "$work/ro"
if mount -t tmpfs -o ro,size=1m tmpfs "$work/ro" 2>/dev/null; then
  run_plain "$work" ro/doc.tex
  umount -l "$work/ro"
  [ "$rc" = 1 ] || fail "exit code $rc for a read-only directory"
  grep -q "^pisar: do adresara $work/ro sa neda zapisovat" "$work/err" || fail "message: $(cat "$work/err")"
  [ ! -s "$work/editor.args" ] || fail "the editor was started in a read-only directory"
else
  echo "skipped the read-only directory: cannot mount here"
fi
run_plain "$work" home
[ "$rc" = 1 ] && grep -q 'je adresar, nie dokument' "$work/err" || fail "a directory as the document: $rc $(cat "$work/err")"
run_plain "$work" missing/doc.tex
[ "$rc" = 1 ] && grep -q "adresar $work/missing" "$work/err" || fail "a missing directory: $rc $(cat "$work/err")"
run_plain "$work" $'new\nline.tex'
[ "$rc" = 1 ] && grep -q 'nazov dokumentu obsahuje riadiaci znak: new?line.tex' "$work/err" ||
  fail "a name with a newline: $rc $(cat "$work/err")"
run_plain "$work" -f "$work/none.frm" doc.tex
[ "$rc" = 1 ] && grep -q "none.frm sa neda citat" "$work/err" || fail "a missing formula file: $rc $(cat "$work/err")"

# 2. No outside programs on the search path: F5, Ctrl+F4 and Ctrl+F5 name
# the package to install, and the loop goes on in the editor.
mkdir "$work/doc"
printf '%s\r\n' '\documentclass{article}' '\begin{document}' '\tableofcontents' '\section{Alfa}' 'text' \
  '\end{document}' >"$work/doc/toc.tex"
extra_env=(PATH=/nonexistent)
start_pisar "$work/doc" toc.tex
wait_line 6 toc.tex
tm send-keys -t "$session" F5
wait_screen 'chyba program pdflatex, nainstaluj balik texlive-latex-base'
tm send-keys -t "$session" Enter
wait_line 6 toc.tex
tm send-keys -t "$session" C-F4
wait_screen 'chyba program hunspell, nainstaluj balik hunspell'
tm send-keys -t "$session" Enter
wait_line 6 toc.tex
tm send-keys -t "$session" C-F5
wait_screen 'subor toc.pdf nie je'
tm send-keys -t "$session" Enter
wait_line 6 toc.tex
: >"$work/doc/toc.pdf"
tm send-keys -t "$session" C-F5
wait_screen 'chyba program pdftotext, nainstaluj balik poppler-utils'
tm send-keys -t "$session" Enter
wait_line 6 toc.tex
rm "$work/doc/toc.pdf"
quit_pisar

# 3. Shift+F5 without latexmk: pdflatex twice, so that the table of
# contents is there; with latexmk, latexmk does the build.
mkdir "$work/tex-only"
ln -s "$(command -v pdflatex)" "$work/tex-only/pdflatex"
for tool in pdftotext less; do ln -s "$(command -v $tool)" "$work/tex-only/$tool"; done
extra_env=(PATH="$work/tex-only")
start_pisar "$work/doc" toc.tex
wait_line 6 toc.tex
tm send-keys -t "$session" S-F5
wait_screen 'Contents'
[ "$(screen | grep -c '^ *1 *Alfa')" = 2 ] || fail "no table of contents after Shift+F5"
[ ! -e "$work/doc/toc.fdb_latexmk" ] || fail "latexmk ran without being on the search path"
tm send-keys -t "$session" q
wait_line 6 toc.tex
quit_pisar
if command -v latexmk >/dev/null; then
  extra_env=()
  rm -f "$work/doc/toc.aux" "$work/doc/toc.toc"
  start_pisar "$work/doc" toc.tex
  wait_line 6 toc.tex
  tm send-keys -t "$session" S-F5
  wait_screen 'Contents'
  [ "$(screen | grep -c '^ *1 *Alfa')" = 2 ] || fail "no table of contents after latexmk"
  [ -e "$work/doc/toc.fdb_latexmk" ] || fail "latexmk did not run"
  tm send-keys -t "$session" q
  wait_line 6 toc.tex
  quit_pisar
fi
extra_env=()

# 4. A name with blanks and quotes: typeset under its own name (through a
# link with a plain name; every file of the run gets the document's name
# and goes back to the link's for the next run), its error line found, the
# link gone afterwards.
name="my \"odd\" 'doc'"
mkdir "$work/odd"
printf '%s\r\n' '\documentclass{article}' '\begin{document}' '\oddcommand' 'text' '\end{document}' \
  >"$work/odd/$name.tex"
start_pisar "$work/odd" "$work/odd/$name.tex"
wait_line 5 "$name.tex"
tm send-keys -t "$session" F5
wait_screen '^riadok 3: Undefined control sequence. \\oddcommand' 25
[ "$(last_args)" = "$name.tex|$work/xdg/pisar/latex.frm|3|$name.log" ] || fail "editor started with '$(last_args)'"
[ -s "$work/odd/$name.pdf" ] && [ -s "$work/odd/$name.log" ] || fail "no PDF or log under the document's name"
ls "$work/odd" | grep -q '^pisar-' && fail "left behind: $(ls "$work/odd")"
[ -s "$work/odd/$name.aux" ] && [ -s "$work/odd/$name.synctex.gz" ] || fail "the run's files lack the document's name: $(ls "$work/odd")"
quit_pisar

# 5. An editor that fails: its message and exit code end the loop.
echo "echo 'Runtime error 101 at save.' >&2; exit 101" >"$work/next.sh"
run_plain "$work/doc" toc.tex
[ "$rc" = 101 ] || fail "exit code $rc after the editor's 101"
grep -q '^Runtime error 101 at save\.$' "$work/err" && grep -q 'editor skoncil s kodom 101' "$work/err" ||
  fail "messages: $(cat "$work/err")"

# 6. An editor that writes no action file ends the loop as a failure.
echo "exit 0" >"$work/next.sh"
run_plain "$work/doc" toc.tex
[ "$rc" = 1 ] && grep -q 'editor skoncil bez suboru corob.tmz' "$work/err" || fail "no action file: $rc $(cat "$work/err")"

# 7. An editor that asks for typesetting at once every time: the loop stops
# instead of spinning.
printf '%s\r\n' '\documentclass{article}' '\begin{document}' '\bad' '\end{document}' >"$work/doc/bad.tex"
: >"$work/editor.args"
echo "printf '   1   1\r\nbad.tex\r\n\r\n\r\n\r\n' >corob.tmz" >"$work/always.sh"
run_plain "$work/doc" bad.tex
rm "$work/always.sh"
[ "$rc" = 1 ] && grep -q 'hned po spusteni' "$work/err" || fail "a spinning loop: $rc $(cat "$work/err")"
[ "$(grep -c . "$work/editor.args")" = 3 ] || fail "the editor was started $(grep -c . "$work/editor.args") times"

# 8. A child that leaves the alternate screen, the terminal in raw mode,
# the cursor hidden, the keys in application mode, mouse reports on and a
# scroll region set: the driver is back on the alternate screen for its
# next step with all of that undone, and the terminal is as it was when
# pisar ends.
rm -f "$work/doc/toc.pdf"
cat >"$work/next.sh" <<'SCRIPT'
stty raw -echo
printf '\033[?1049l\033[?25l\033[?1h\033=\033[?1000h\033[?2004h\033[5;10r'
printf '   2   1\r\ntoc.tex\r\n\r\n\r\n\r\n' >corob.tmz
SCRIPT
tm new-session -d -s "$session" -x 80 -y 25 -c "$work/doc" \
  "$(printf '%q ' "${pisar_env[@]}" "$bin/pisar" toc.tex); stty -a >$work/stty; echo \$? >$work/rc; sleep 60"
wait_screen 'subor toc.pdf nie je'
flags='#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} #{mouse_standard_flag} #{scroll_region_upper} #{scroll_region_lower}'
[ "$(tm display -p -t "$session" "$flags")" = "1 1 0 0 0 0 24" ] ||
  fail "after the child (alternate screen, cursor, keys, keypad, mouse, scroll region): $(tm display -p -t "$session" "$flags")"
tm send-keys -t "$session" Enter
wait_line 6 toc.tex
tm send-keys -t "$session" F9
wait_exit
[ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "still on the alternate screen at the end"
grep -q ' icanon' "$work/stty" && grep -q ' echo ' "$work/stty" || fail "terminal modes not restored: $(cat "$work/stty")"
tm kill-session -t "$session"

# 9. A code the driver does not know: it says so and the editor comes back.
printf "printf '   9   1\\r\\ntoc.tex\\r\\n\\r\\n\\r\\n\\r\\n' >corob.tmz\n" >"$work/next.sh"
start_pisar "$work/doc" toc.tex
wait_screen 'neznamy kod 9 v subore corob.tmz'
tm send-keys -t "$session" Enter
wait_line 6 toc.tex
quit_pisar

# 10. SIGTERM to pisar while the editor runs: both end, the text typed is
# saved beside the document, pisar's scratch directory is gone, and the
# terminal is the shell's again.
mkdir -p "$work/tmp"
scratch_env=(TMPDIR="$work/tmp")
rm -f "$work/rc" "$work/stty"
tm new-session -d -s "$session" -x 80 -y 25 -c "$work/doc" \
  "$(printf '%q ' "${pisar_env[@]}" "${scratch_env[@]}" "$bin/pisar" toc.tex); echo \$? >$work/rc; stty -a >$work/stty; sleep 60"
wait_line 6 toc.tex
tm send-keys -t "$session" 'unsaved'
wait_screen 'unsaved'
pisar_pid=$(pgrep -P "$(tm display -p -t "$session" '#{pane_pid}')" -x pisar)
editor_pid=$(pgrep -P "$pisar_pid" | head -1)
[ -n "$pisar_pid" ] && [ -n "$editor_pid" ] || fail "no pisar ($pisar_pid) or editor ($editor_pid) found"
kill -TERM "$pisar_pid"
# pisar first ends the editor it waits for, which can take a while on a
# busy machine.
for _ in $(seq 200); do [ -s "$work/stty" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = 143 ] || fail "exit code $(cat "$work/rc") after SIGTERM"
for _ in $(seq 50); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor outlived pisar"
[ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "still on the alternate screen after SIGTERM"
grep -q ' icanon' "$work/stty" && grep -q ' echo ' "$work/stty" || fail "terminal modes not restored: $(cat "$work/stty")"
grep -q 'unsaved' "$work/doc/toc.tex.save" || fail "the typed text was not saved beside the document"
screen | grep -q 'neulozeny text je v subore toc.tex.save' || fail "pisar did not tell where the text is"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the scratch place: $(ls -A "$work/tmp")"
rm -f "$work/doc/toc.tex.save"
tm kill-session -t "$session"

# 11. The pane closed while the editor has unsaved text (several hang-ups
# at once): the text is whole in NAME.save, and nothing of pisar is left.
extra_env=("${scratch_env[@]}")
start_pisar "$work/doc" toc.tex
wait_line 6 toc.tex
tm send-keys -t "$session" 'closed pane'
wait_screen 'closed pane'
tm kill-session -t "$session"
for _ in $(seq 100); do [ -s "$work/doc/toc.tex.save" ] && [ -z "$(ls -A "$work/tmp")" ] && break; sleep 0.1; done
grep -q 'closed pane' "$work/doc/toc.tex.save" || fail "the text was not saved when the pane closed"
[ "$(tail -c 2 "$work/doc/toc.tex.save" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the saved text is cut short"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the scratch place: $(ls -A "$work/tmp")"
rm -f "$work/doc/toc.tex.save"

# 12. SIGTERM during Shift+F5 on a document whose TeX run never ends:
# latexmk, the shell it starts and TeX end with pisar.
if command -v latexmk >/dev/null; then
  printf '%s\r\n' '\documentclass{article}' '\begin{document}' '\loop\iftrue\repeat' '\end{document}' \
    >"$work/doc/loop.tex"
  rm -f "$work/rc"
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work/doc" \
    "$(printf '%q ' "${pisar_env[@]}" "${scratch_env[@]}" "$bin/pisar" loop.tex); echo \$? >$work/rc; sleep 60"
  wait_line 4 loop.tex
  tm send-keys -t "$session" S-F5
  pisar_pid=$(pgrep -P "$(tm display -p -t "$session" '#{pane_pid}')" -x pisar)
  # Every process below pisar, children first.
  descendants() { local c; for c in $(pgrep -P "$1"); do echo "$c"; descendants "$c"; done; }
  for _ in $(seq 200); do descendants "$pisar_pid" | xargs -r ps -o comm= -p | grep -q pdflatex && break; sleep 0.1; done
  started=$(descendants "$pisar_pid")
  echo "$started" | xargs -r ps -o comm= -p | grep -q pdflatex || fail "TeX did not start: $(echo "$started" | xargs -r ps -p)"
  kill -TERM "$pisar_pid"
  for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
  [ "$(cat "$work/rc" 2>/dev/null)" = 143 ] || fail "exit code $(cat "$work/rc") after SIGTERM during Shift+F5"
  for pid in $started; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "outlived pisar: $(ps -o pid=,args= -p "$pid")"
  done
  [ -z "$(ls -A "$work/tmp")" ] || fail "left in the scratch place: $(ls -A "$work/tmp")"
  left=$(cd "$work/doc" && ls -A | grep -E '^loop\.synctex\(busy\)$|^(pdf|lua|xe)?latex[0-9]+\.fls$')
  [ -z "$left" ] || fail "the ended run left: $left"
  tm kill-session -t "$session"
fi
extra_env=()

# TeX's output names that are links or FIFOs: F5 says so and runs
# nothing, so that nothing is written through a link and nothing hangs.
mkdir -p "$work/proj"
printf '%s\n' '\documentclass{article}' '\begin{document}' 'Text.' '\end{document}' >"$work/proj/out.tex"
ln -s "$work/elsewhere/out.aux" "$work/proj/out.aux"
rm -f "$work/rc"
start_pisar "$work/proj" out.tex
wait_line 4 out.tex
tm send-keys -t "$session" F5
wait_screen 'subor out.aux je odkaz alebo nie je obycajny subor:'
tm send-keys -t "$session" Enter
wait_line 4 out.tex
rm "$work/proj/out.aux"
mkfifo "$work/proj/out.log"
tm send-keys -t "$session" F5
wait_screen 'subor out.log je odkaz alebo nie je obycajny subor:'
tm send-keys -t "$session" Enter
wait_line 4 out.tex
quit_pisar
[ ! -e "$work/elsewhere" ] || fail "TeX wrote through the link"
[ -p "$work/proj/out.log" ] && [ ! -e "$work/proj/out.pdf" ] || fail "something was typeset"
rm "$work/proj/out.log"

# A root comment that names no TeX document (a script here): F5 says so
# and typesets nothing; the editor stays on the chapter.
mkdir -p "$work/proj" "$work/other"
printf '%s\n' 'echo ahoj' >"$work/other/config.sh"
printf '%s\n' '% !TeX root = ../other/config.sh' 'Text kapitoly.' >"$work/proj/ch.tex"
rm -f "$work/rc"  # the exit code of the run before
start_pisar "$work/proj" ch.tex
wait_line 2 ch.tex
tm send-keys -t "$session" F5
wait_screen 'nie je dokument .tex s \\documentclass: neprekladam'
tm send-keys -t "$session" Enter
wait_line 2 ch.tex
quit_pisar
[ ! -e "$work/other/config.log" ] && [ ! -e "$work/proj/ch.log" ] || fail "something was typeset"
[ "$(cat "$work/other/config.sh")" = 'echo ahoj' ] || fail "config.sh changed"

# A second session in the directory of a running one is refused before it
# starts anything: the two would share the editor's work files.
printf '%s\n' 'Druhy dokument.' >"$work/proj/b.tex"
rm -f "$work/rc"
start_pisar "$work/proj" ch.tex
wait_line 2 ch.tex
run_plain "$work/proj" b.tex
[ "$rc" = 1 ] && grep -q "^pisar: v adresari $work/proj uz pracuje iny pisar" "$work/err" ||
  fail "a second session: $rc $(cat "$work/err")"
quit_pisar

echo "pisar bad input: all passed"
