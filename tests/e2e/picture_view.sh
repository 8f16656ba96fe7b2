#!/bin/bash
# The typeset page as a picture in a terminal without a graphical display
# that shows pictures: Ctrl+F5 sends the demo's page in the kitty, iTerm2
# or sixel form, as the terminal told pisar, and q goes back to the editor.
set -u
session=picture_view
source "$(dirname "$0")/pisar_session.bash" "$@"
command -v chafa >/dev/null && command -v pdftoppm >/dev/null || { echo "chafa or pdftoppm not installed"; exit 77; }

mkdir -p "$work/demo"
cp "$src/data/demo.tex" "$work/demo/demo.tex"
(cd "$work/demo" && TEXINPUTS="$src/data/tex//:" pdflatex -interaction=nonstopmode demo.tex >/dev/null) ||
  fail "the demo is not typeset"
# The terminal as each one tells itself: by TERM, by TERM_PROGRAM, by its
# answer to the device attributes query (which the pty gives).
declare -A tells=([kitty]=TERM=xterm-kitty [iterm]=TERM_PROGRAM=iTerm.app [sixel]=TERM=xterm-256color)
for protocol in kitty iterm sixel; do
  python3 "$src/tests/e2e/picture_pty.py" "$protocol" "$work/demo" -- \
    "${pisar_env[@]}" "${tells[$protocol]}" "$bin/pisar" demo.tex || fail "$protocol"
done

echo "picture view: all passed"
