#!/bin/bash
# Bytes sent to the terminal for deleting and opening a line, scrolling by
# one line at the bottom row and paging down, by the editor beside vim -u NONE and nano
# on the same document in a pseudo-terminal of 80 x 25 (2900 lines: the
# editor warns when a 2999-line document grows past 2999 lines). Each
# figure is the median over a few repetitions, the programs interleaved.
# Usage: bash bench/terminal_bytes.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
src=$(cd "${2:-.}" && pwd)
PYTHONPATH="$src/bench" python3 - "$build" "$src" "${RUNS:-3}" <<'PY'
import statistics, sys, time
import pty_programs as pp

build, src, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
work = pp.work_dir(src, lines=2900)

def actions(keys):
    """(action, key, the keys before the measured ones, how many measured,
    the key that ends the action, not counted)."""
    return [("delete a line", keys["delete"], b"", 3, b""),
            # In the middle of the window.
            ("open a line", keys["open"], keys["down"] * 10, 3, keys["after open"]),
            # 30 lines down: every program has scrolled by then.
            ("scroll one line at the bottom row", keys["down"], keys["down"] * 30, 5, b""),
            ("Page Down", keys["pgdn"], b"", 3, b"")]

progs = pp.peers(build, "doc.tex")
figures = {}
for _ in range(runs):
    for name, argv, keys in progs:
        for action, key, before, measured, after in actions(keys):
            s = pp.Session(argv, work)
            s.read_until_quiet(0.5)
            if keys["start"]:
                s.send(keys["start"])
                s.read_until_quiet()
            for k in range(0, len(before), len(keys["down"])):
                s.send(before[k:k + len(keys["down"])])
                s.read_until_quiet()
            for _ in range(measured):
                s.send(key)
                figures.setdefault((name, action), []).append(len(s.read_until_quiet()))
                if after:
                    s.send(after)
                    time.sleep(1.1)
                    s.read_until_quiet()
            s.close()

names = [p[0] for p in progs]
print(f"{'bytes (median)':<36}" + "".join(f"{n:>10}" for n in names) +
      "".join(f"{'editor/' + n:>14}" for n in names[1:]))
for action, *_ in actions(progs[0][2]):
    med = [statistics.median(figures[(n, action)]) for n in names]
    print(f"{action:<36}" + "".join(f"{m:>10.0f}" for m in med) +
          "".join(f"{med[0] / m:>14.2f}" for m in med[1:]))
PY
