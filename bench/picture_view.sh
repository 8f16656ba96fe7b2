#!/bin/bash
# The page as a picture: the time from the PDF to the bytes for the
# terminal (pdftoppm at the window's size, chafa in each protocol) for the
# demo's first page, beside the text view's pdftotext of the same page as
# the baseline, taking turns, medians of RUNS runs each. The page must be
# on the screen in well under a second.
# Usage: bash bench/picture_view.sh BUILD_DIR SOURCE_DIR
set -eu
src=$(cd "$2" && pwd)
for tool in pdftoppm pdftotext chafa pdflatex; do
  command -v $tool >/dev/null || { echo "$tool is missing"; exit 1; }
done
work=$(mktemp -d /tmp/picture_bench_XXXXXX)
trap 'cd /; rm -rf "$work"' EXIT
cd "$work"
cp "$src/data/demo.tex" .
TEXINPUTS="$src/data/tex//:" pdflatex -interaction=nonstopmode demo.tex >/dev/null
runs=${RUNS:-15}

ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(((t1 - t0) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# An 80 x 24 window of 10 x 20 pixel cells, the picture on 23 rows.
picture() {
  pdftoppm -f 1 -l 1 -r 39 -x 0 -y 0 -W 800 -H 460 -png -singlefile demo.pdf page && chafa -f "$1" -s 80x23 --animate=off page.png
}
text() { pdftotext -f 1 -l 1 -layout -enc UTF-8 demo.pdf -; }

declare -A times
for _ in $(seq "$runs"); do
  times[text]+="$(ms text) "
  for f in sixels kitty iterm; do times[$f]+="$(ms picture $f) "; done
done
base=$(echo "${times[text]}" | tr ' ' '\n' | grep . | median)
printf '%-8s %6s ms\n' pdftotext "$base"
for f in sixels kitty iterm; do
  m=$(echo "${times[$f]}" | tr ' ' '\n' | grep . | median)
  printf '%-8s %6s ms  (%s x the text view)\n' "$f" "$m" "$(awk -v a="$m" -v b="$base" 'BEGIN { printf "%.1f", b ? a / b : 0 }')"
done
