#!/bin/bash
# A burst of 20,000 typed keys (a paste) into the editor in a pseudo-terminal,
# with the document on a disk file system and on tmpfs (/dev/shm), taking
# turns: the time from the first key until the editor has shown the last
# one (and saved it: the shipped formula file autosaves every 300 keys),
# and whether the whole text was on disk right after. Medians of RUNS runs
# each, and the ratio disk / tmpfs.
# Usage: bash bench/autosave_burst.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
src=$(cd "${2:-.}" && pwd)
disk=$(mktemp -d "${DISK_DIR:-/var/tmp}/autosave_bench_XXXXXX")
[ -d /dev/shm ] || { echo "no /dev/shm: no tmpfs to compare with"; exit 0; }
tmpfs=$(mktemp -d /dev/shm/autosave_bench_XXXXXX)
trap 'rm -rf "$disk" "$tmpfs"' EXIT
for d in "$disk" "$tmpfs"; do cp "$src/data/latex.frm" "$d/"; done
echo "disk: $disk ($(stat -f -c %T "$disk")), tmpfs: $tmpfs ($(stat -f -c %T "$tmpfs"))"
PYTHONPATH="$src/bench" python3 - "$build" "$disk" "$tmpfs" "${RUNS:-5}" <<'PY'
import os, select, statistics, sys, time
import pty_programs as pp

build, disk, tmpfs, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
words = "plati kazde rovnica hodnota funkcia matice derivacia vysledok veta dokaz lema".split()
text = ""
i = 0
while len(text) < 20000 - 7:
    text += words[i % len(words)] + " "
    i += 1
keys = (text[: 20000 - 7] + " koniec").encode()
assert len(keys) == 20000

def burst(where):
    with open(f"{where}/doc.tex", "wb") as f:
        f.write(b"\\section{Skuska}\r\n\r\n")
    s = pp.Session([f"{build}/editor", "doc.tex", "latex.frm"], where)
    s.read_until_quiet(0.5)
    start = time.perf_counter()
    sent = 0
    last_output = start
    # Keys are written while the screen's bytes are read, so that neither
    # side blocks the other; the clock stops at the last bytes shown.
    while True:
        want_write = [s.fd] if sent < len(keys) else []
        r, w, _ = select.select([s.fd], want_write, [], 0.3)
        if not r and not w:
            break
        if r:
            os.read(s.fd, 65536)
            last_output = time.perf_counter()
        if w:
            sent += os.write(s.fd, keys[sent:sent + 1024])
    with open(f"{where}/doc.tex", "rb") as f:
        saved = b"koniec" in f.read()
    s.close()
    return last_output - start, saved

times = {"disk": [], "tmpfs": []}
saved = []
for _ in range(runs):
    for name, where in (("disk", disk), ("tmpfs", tmpfs)):
        t, on_disk = burst(where)
        times[name].append(t)
        saved.append(on_disk)
med = {k: statistics.median(v) for k, v in times.items()}
print(f"20000 keys shown: disk {med['disk'] * 1000:.1f} ms, tmpfs {med['tmpfs'] * 1000:.1f} ms "
      f"(medians of {runs}); whole text on disk after the burst: {sum(saved)} of {len(saved)} runs")
print(f"disk / tmpfs: {med['disk'] / med['tmpfs']:.2f}")
PY
