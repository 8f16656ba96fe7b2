#!/bin/bash
# A real terminal that shows sixel pictures (xterm as a VT340, under Xvfb):
# Ctrl+F5 shows the demo's first page, and the window's screenshot looks
# like the page as pdftoppm renders it (and not like the demo's other
# pages); q goes back to the editor.
set -u
session=picture_xterm
source "$(dirname "$0")/pisar_session.bash" "$@"
for tool in Xvfb xterm xdotool xwd chafa pdftoppm; do
  command -v $tool >/dev/null || { echo "$tool not installed"; exit 77; }
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "python3-pil not installed"; exit 77; }

mkdir -p "$work/demo"
cp "$src/data/demo.tex" "$work/demo/demo.tex"
(cd "$work/demo" && TEXINPUTS="$src/data/tex//:" pdflatex -interaction=nonstopmode demo.tex >/dev/null) ||
  fail "the demo is not typeset"
for page in 1 2 3; do pdftoppm -f $page -l $page -r 60 -png -singlefile "$work/demo/demo.pdf" "$work/page$page"; done

export DISPLAY=:$((200 + $$ % 300))
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# pisar sees no display (pisar_env takes DISPLAY away), as over ssh.
cd "$work/demo"
# The keys come by xdotool as sent events, which xterm takes when allowed;
# -e and its command come last.
xterm -geometry 80x24+0+0 -ti vt340 -xrm 'XTerm*allowSendEvents: true' \
  -e sh -c "$(printf '%q ' "${pisar_env[@]}" "$bin/pisar" demo.tex); echo \$? >$work/xrc" &
window=$(xdotool search --sync --class xterm | head -1)
for _ in $(seq 100); do [ -s "$work/editor.args" ] && break; sleep 0.1; done
sleep 1
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
xdotool key --window "$window" ctrl+F5
ok=
for _ in $(seq 40); do
  sleep 0.5
  xwd -root -silent >"$work/shot.xwd"
  if scores=$(/usr/bin/python3 "$src/tests/e2e/page_likeness.py" "$work/shot.xwd" "${geometry%x*}" "${geometry#*x}" \
    "$work/page1.png" "$work/page2.png" "$work/page3.png"); then
    ok=1
    break
  fi
done
[ -n "$ok" ] || fail "the window does not show the first page (likeness to pages 1, 2, 3: $scores)"
echo "likeness to pages 1, 2, 3: $scores"
xdotool key --window "$window" q
sleep 0.5
xdotool key --window "$window" F9
for _ in $(seq 100); do [ -s "$work/xrc" ] && break; sleep 0.1; done
[ "$(cat "$work/xrc" 2>/dev/null)" = 0 ] || fail "pisar ended with '$(cat "$work/xrc" 2>/dev/null)'"

echo "picture in xterm: all passed"
