#!/bin/bash
# pisar's bash completion: its options after "-", the .tex files (and the
# directories towards them) for the document, any file after -f.
set -u
src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"
mkdir kapitoly
touch praca.tex Poznamky.TEX obrazok.png latex.frm
# shellcheck source=/dev/null
source "$src/data/completion/pisar"
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _pisar
  printf '%s\n' "${COMPREPLY[@]}" | sed 's/ $//' | sort | tr '\n' ' '
}
[ "$(complete_words pisar --)" = "-- --goto --help --version " ] || fail "options: '$(complete_words pisar --)'"
[ "$(complete_words pisar '')" = "Poznamky.TEX kapitoly/ praca.tex " ] || fail "documents: '$(complete_words pisar '')'"
[ "$(complete_words pisar -f l)" = "latex.frm " ] || fail "-f: '$(complete_words pisar -f l)'"
[ "$(complete -p pisar)" = "complete -F _pisar pisar" ] || fail "not registered: $(complete -p pisar)"
echo "completion: all passed"
