#!/bin/bash
# Inverse search: pisar --goto FILE:LINE sends the running session of the
# document to that place at once, in the same file and in another file of
# the document; with no session running it starts one there. The socket
# and its directory are the user's alone. The window's title names the
# document while the session runs.
set -u
session=inverse_search
source "$(dirname "$0")/pisar_session.bash" "$@"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

proj=$work/praca
mkdir -p "$proj/kapitoly"
printf '%s\n' '\documentclass{article}' '\begin{document}' 'Prvy odsek.' '' 'Druhy odsek.' \
  '\input{kapitoly/metoda}' '\end{document}' >"$proj/praca.tex"
printf '%s\n' '\section{Metoda}' 'Postup.' 'Vysledok.' >"$proj/kapitoly/metoda.tex"
goto() { (cd "$work" && "${pisar_env[@]}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$bin/pisar" --goto "$1" </dev/null); }

start_pisar "$proj" praca.tex
wait_line 7 praca.tex
places_sock=$(ls "$XDG_RUNTIME_DIR"/pisar/*.sock)
[ "$(stat -c %a "$places_sock")" = 600 ] && [ "$(stat -c %a "$XDG_RUNTIME_DIR/pisar")" = 700 ] ||
  fail "modes: $(stat -c '%a %n' "$places_sock" "$XDG_RUNTIME_DIR/pisar")"
# The window's title names the document (tmux keeps it as the pane's).
[ "$(tm display -p -t "$session" '#{pane_title}')" = praca.tex ] ||
  fail "pane title '$(tm display -p -t "$session" '#{pane_title}')'"
goto "$proj/praca.tex:5" || fail "--goto into the session's file ended with $?"
wait_line 5 praca.tex
screen | grep -q '^Druhy odsek\.' || fail "line 5 is not shown"
goto "$proj/kapitoly/metoda.tex:3" || fail "--goto into a chapter ended with $?"
wait_line 3 metoda.tex
tm send-keys -t "$session" F9
wait_exit
[ "$(tm display -p -t "$session" '#{pane_title}')" != metoda.tex ] || fail "the title was not given back"
tm kill-session -t "$session"
[ ! -e "$places_sock" ] || fail "the socket outlived its session"

# No session runs: --goto starts one at the place.
rm -f "$work/rc"
tm new-session -d -s "$session" -x 80 -y 25 -c "$work" \
  "$(printf '%q ' "${pisar_env[@]}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$bin/pisar" --goto "$proj/kapitoly/metoda.tex:2"); echo \$? >$work/rc; sleep 60"
wait_line 2 metoda.tex
quit_pisar

echo "inverse search: all passed"
