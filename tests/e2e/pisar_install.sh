#!/bin/bash
# The installed suite: the files under the prefix, and the installed pisar
# running the loop on its own data (a new document from the template,
# typeset with the installed TeX files, help from the installed help file).
set -u
build=$(cd "$1" && pwd)
src=$2
session=pisar_inst
source "$(dirname "$0")/tmux_session.bash"
[ -x "$build/pisar" ] || exit 77
command -v pdflatex >/dev/null && command -v pdftotext >/dev/null || { echo "pdflatex or pdftotext missing"; exit 77; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in bin/pisar bin/helpview bin/zalom libexec/pisar/editor; do
  [ -x "$prefix/$f" ] || fail "not installed: $f"
done
for f in latex.frm latex.hlp demo.tex tex/kamenicky.def; do
  cmp -s "$prefix/share/pisar/$f" "$src/data/$f" || fail "not installed as shipped: share/pisar/$f"
done
[ ! -e "$prefix/bin/editor" ] || fail "the editor, which only pisar starts, is in bin"
# No installed program takes anything from the trees it was built in.
for f in bin/pisar bin/helpview bin/zalom libexec/pisar/editor; do
  if grep -qaF -e "$src/data" -e "$build/share" "$prefix/$f"; then fail "$f names the source or build tree's data"; fi
done

mkdir "$work/doc" "$work/xdg"
tm new-session -d -s "$session" -x 80 -y 25 -c "$work/doc" \
  "env -u DISPLAY -u WAYLAND_DISPLAY -u PAGER XDG_DATA_HOME=$work/xdg TEXMFVAR=$work/texmf-var $prefix/bin/pisar novy.tex; echo \$? >$work/rc; sleep 60"
# The first start asks which letters the keyboard types: 2, kb1 as shipped.
wait_row 4 '^Volba 1 alebo 2:'
tm send-keys -t "$session" -l 2
tm send-keys -t "$session" Enter
wait_row 25 '^    4 .*novy.tex'
cmp -s "$work/xdg/pisar/latex.frm" "$prefix/share/pisar/latex.frm" || fail "the user's formula file is not the installed one"
tm send-keys -t "$session" C-F1
wait_row 1 '^helpview - prehlad prikazov editora'
sleep 0.2
tm send-keys -t "$session" Escape
wait_row 25 '^    4 .*novy.tex'
tm send-keys -t "$session" "Dobrý deň" F5
for _ in $(seq 200); do
  tm capture-pane -p -t "$session" | grep -q 'Dobrý deň' && break
  sleep 0.1
done
tm capture-pane -p -t "$session" | grep -q 'Dobrý deň' || fail "the typeset text is not shown"
tm send-keys -t "$session" q
wait_row 25 '^    4 .*novy.tex'
tm send-keys -t "$session" F9
wait_exit
echo "pisar install: all passed"
