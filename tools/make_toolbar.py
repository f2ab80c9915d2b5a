#!/usr/bin/env python3
"""Writes src/res/toolbar.bmp: the toolbar's five 16 x 15 button images side
by side, an 80 x 15 Windows BMP with 4 bits per pixel and the standard
16-colour VGA palette.

Black, dark grey, light grey and white stand for the button-text, shadow,
face and highlight colours; the toolbar swaps them for the current ones.

Usage: tools/make_toolbar.py [--preview PREVIEW.png] [output.bmp]
"""
import argparse
import pathlib
import struct

from png_writer import write_png

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "src/res/toolbar.bmp"

# Standard 16-colour VGA palette, in palette order, with one letter each.
PALETTE = [
    ("k", (0, 0, 0)),        # black: button text
    ("r", (128, 0, 0)),
    ("g", (0, 128, 0)),
    ("y", (128, 128, 0)),
    ("n", (0, 0, 128)),
    ("m", (128, 0, 128)),
    ("t", (0, 128, 128)),
    (".", (192, 192, 192)),  # light grey: button face
    ("d", (128, 128, 128)),  # dark grey: button shadow
    ("R", (255, 0, 0)),
    ("G", (0, 255, 0)),
    ("Y", (255, 255, 0)),
    ("B", (0, 0, 255)),
    ("M", (255, 0, 255)),
    ("C", (0, 255, 255)),
    ("w", (255, 255, 255)),  # white: button highlight
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}

IMAGE_W, IMAGE_H = 16, 15

OPEN_FOLDER = """
................
................
..kkkk..........
.kwwwwk.........
kwYYYYwkkkkkk...
kwYYYYYYYYYYk...
kwYYYYYYYYYYk...
kwYYYkkkkkkkkkkk
kwYYkYYYYYYYYYYk
kwYkYYYYYYYYYYk.
kwkYYYYYYYYYYk..
kkYYYYYYYYYYk...
kkkkkkkkkkkk....
................
................
"""

PLAY = """
................
..nnnnnnnnnnn...
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
.nBBBBwBBBBBBn..
.nBBBBwwBBBBBn..
.nBBBBwwwBBBBn..
.nBBBBwwwwBBBn..
.nBBBBwwwwwBBn..
.nBBBBwwwwBBBn..
.nBBBBwwwBBBBn..
.nBBBBwwBBBBBn..
.nBBBBwBBBBBBn..
..nnnnnnnnnnn...
................
"""

SKIP = """
................
..nnnnnnnnnnn...
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
.nBwwBBwwBBBBn..
.nBBwwBBwwBBBn..
.nBBBwwBBwwBBn..
.nBBBBwwBBwwBn..
.nBBBwwBBwwBBn..
.nBBwwBBwwBBBn..
.nBwwBBwwBBBBn..
.nBBBBBBBBBBBn..
..nnnnnnnnnnn...
................
"""

CANCEL = """
................
..nnnnnnnnnnn...
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
.nBBBwwwwwBBBn..
.nBBBwwwwwBBBn..
.nBBBwwwwwBBBn..
.nBBBwwwwwBBBn..
.nBBBwwwwwBBBn..
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
.nBBBBBBBBBBBn..
..nnnnnnnnnnn...
................
"""

HELP = """
................
......kkkk......
....kkCCCCkk....
...kCCCCCCCCk...
...kCCCkkCCCk...
...kCCk..kCCk...
....kk...kCCk...
........kCCCk...
.......kCCCk....
......kCCCk.....
......kCCk......
.......kk.......
......kCCk......
......kCCk......
.......kk.......
"""

IMAGES = [OPEN_FOLDER, PLAY, SKIP, CANCEL, HELP]


def parse(picture):
    rows = picture.strip("\n").split("\n")
    if len(rows) != IMAGE_H or any(len(r) != IMAGE_W for r in rows):
        raise ValueError("a button image must be 16 x 15 characters")
    return [[INDEX[c] for c in row] for row in rows]


def strip_rows():
    """The five images side by side: rows of palette indices, top row first."""
    images = [parse(p) for p in IMAGES]
    return [sum((img[y] for img in images), []) for y in range(IMAGE_H)]


def bmp_bytes(rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 4 + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(rows):  # BMP rows run bottom-up
        line = bytearray((row[x] << 4) | (row[x + 1] if x + 1 < width else 0)
                         for x in range(0, width, 2))
        pixels += line + bytes(stride - len(line))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels),
                       2835, 2835, len(PALETTE), 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + bytes(pixels)


def write_preview(path, rows, scale=12):
    """A magnified view of the images, each on a 24 x 22 button face."""
    face, pad_x, pad_y = INDEX["."], 4, 3
    cells = []
    for y in range(22):
        line = []
        for i in range(len(IMAGES)):
            for x in range(24):
                iy, ix = y - pad_y, x - pad_x
                inside = 0 <= iy < IMAGE_H and 0 <= ix < IMAGE_W
                line.append(rows[iy][i * IMAGE_W + ix] if inside else face)
        cells.append(line)
    big = []
    for line in cells:
        row = [PALETTE[i][1] for i in line for _ in range(scale)]
        big.extend([row] * scale)
    write_png(path, len(big[0]), len(big), big)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("output", nargs="?", default=DEFAULT_OUT, type=pathlib.Path)
    parser.add_argument("--preview", type=pathlib.Path)
    args = parser.parse_args()
    rows = strip_rows()
    args.output.write_bytes(bmp_bytes(rows))
    if args.preview:
        write_preview(args.preview, rows)


if __name__ == "__main__":
    main()
