#!/usr/bin/python3
"""How much a screenshot's picture looks like a page: the screenshot (an
X window dump) cut to the picture's part of the window of WIDTH x HEIGHT
pixels and 24 rows (all rows but the last, which says the keys), both cut
to their ink
(what is darker than the paper), brought to one size and correlated.

    page_likeness.py SHOT.xwd WIDTH HEIGHT PAGE.png [OTHER.png ...]

Prints each page's likeness, from -1 to 1; exits 0 when the first page's
is at least 0.9 and every other page's below 0.6 (a wrong page fails).
"""
import struct
import sys

from PIL import Image, ImageOps

INK = 215  # darker than this is ink, the rest paper
SIZE = (16, 24)


def read_xwd(path):
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bytes_per_line, ncolors = h[0], h[4], h[5], h[7], h[12], h[19]
    pixels = data[header_size + ncolors * 12:]
    return Image.frombytes("RGB", (width, height), pixels[: bytes_per_line * height], "raw",
                           "BGRX" if byte_order == 0 else "XRGB", bytes_per_line)


def ink(image):
    g = ImageOps.grayscale(image)
    box = g.point(lambda v: 255 if v < INK else 0).getbbox()
    return g.crop(box) if box else g


def likeness(a, b):
    a, b = list(a.resize(SIZE).getdata()), list(b.resize(SIZE).getdata())
    ma, mb = sum(a) / len(a), sum(b) / len(b)
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    var = (sum((x - ma) ** 2 for x in a) * sum((y - mb) ** 2 for y in b)) ** 0.5
    return cov / var if var else 0.0


def main():
    shot, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    # The window's border and the last row stay out.
    picture = ink(read_xwd(shot).crop((2, 2, width - 2, height * 23 // 24)))
    scores = [likeness(picture, ink(Image.open(page))) for page in sys.argv[4:]]
    print(" ".join(f"{s:.3f}" for s in scores))
    return 0 if scores[0] >= 0.9 and all(s < 0.6 for s in scores[1:]) else 1


if __name__ == "__main__":
    sys.exit(main())
