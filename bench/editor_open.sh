#!/bin/bash
# Start-up: the time from starting a program in a pseudo-terminal of 80 x 25
# on a 2999-line document to its first full frame (as many bytes as it sends
# before it first waits for a key), for the editor, vim -u NONE and nano,
# beside a program that only writes one screen (cat of the editor's first
# frame). The programs take turns; medians of RUNS runs each.
# Usage: bash bench/editor_open.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
src=$(cd "${2:-.}" && pwd)
PYTHONPATH="$src/bench" python3 - "$build" "$src" "${RUNS:-40}" <<'PY'
import statistics, sys
import pty_programs as pp

build, src, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
work = pp.work_dir(src)

progs = [(name, argv) for name, argv, _ in pp.peers(build, "doc.tex")]
# The size of each first frame, from a run that waits until all is sent.
frame = {}
for name, argv in progs:
    s = pp.Session(argv, work)
    data = s.read_until_quiet(0.5)
    s.close()
    frame[name] = len(data)
    if name == "editor":
        with open(f"{work}/frame", "wb") as f:
            f.write(data)
progs.insert(0, ("one screen (cat)", ["cat", "frame"]))
frame["one screen (cat)"] = frame["editor"]

times = {name: [] for name, _ in progs}
for _ in range(runs):
    for name, argv in progs:
        s = pp.Session(argv, work)
        times[name].append(s.read_bytes(frame[name]))
        s.close()

base = statistics.median(times["one screen (cat)"])
print(f"{'first full frame':<20}{'bytes':>8}{'median ms':>11}{'min ms':>9}{'/ one screen':>14}")
for name, _ in progs:
    med = statistics.median(times[name])
    print(f"{name:<20}{frame[name]:>8}{med * 1000:>11.2f}{min(times[name]) * 1000:>9.2f}{med / base:>14.2f}")
print(f"({runs} runs each, interleaved)")
PY
