#!/usr/bin/env python3
"""Runs pisar in a pseudo terminal that answers its queries as a terminal
that shows pictures does, presses Ctrl+F5 in the editor and checks the
picture the view sends against the protocol's documented form.

    picture_pty.py PROTOCOL DIR -- COMMAND...

PROTOCOL is kitty, iterm or sixel. The command tells the kitty terminal by
TERM and iTerm2 by TERM_PROGRAM; the sixel terminal names sixel (4) in its
answer to the device attributes query. The window is 80 x 24 cells of
10 x 20 pixels.
"""
import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time

PICTURES = {
    # A first chunk with the picture's form, base64 chunks, the last with m=0.
    "kitty": re.compile(rb"\x1b_Ga=T,f=\d+,s=\d+,v=\d+[^\x1b]*\x1b\\(\x1b_Gm=1;[A-Za-z0-9+/=]+\x1b\\)+\x1b_Gm=0\x1b\\"),
    "iterm": re.compile(rb"\x1b\]1337;File=inline=1[^:\x07]*:[A-Za-z0-9+/=]{100,}(\x07|\x1b\\)"),
    # DCS, raster attributes, colour registers, ST.
    "sixel": re.compile(rb"\x1bP[0-9;]*q\"1;1;\d+;\d+#0;2;[0-9;]+.{100,}?\x1b\\", re.S),
}


def main():
    protocol, cwd = sys.argv[1], sys.argv[2]
    command = sys.argv[sys.argv.index("--") + 1:]
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execvp(command[0], command)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 800, 480))
    seen = b""
    pressed = done = False
    quit_sent = 0
    deadline = time.time() + 60
    while time.time() < deadline and not (done and quit_sent and time.time() > quit_sent + 10):
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            if b"\x1b[c" in chunk:
                os.write(fd, b"\x1b[?62;4;22c" if protocol == "sixel" else b"\x1b[?62;22c")
        if not pressed and b"demo.tex" in seen:
            time.sleep(0.3)
            os.write(fd, b"\x1b[15;5~")  # Ctrl+F5: the document's PDF
            pressed = True
            mark = len(seen)
        if pressed and not done and PICTURES[protocol].search(seen, mark):
            done = True
            time.sleep(0.3)
            os.write(fd, b"q")
            time.sleep(0.5)
            os.write(fd, b"\x1b[20~")  # F9: save and quit
            quit_sent = time.time()
    # A pisar still running (it showed no picture) is ended.
    ended, status = os.waitpid(pid, os.WNOHANG)
    if ended == 0:
        os.kill(pid, 15)
        _, status = os.waitpid(pid, 0)
    if not done:
        tail = seen[-600:] if pressed else seen[-300:]
        print(f"{protocol}: no picture in the documented form; the last output: {tail!r}")
        return 1
    if os.waitstatus_to_exitcode(status) != 0:
        print(f"{protocol}: pisar ended with {os.waitstatus_to_exitcode(status)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
