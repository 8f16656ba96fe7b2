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

# The same start on today's documents: a 2999-line text of Slovak words in
# UTF-8 beside the same text in the code page, each against a program that
# only writes its first frame; then a 60,000-line UTF-8 document, whose time
# per line is set against the 2999-line one's.
PYTHONPATH="$src/bench" python3 - "$build" "$src" "${RUNS:-40}" <<'PY'
import os, statistics, sys
import pty_programs as pp

build, src, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
work = pp.work_dir(src)
pp.write_national_documents(work, "doc", 2999)
# The long one in a folder of its own, as a chapter's folder holds small files.
os.mkdir(os.path.join(work, "long"))
pp.write_national_documents(os.path.join(work, "long"), "long", 60000)
editor = os.path.join(build, "editor")
docs = [("code page, 2999", "doc-cp.tex", 2999), ("UTF-8, 2999", "doc-utf8.tex", 2999),
        ("UTF-8, 60000", "long/long-utf8.tex", 60000)]
progs, frame = [], {}
for name, doc, lines in docs:
    s = pp.Session([editor, doc, "latex.frm"], work)
    data = s.read_until_quiet(0.5)
    s.close()
    frame[name] = len(data)
    frame_file = "frame-" + os.path.basename(doc)
    with open(os.path.join(work, frame_file), "wb") as f:
        f.write(data)
    progs.append((name, [editor, doc, "latex.frm"], lines))
    progs.append((f"one screen ({name})", ["cat", frame_file], lines))
    frame[f"one screen ({name})"] = len(data)
times = {name: [] for name, _, _ in progs}
for _ in range(runs):
    for name, argv, _ in progs:
        s = pp.Session(argv, work)
        times[name].append(s.read_bytes(frame[name]))
        s.close()
med = {name: statistics.median(t) for name, t in times.items()}
print(f"{'first full frame':<28}{'bytes':>8}{'median ms':>11}{'min ms':>9}")
for name, _, _ in progs:
    print(f"{name:<28}{frame[name]:>8}{med[name] * 1000:>11.2f}{min(times[name]) * 1000:>9.2f}")
print(f"UTF-8 / code page: {med['UTF-8, 2999'] / med['code page, 2999']:.2f} (at most 1.15)")
print(f"UTF-8 / its one screen: {med['UTF-8, 2999'] / med['one screen (UTF-8, 2999)']:.2f} (at most 1.3)")
per_line = (med["UTF-8, 60000"] / 60000) / (med["UTF-8, 2999"] / 2999)
print(f"time per line, 60000 / 2999 lines: {per_line:.2f} (at most 1.2)")
print(f"({runs} runs each, interleaved)")
# Memory grows with the document, not with the most lines it may have.
for name, doc, _ in docs:
    s = pp.Session([editor, doc, "latex.frm"], work)
    s.read_until_quiet(0.3)
    with open(f"/proc/{s.pid}/status") as f:
        rss = next(line.split()[1] for line in f if line.startswith("VmRSS"))
    s.close()
    print(f"resident memory, {name}: {int(rss) / 1024:.1f} MiB")
PY
