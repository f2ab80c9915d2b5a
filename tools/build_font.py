#!/usr/bin/env python3
"""Build the glyph font song16.fon from GNU Unifont's unifont.hex.

One 32-byte record per GB2312 cell, 94 to a row, rows 1 to 87 with no gap:
16 dot rows of two bytes, most significant bit leftmost. Unassigned cells
and the empty rows 10-15 stay zero; Unifont's 8-dot-wide glyphs are centred.
"""
import argparse
import sys

UNIFONT = "/usr/share/unifont/unifont.hex"
ROWS, CELLS, RECORD = 87, 94, 32


def load_hex(path):
    glyphs = {}
    for line in open(path, encoding="ascii"):
        code, bitmap = line.strip().split(":")
        glyphs[int(code, 16)] = bytes.fromhex(bitmap)
    return glyphs


def record(bitmap):
    if len(bitmap) == 32:
        return bitmap
    if len(bitmap) == 16:
        # 8 dots in the middle of 16: each dot row moves 4 dots right
        return b"".join(bytes([b >> 4, (b << 4) & 0xFF]) for b in bitmap)
    raise ValueError(f"a glyph of {len(bitmap)} bytes")


def gb2312_char(row, cell):
    try:
        return bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312")
    except UnicodeDecodeError:
        return None


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("output")
    ap.add_argument("--unifont", default=UNIFONT)
    args = ap.parse_args()

    glyphs = load_hex(args.unifont)
    font = bytearray(ROWS * CELLS * RECORD)
    drawn, missing = 0, []
    for row in range(1, ROWS + 1):
        for cell in range(1, CELLS + 1):
            ch = gb2312_char(row, cell)
            if ch is None:
                continue
            if ord(ch) not in glyphs:
                missing.append(f"{row:02}{cell:02} U+{ord(ch):04X}")
                continue
            at = ((row - 1) * CELLS + cell - 1) * RECORD
            font[at:at + RECORD] = record(glyphs[ord(ch)])
            drawn += 1
    if missing:
        sys.exit("Unifont has no glyph for " + ", ".join(missing))
    with open(args.output, "wb") as f:
        f.write(font)
    print(f"song16.fon: {drawn} GB2312 characters drawn, {len(font)} bytes")


if __name__ == "__main__":
    main()
