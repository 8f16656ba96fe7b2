#!/bin/bash
# Opening a 2999-line document and leaving at once, as whole processes in a
# pseudo-terminal of 80 x 25: the editor beside vim -u NONE -N.
set -eu
build=$(cd "${1:-build}" && pwd)
src=$(cd "${2:-.}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/data/latex.frm" "$work/"
python3 - "$work/doc.tex" <<'PY'
import sys
line = ("Toto je riadok textu s matematikou $x^2+y^2=z^2$ a slovami, ktore sa " * 2)[:79]
with open(sys.argv[1], "wb") as f:
    for i in range(2999):
        f.write(line.encode("ascii") + b"\r\n")
PY
runs=${RUNS:-20}
python3 - "$build/editor" "$work" "$runs" <<'PY'
import os, pty, select, statistics, sys, time, fcntl, termios, struct, shutil

editor, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def run(argv, keys):
    """Starts argv in a pty, types keys once it has drawn something, and
    returns the seconds until it has ended."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.environ["TERM"] = "xterm"
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    sent = False
    while True:
        r, _, _ = select.select([fd], [], [], 5)
        if not r:
            break
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        if not sent:
            os.write(fd, keys)
            sent = True
    os.waitpid(pid, 0)
    os.close(fd)
    return time.perf_counter() - start

def measure(name, argv, keys):
    times = [run(argv, keys) for _ in range(runs)]
    med = statistics.median(times)
    print(f"{name:<28} median {med*1000:8.2f} ms   min {min(times)*1000:8.2f} ms   ({runs} runs)")
    return med

# Ctrl+F9 leaves without saving when nothing changed.
ours = measure("editor", [editor, "doc.tex", "latex.frm"], b"\x1b[20;5~")
if shutil.which("vim"):
    theirs = measure("vim -u NONE -N", ["vim", "-u", "NONE", "-N", "doc.tex"], b":q!\r")
    print(f"editor / vim time: {ours / theirs:.2f}  ({'editor faster' if ours < theirs else 'vim faster'})")
else:
    print("vim is not installed: no comparison")
PY
