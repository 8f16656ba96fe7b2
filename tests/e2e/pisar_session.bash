# Helpers of the end-to-end tests of pisar. The driver runs from a copy in
# $bin beside a stand-in "editor" that records its arguments in
# $work/editor.args (one run a line, the arguments between "|") and then
# runs the real editor, or, when $work/next.sh exists, runs that script
# instead (once) to act as an editor key that the test cannot press, or
# $work/always.sh every time.
# The sourcing script sets $session first and passes its arguments (the
# build and the source directory); the tests need the real typesetter and
# the PDF-to-text tool.
build=$(cd "$1" && pwd)
src=$2
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
[ -x "$build/pisar" ] && [ -x "$build/editor" ] || exit 77
for tool in pdflatex pdftotext; do
  command -v $tool >/dev/null || { echo "$tool not installed"; exit 77; }
done

bin=$work/bin
mkdir -p "$bin" "$work/home" "$work/xdg"
# The user's formula file as a first start on a terminal makes it after the
# question of the keyboard, answered 2 (kb1, as shipped); a test of the
# question itself sets fresh_formula_file=1 before sourcing this.
if [ -z "${fresh_formula_file:-}" ]; then
  mkdir -p "$work/xdg/pisar"
  cp "$src/data/latex.frm" "$work/xdg/pisar/latex.frm"
fi
cp "$build/pisar" "$bin/pisar"
mkdir -p "$bin/share" && ln -s "$build/share/pisar" "$bin/share/pisar"
ln -s "$build/helpview" "$bin/helpview"
ln -s "$build/zalom" "$bin/zalom"
cat >"$bin/editor" <<SCRIPT
#!/bin/bash
(IFS='|'; echo "\$*") >>"$work/editor.args"
[ -e "$work/always.sh" ] && exec bash "$work/always.sh"
if [ -e "$work/next.sh" ]; then
  mv "$work/next.sh" "$work/next.sh.done"
  exec bash "$work/next.sh.done"
fi
exec "$build/editor" "\$@"
SCRIPT
chmod +x "$bin/editor"

# The environment of a user on a server: no graphical display, no locale
# (pisar gives its children UTF-8 all the same), a home and a data
# directory of the test's own, the stock pager.
pisar_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u PAGER -u LESS -u VISUAL -u EDITOR -u LANG -u LC_ALL -u LC_CTYPE
  HOME="$work/home" XDG_DATA_HOME="$work/xdg" TEXMFVAR="$work/texmf-var" TERM=screen)

# Starts pisar in directory $1 with the arguments after it; its exit code
# goes to $work/rc. Environment settings may come first as NAME=VALUE
# through $extra_env.
start_pisar() {
  local dir=$1 cmd
  shift
  printf -v cmd '%q ' "${pisar_env[@]}" "${extra_env[@]}" "$bin/pisar" "$@"
  tm new-session -d -s "$session" -x 80 -y 25 -c "$dir" "$cmd; echo \$? >$work/rc; sleep 60"
}

screen() { tm capture-pane -p -t "$session"; }
# Waits up to 20 s (a step may typeset first) until the screen shows the
# pattern: anywhere, or on row $2.
wait_screen() {
  for _ in $(seq 200); do
    if [ -n "${2:-}" ]; then row "$2"; else screen; fi | grep -q -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen does not show '$1'"
}
# The editor's status row: the current line right-aligned in 5 columns.
wait_line() { wait_screen "^ *$1 .*$2" 25; }
# Sends keys that end the editor with a step and waits until the loop has
# started the editor again (the screen may look as it did before).
step() {
  local runs
  runs=$(grep -c . "$work/editor.args")
  tm send-keys -t "$session" "$@"
  for _ in $(seq 200); do
    [ "$(grep -c . "$work/editor.args")" -gt "$runs" ] && return 0
    sleep 0.1
  done
  fail "the editor was not started again after $*"
}
# Ends pisar through F9 and expects exit code 0.
quit_pisar() {
  tm send-keys -t "$session" F9
  wait_exit
  tm kill-session -t "$session"
}
last_args() { tail -1 "$work/editor.args"; }
