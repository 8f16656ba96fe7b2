#!/bin/bash
# The shipped data files are what scripts/make-data makes of their sources,
# and the generator refuses a source that the editor would load wrongly.
set -u
build=$1
src=$2
command -v python3 >/dev/null || { echo "python3 not installed"; exit 77; }
gen=$src/scripts/make-data

work=$(mktemp -d "$build/make_data.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$gen" --check || fail "a shipped file differs from its source"

# The formula file: Kamenický bytes with CR LF, one line per source line.
"$gen" formula "$src/data/src/latex.txt" "$work/latex.frm" || fail "the shipped source is refused"
[ "$(wc -l <"$work/latex.frm")" = "$(wc -l <"$src/data/src/latex.txt")" ] || fail "line count changed"
[ "$(grep -c $'\r$' "$work/latex.frm")" = "$(wc -l <"$work/latex.frm")" ] || fail "not every line ends in CR LF"
# "á" is byte 160 in the code page and two bytes in UTF-8.
grep -q $'\xa0' "$work/latex.frm" || fail "no byte 160 for á"
if LC_ALL=C grep -q $'\xc3\xa1' "$work/latex.frm"; then fail "UTF-8 left in the output"; fi

# Each case changes one line of the shipped source (sed script) and names a
# word of the error the generator must give.
cases=(
  "formula|5s/.*/\\\\begin{thebibliography}{99}/|longer than 25"
  "formula|283s/.*/\\\\begin{document} ≠/|not in the code page"
  "formula|280s/.*/x/|must be empty"
  "formula|286s/.*/y 300/|autosave limit"
  "formula|287s/.*/kratky riadok 4 4 2/|53 to 60"
  "formula|287s/ 4 4 2 / x 4 2 /|colour, layout"
  "formula|289s/.\$//|95 characters"
  "formula|296s/Ž\$//|differ in length"
  "formula|301s/.*/beta/|begins with 'a'"
  "formula|301s/.*/al/|3 to 18"
  "formula|2892s/.*/zzz/|must stay empty"
  "formula|2893s/.*/x  /|a blank and the key text"
  "formula|\$a zeta\\nalpha|alphabetical"
  "document|3s/.*/$(printf 'x%.0s' {1..80})/|at most 79"
  "document|3s/\$/\t/|not in the code page"
)
for c in "${cases[@]}"; do
  IFS='|' read -r kind script want <<<"$c"
  if [ "$kind" = formula ]; then in=$src/data/src/latex.txt; else in=$src/data/src/demo.tex; fi
  sed "$script" "$in" >"$work/case.txt"
  if "$gen" "$kind" "$work/case.txt" "$work/case.out" 2>"$work/err"; then
    fail "accepted: $kind $script"
  elif ! grep -q -- "$want" "$work/err"; then
    fail "$kind $script: want '$want', got: $(cat "$work/err")"
  fi
done

[ $failed -eq 0 ] && echo "make-data: shipped files current, bad sources refused"
exit $failed
