#!/bin/bash
# Throughput of zalom on a 100 MB text with long lines, beside cat (the
# limit of reading and writing the bytes) and fold -s -w 79, taking turns,
# medians of RUNS runs each; and zalom's peak memory on that file and on a
# small one (it must stay flat).
# Usage: [ENCODING=utf8] bash bench/zalom.sh BUILD_DIR SOURCE_DIR
# With ENCODING=utf8 the text is UTF-8 (its national letters two bytes
# each) and zalom counts characters.
set -eu
build=$(cd "$1" && pwd)
zalom=$build/zalom
[ -x "$zalom" ] || { echo "no $zalom: build first"; exit 1; }
command -v fold >/dev/null || { echo "fold is missing"; exit 1; }

work=$(mktemp -d /tmp/zalom_bench_XXXXXX)
trap 'cd /; rm -rf "$work"' EXIT
cd "$work"

# About 1 MB of LaTeX-like text: paragraphs as single lines of 200-1500
# characters with national letters (Kamenický bytes), short command lines
# and empty lines; repeated to 100 MB.
LC_ALL=C awk 'BEGIN {
  srand(7)
  n = split("a v na je sa to ze s z do pre ako ale ked tak funkcia hodnota " \
            "rovnica \\\\alpha $x^2$ \\\\cite{knuth} matice derivacia " \
            "\x9fiarka \xa7lohy pr\xa1klad \x87as\xa3 st\xa0lej", w, " ")
  size = 0
  while (size < 1048576) {
    r = rand()
    if (r < 0.15) line = "\\\\section{Kapitola " int(rand() * 100) "}"
    else if (r < 0.25) line = ""
    else {
      len = 200 + int(rand() * 1300); line = ""
      while (length(line) < len) line = line w[1 + int(rand() * n)] " "
    }
    print line
    size += length(line) + 1
  }
}' > chunk.txt
if [ "${ENCODING:-}" = utf8 ]; then
  LC_ALL=C sed 's/\x9f/č/g; s/\xa7/ú/g; s/\xa1/í/g; s/\x87/č/g; s/\xa3/ú/g; s/\xa0/á/g' chunk.txt > chunk.utf8
  mv chunk.utf8 chunk.txt
fi
for _ in $(seq 100); do cat chunk.txt; done > text.txt
rm chunk.txt
cp text.txt original.txt
bytes=$(stat -c %s text.txt)
mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')

# Runs a command once; sets secs and peak (kB of resident memory). The
# data written before (the fresh copy of the input, earlier outputs) goes
# to the disk first, so that no command pays for another's writes.
measure() {
  local start end
  sync
  start=$(date +%s%N)
  /usr/bin/time -f %M -o rss.txt "$@"
  end=$(date +%s%N)
  secs=$(awk -v d=$((end - start)) 'BEGIN { printf "%.3f", d / 1e9 }')
  peak=$(tail -n 1 rss.txt)
}
rate() { awk -v b="$bytes" -v s="$1" 'BEGIN { printf "%.0f", b / 1048576 / s }'; }

cat original.txt > /dev/null  # into the page cache for everyone
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cat_times=() fold_times=() zalom_times=()
for _ in $(seq "${RUNS:-5}"); do
  measure sh -c 'cat original.txt > cat.out'
  cat_times+=("$secs")
  measure sh -c 'LC_ALL=C fold -s -w 79 original.txt > fold.out'
  fold_times+=("$secs")
  rm -f cat.out fold.out
  # Each run folds the same input, with no kept file of an earlier run to
  # erase, as on the first run.
  cp original.txt text.txt
  rm -f origgggg.tmz
  measure sh -c "'$zalom' text.txt > /dev/null"
  zalom_times+=("$secs") zalom_peak=$peak
  cmp -s origgggg.tmz original.txt || { echo "FAIL: origgggg.tmz is not the input"; exit 1; }
done
cat_secs=$(printf '%s\n' "${cat_times[@]}" | median)
fold_secs=$(printf '%s\n' "${fold_times[@]}" | median)
zalom_secs=$(printf '%s\n' "${zalom_times[@]}" | median)
# Folded lines: 79 characters (of a UTF-8 text, not bytes) and their line end.
too_long=$(python3 -c '
import sys
enc = "utf-8" if sys.argv[2] == "utf8" else "latin-1"
print(sum(1 for l in open(sys.argv[1], encoding=enc, newline="") if len(l.rstrip("\r\n")) > 79))' text.txt "${ENCODING:-}")

head -c 1048576 original.txt > small.txt
measure sh -c "'$zalom' small.txt > /dev/null"
small_peak=$peak

printf 'input: %s MB, %s bytes; medians of %s runs\n' "$mb" "$bytes" "${RUNS:-5}"
printf '%-22s %8s %8s\n' program seconds MB/s
printf '%-22s %8s %8s\n' "cat" "$cat_secs" "$(rate "$cat_secs")"
printf '%-22s %8s %8s\n' "fold -s -w 79" "$fold_secs" "$(rate "$fold_secs")"
printf '%-22s %8s %8s\n' "zalom" "$zalom_secs" "$(rate "$zalom_secs")"
awk -v c="$cat_secs" -v f="$fold_secs" -v z="$zalom_secs" 'BEGIN {
  printf "zalom / fold speed: %.2f   zalom / cat speed: %.2f\n", f / z, c / z }'
printf 'zalom peak memory: %s kB on %s MB, %s kB on 1 MB\n' "$zalom_peak" "$mb" "$small_peak"
[ "$too_long" -eq 0 ] || { echo "FAIL: $too_long folded lines longer than 79"; exit 1; }
