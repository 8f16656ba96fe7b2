#!/bin/bash
# Typesets the shipped demo document, and a document holding every byte that
# the input encoding defines, with a stock pdflatex and the shipped
# kamenicky.def; the logs must show no error and no missing character. A
# document with an undefined byte must fail, which shows that the checks
# see a failure when there is one.
set -u
build=$1
src=$2
for tool in pdflatex pdftotext pdffonts; do
  command -v $tool >/dev/null || { echo "$tool not installed"; exit 77; }
done

work=$(mktemp -d "$build/pdflatex.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
# Fonts made on demand and other cache files stay in the scratch directory.
export TEXMFVAR=$work/texmf-var
export TEXINPUTS=$src/data/tex//:
def=$src/data/tex/kamenicky.def
failed=0

fail() { echo "FAIL: $*"; failed=1; }

# Runs pdflatex twice (so that references resolve) on $1 in $work; the
# terminal output of both runs goes to $1.out.
typeset_doc() {
  local name=$1 run
  : >"$work/$name.out"
  for run in 1 2; do
    (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex") \
      >>"$work/$name.out" 2>&1 || return 1
  done
}

# The log of a document that typeset: no error lines, no missing glyphs, no
# undefined references or commands.
check_log() {
  local name=$1 log=$work/$1.log
  [ -s "$work/$name.pdf" ] || fail "$name: no PDF written"
  if grep -n '^! ' "$log"; then fail "$name: errors in the log"; fi
  if grep -n 'Missing character' "$log"; then fail "$name: missing characters"; fi
  if grep -n -i 'undefined' "$log"; then fail "$name: something undefined"; fi
}

# Slovak typesetting with outline fonts: babel's Slovak words, and no
# bitmap (Type 3) font in the PDF, which a national letter such as "ľ" in
# the old OT1 fonts would need.
check_slovak() {
  local name=$1
  pdftotext "$work/$name.pdf" - | grep -q "$2" || fail "$name: no '$2' in the PDF's text"
  if pdffonts "$work/$name.pdf" | grep 'Type 3'; then fail "$name: a bitmap font in the PDF"; fi
}

# 1. The demo document, and a new document from the formula file's
# template with a Slovak sentence on its empty line (line 284 of the
# formula file is its line 4).
cp "$src/data/demo.tex" "$work/demo.tex"
if typeset_doc demo; then
  check_log demo
  pages=$(grep -o 'Output written on demo.pdf ([0-9]* page' "$work/demo.log" | grep -o '[0-9]* page' | grep -o '[0-9]*')
  [ "${pages:-0}" -ge 2 ] || fail "demo: ${pages:-0} pages, want a few"
  check_slovak demo Abstrakt
else
  fail "demo: pdflatex failed"; tail -20 "$work/demo.log"
fi
{ sed -n 281,283p "$src/data/latex.frm"; printf '\\today: \x8c\xa3\xa4ov\x82 k\xa3pky\r\n'; sed -n 285p "$src/data/latex.frm"; } \
  >"$work/template.tex"
if typeset_doc template; then
  check_log template
  check_slovak template 'ľúňové kúpky'
else
  fail "template: pdflatex failed"; tail -20 "$work/template.log"
fi

# 2. Every byte the encoding defines, in text and, for the mathematical
# signs, in a formula too. Bytes 128-175 and 224-255 must all be defined;
# only the pictures of the text screen may stay undefined.
defined=$(sed -n 's/^\\DeclareInputText{\([0-9]*\)}.*/\1/p' "$def")
for b in $(seq 128 175) $(seq 224 243) $(seq 246 255); do
  grep -qx "$b" <<<"$defined" || fail "byte $b has no definition"
done
{
  printf '\\documentclass{article}\n\\usepackage[kamenicky]{inputenc}\n\\begin{document}\n'
  for b in $defined; do
    ch=$(printf "\\$(printf '%03o' "$b")")
    if [ "$b" -ge 224 ]; then
      printf '%s: %s $x%sy$\\par\n' "$b" "$ch" "$ch"
    else
      printf '%s: x%sy\\par\n' "$b" "$ch"
    fi
  done
  printf '\\end{document}\n'
} >"$work/allbytes.tex"
if typeset_doc allbytes; then
  check_log allbytes
  # The encoding's own commands use only fonts that a stock installation
  # has as outlines (the itemize bullet of a document may still need one
  # made on demand; that is the installation's business, not the encoding's).
  if grep -n 'mktexpk' "$work/allbytes.out"; then fail "allbytes: needs a font made on demand"; fi
else
  fail "allbytes: pdflatex failed"; grep -A3 '^! ' "$work/allbytes.log" | head -20
fi

# 3. A byte left undefined (a box-drawing line) is reported as an error.
printf '\\documentclass{article}\n\\usepackage[kamenicky]{inputenc}\n\\begin{document}\n\304\n\\end{document}\n' \
  >"$work/undefined.tex"
if typeset_doc undefined; then
  fail "undefined: a box-drawing byte typeset without an error"
elif ! grep -q '^! Package inputenc Error: Keyboard character used is undefined' "$work/undefined.log"; then
  fail "undefined: not the undefined-character error"; grep '^! ' "$work/undefined.log"
fi

[ $failed -eq 0 ] && echo "pdflatex: all documents typeset"
exit $failed
