#!/bin/bash
# The real zalom binary on files in a scratch directory: the folded file,
# the kept original, the screen it leaves and its exit codes.
set -u
build=$(cd "$1" && pwd)
zalom=$build/zalom
[ -x "$zalom" ] || { echo "no $zalom"; exit 77; }

work=$(mktemp -d /tmp/zalom_e2e_XXXXXX)
mounted=
cleanup() {
  cd /
  [ -n "$mounted" ] && umount -l "$work/ro"
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A file written on Linux with a long line, a tab and no final line end.
long=$(printf 'slovo%.0s ' $(seq 1 30))
printf 'kratky riadok\n%s\n\tkoniec' "$long" > doc.tex
cp doc.tex expected_kept
# It keeps its LF line ends and its last line without one; the tab
# becomes blanks up to column 8.
{
  printf 'kratky riadok\n'
  printf '%s\n' "${long:0:78}" "${long:78:78}" "${long:156}"
  printf '        koniec'
} > expected_folded

"$zalom" doc.tex </dev/null >screen.out 2>screen.err
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc after folding"
cmp -s doc.tex expected_folded || fail "folded file differs: $(od -c doc.tex | head -20)"
cmp -s origgggg.tmz expected_kept || fail "origgggg.tmz is not the original"
[ ! -e rrrzalom.tmz ] || fail "the work file was left behind"
grep -q 'povodny subor je v -----> origgggg.tmz' screen.out || fail "final message not shown"
[ ! -s screen.err ] || fail "unexpected standard error: $(cat screen.err)"

# A missing file: the message, exit code 0, the empty work file stays.
"$zalom" missing.tex </dev/null >screen.out 2>screen.err
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc for a missing file"
grep -q 'subor--->missing.tex  nemozem otvorit' screen.out || fail "missing-file message not shown"
[ -e rrrzalom.tmz ] && [ ! -s rrrzalom.tmz ] || fail "no empty work file after a missing file"
cmp -s origgggg.tmz expected_kept || fail "origgggg.tmz changed by a failed run"

# A read-only current directory: the run-time error report and its number
# as the exit code, the input untouched.
mkdir ro
if mount -t tmpfs -o ro,size=1m tmpfs ro 2>/dev/null; then
  mounted=1
  cp expected_kept input.tex
  (cd ro && "$zalom" ../input.tex </dev/null >/dev/null 2>../ro.err)
  rc=$?
  [ $rc -eq 5 ] || fail "exit code $rc in a read-only directory"
  grep -q '^Runtime error 5 at create\.$' ro.err || fail "no run-time error report: $(cat ro.err)"
  cmp -s input.tex expected_kept || fail "input changed by a failed run"
else
  echo "skipped the read-only directory: cannot mount here"
fi

[ $failures -eq 0 ] && echo "zalom e2e: all passed"
exit $((failures > 0))
