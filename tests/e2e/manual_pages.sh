#!/bin/bash
# The manual pages render without a warning, and each program's --help
# and --version answer as the page says (exit 0), an unknown option with
# exit code 2 and nothing drawn.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
command -v groff >/dev/null || { echo "groff not installed"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for page in pisar editor zalom helpview; do
  man=$build/man/$page.1
  warnings=$(groff -ww -z -man "$man" 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  for section in SYNOPSIS OPTIONS FILES 'EXIT STATUS' EXAMPLES; do
    grep -q "^\.SH $section" "$man" || fail "$page.1 has no $section"
  done
  out=$("$build/$page" --version </dev/null) || fail "$page --version ended with $?"
  [ "$out" = "$page $(grep -o '"pisar [0-9.]*"' "$man" | tr -d '"' | cut -d' ' -f2)" ] ||
    fail "$page --version says '$out', its page another version"
  "$build/$page" --help </dev/null | grep -q "^pouzitie: $page" || fail "$page --help"
  "$build/$page" --bogus </dev/null >"$build/out.$$" 2>/dev/null
  rc=$?
  [ "$rc" = 2 ] && [ ! -s "$build/out.$$" ] || fail "$page --bogus: exit $rc, drew '$(cat "$build/out.$$")'"
  rm -f "$build/out.$$"
done
echo "manual pages: all passed"
