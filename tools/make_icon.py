#!/usr/bin/env python3
"""Writes src/res/icons/speak-N.png: the program icon, a red speech bubble
holding the character 言 ("speech") in white, at the sizes a Linux desktop
uses. Curves are anti-aliased by supersampling; the character's strokes are
snapped to whole pixels so they stay sharp at every size.

Usage: tools/make_icon.py [output-directory]
"""
import math
import pathlib
import sys

from png_writer import write_png

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DIR = ROOT / "src/res/icons"
SIZES = (16, 24, 32, 48, 64, 128, 256)

TOP_RED = (226, 64, 52)
BOTTOM_RED = (170, 26, 30)
GLYPH = (255, 255, 255)

# The bubble's body and tail, as fractions of the icon's size.
BODY = (0.04, 0.05, 0.96, 0.77)   # left, top, right, bottom
RADIUS = 0.20
TAIL = ((0.20, 0.70), (0.44, 0.70), (0.12, 0.97))


def even(x):
    return max(2, 2 * round(x / 2))


def glyph_rects(size):
    """The strokes of 言 as whole-pixel rectangles (x0, y0, x1, y1)."""
    t = max(1, round(size * 0.05))        # stroke thickness
    gap = max(1, round(size * 0.035))
    inner = max(1, round(size * 0.065))   # height of the box's opening
    long_w, short_w = even(size * 0.58), even(size * 0.40)
    dot_w = even(max(2, 2.2 * t))
    # At the smallest size only one of the two middle bars fits.
    middle_bars = 1 if size < 24 else 2
    height = (3 + middle_bars) * t + (2 + middle_bars) * gap + inner
    cx = size // 2
    body_mid = (BODY[1] + BODY[3]) / 2 * size
    # Rounded down: the small dot on top leaves that side looking emptier.
    y = math.floor(body_mid - height / 2)

    rects = []

    def bar(width, thickness=t):
        nonlocal y
        rects.append((cx - width // 2, y, cx + width // 2, y + thickness))
        y += thickness

    bar(dot_w)
    y += gap
    bar(long_w)
    for _ in range(middle_bars):
        y += gap
        bar(short_w)
    y += gap
    box_top = y
    bar(short_w)
    y += inner
    bar(short_w)
    x0, x1 = cx - short_w // 2, cx + short_w // 2
    rects.append((x0, box_top, x0 + t, y))   # the box's sides
    rects.append((x1 - t, box_top, x1, y))
    return rects


def in_body(x, y):
    left, top, right, bottom = BODY
    r = RADIUS
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    if not (left <= x <= right and top <= y <= bottom):
        return False
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_tail(x, y):
    (ax, ay), (bx, by), (cx, cy) = TAIL

    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def bubble_colour(fy):
    k = min(max((fy - BODY[1]) / (TAIL[2][1] - BODY[1]), 0.0), 1.0)
    return tuple(round(a + (b - a) * k) for a, b in zip(TOP_RED, BOTTOM_RED))


def render(size):
    samples = 8 if size <= 48 else 4
    n = samples * samples
    glyph = set()
    for x0, y0, x1, y1 in glyph_rects(size):
        glyph.update((x, y) for x in range(x0, x1) for y in range(y0, y1))
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            covered = 0
            for sy in range(samples):
                fy = (py + (sy + 0.5) / samples) / size
                for sx in range(samples):
                    fx = (px + (sx + 0.5) / samples) / size
                    if in_body(fx, fy) or in_tail(fx, fy):
                        covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            colour = GLYPH if (px, py) in glyph else bubble_colour((py + 0.5) / size)
            row.append(colour + (round(255 * covered / n),))
        rows.append(row)
    return rows


def main():
    out_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_DIR
    out_dir.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        write_png(out_dir / f"speak-{size}.png", size, size, render(size), alpha=True)


if __name__ == "__main__":
    main()
