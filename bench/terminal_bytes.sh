#!/bin/bash
# Bytes sent to the terminal for deleting a line, scrolling by one line at
# the bottom row and paging down, by the editor beside vim -u NONE and nano
# on the same 2999-line document in a pseudo-terminal of 80 x 25. Each
# figure is the median over a few repetitions, the programs interleaved.
# Usage: bash bench/terminal_bytes.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
src=$(cd "${2:-.}" && pwd)
PYTHONPATH="$src/bench" python3 - "$build" "$src" "${RUNS:-3}" <<'PY'
import statistics, sys
import pty_programs as pp

build, src, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
work = pp.work_dir(src)

def actions(keys):
    """(action, key, how many times before the measured ones, measured)."""
    return [("delete a line", keys["delete"], 0, 3),
            # 30 lines down: every program has scrolled by then.
            ("scroll one line at the bottom row", keys["down"], 30, 5),
            ("Page Down", keys["pgdn"], 0, 3)]

progs = pp.peers(build, "doc.tex")
figures = {}
for _ in range(runs):
    for name, argv, keys in progs:
        for action, key, before, measured in actions(keys):
            s = pp.Session(argv, work)
            s.read_until_quiet(0.5)
            if keys["start"]:
                s.send(keys["start"])
                s.read_until_quiet()
            for _ in range(before):
                s.send(key)
                s.read_until_quiet()
            for _ in range(measured):
                s.send(key)
                figures.setdefault((name, action), []).append(len(s.read_until_quiet()))
            s.close()

names = [p[0] for p in progs]
print(f"{'bytes (median)':<36}" + "".join(f"{n:>10}" for n in names) +
      "".join(f"{'editor/' + n:>14}" for n in names[1:]))
for action, _, _, _ in actions(progs[0][2]):
    med = [statistics.median(figures[(n, action)]) for n in names]
    print(f"{action:<36}" + "".join(f"{m:>10.0f}" for m in med) +
          "".join(f"{med[0] / m:>14.2f}" for m in med[1:]))
PY
