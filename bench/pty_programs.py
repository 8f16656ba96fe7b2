"""Runs full-screen programs in an 80 x 25 pseudo-terminal for the
benchmarks: the editor and its peers (vim -u NONE, nano) on the same
document, the keys written to them and the bytes they send back."""
import atexit
import fcntl
import os
import pty
import random
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import termios
import time

WORDS = ("a v na je sa to ze s z do pre ako ale ked tak funkcia hodnota rovnica "
         "matice derivacia priklad vysledok veta dokaz lema plati kazde \\alpha "
         "$x^2+y^2$ \\cite{knuth} \\ref{eq:1} \\emph{dolezite}").split()


def write_document(path, lines=2999, width=64, seed=7):
    """A document of lines of LaTeX-like words, each `width` characters
    long (every program then shows as many bytes of text per row), the
    same on every run, ASCII only so that every program shows it alike."""
    rnd = random.Random(seed)
    with open(path, "w") as f:
        for _ in range(lines):
            line = ""
            while len(line) < width:
                line += rnd.choice(WORDS) + " "
            f.write(line[:width] + "\n")


NATIONAL_WORDS = ("a v na je sa to že s z do pre ako ale keď tak funkcia hodnota rovnica "
                  "matice derivácia príklad výsledok veta dôkaz lema platí každé \\alpha "
                  "$x^2+y^2$ \\cite{knuth} \\ref{eq:1} \\emph{dôležité} účinok ťava ľad").split()


def write_national_documents(work, name, lines=2999, width=64, seed=7):
    """The same text of Slovak words twice: NAME-utf8.tex in UTF-8 and
    NAME-cp.tex in the code page (Kamenický), each line `width`
    characters."""
    rnd = random.Random(seed)
    text = []
    for _ in range(lines):
        line = ""
        while len(line) < width:
            line += rnd.choice(NATIONAL_WORDS) + " "
        text.append(line[:width])
    with open(os.path.join(work, name + "-utf8.tex"), "w", encoding="utf-8") as f:
        f.write("\n".join(text) + "\n")
    # Python has no codec of the code page; recode knows it as KEYBCS2.
    utf8 = ("\r\n".join(text) + "\r\n").encode("utf-8")
    kam = subprocess.run(["recode", "utf8..KEYBCS2"], input=utf8, capture_output=True, check=True).stdout
    with open(os.path.join(work, name + "-cp.tex"), "wb") as f:
        f.write(kam)


def work_dir(src, lines=2999):
    """A scratch directory, removed at the end, holding the shipped formula
    file and the document "doc.tex" of `lines` lines."""
    work = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, work, True)
    shutil.copy(os.path.join(src, "data", "latex.frm"), work)
    write_document(os.path.join(work, "doc.tex"), lines)
    return work


def peers(build, doc):
    """The programs measured, as (name, argv, keys): keys maps an action to
    the bytes that ask for it; "start" brings the cursor to the first line
    (the editor opens a document without a position line at its end),
    "after open" ends what "open" began (vim's insert mode; vim then waits
    a second for what may follow Esc)."""
    progs = [("editor", [os.path.join(build, "editor"), doc, "latex.frm"],
              {"start": b"\x1b[1;5H", "delete": b"\x1b[1;5D", "open": b"\r", "after open": b"", "down": b"\x1b[B", "pgdn": b"\x1b[6~", "quit": b"\x1b[20;5~"})]
    if shutil.which("vim"):
        progs.append(("vim", ["vim", "-u", "NONE", "-i", "NONE", "-N", "-n", doc],
                      {"start": b"", "delete": b"dd", "open": b"O", "after open": b"\x1b", "down": b"j", "pgdn": b"\x1b[6~", "quit": b":q!\r"}))
    if shutil.which("nano"):
        progs.append(("nano", ["nano", "-I", doc],
                      {"start": b"", "delete": b"\x0b", "open": b"\r", "after open": b"", "down": b"\x1b[B", "pgdn": b"\x1b[6~", "quit": b"\x18n"}))
    return progs


class Session:
    """One program in a pseudo-terminal of 80 x 25."""

    def __init__(self, argv, cwd):
        self.start = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.environ["TERM"] = "xterm"
            os.environ.pop("TMUX", None)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execvp(argv[0], argv)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def read_bytes(self, count, timeout=5.0):
        """Reads until `count` bytes have come; returns the seconds since the
        start when they had."""
        got = 0
        while got < count:
            r, _, _ = select.select([self.fd], [], [], timeout)
            if not r:
                raise RuntimeError(f"only {got} of {count} bytes came")
            got += len(os.read(self.fd, 65536))
        return time.perf_counter() - self.start

    def read_until_quiet(self, quiet=0.15):
        """The bytes sent until nothing more comes for `quiet` seconds."""
        data = b""
        while True:
            r, _, _ = select.select([self.fd], [], [], quiet)
            if not r:
                return data
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return data
            if not chunk:
                return data
            data += chunk

    def send(self, keys):
        os.write(self.fd, keys)

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)
