"""What the screen shows, as ink: the view's paper, the ticker's cells, and
the pictures the program draws there from a glyph font file and from its
system font.

A picture is a list of rows, each a string: '#' ink (black), '.' paper
(white), '?' anything else.
"""
import os
import re

PAPER = (255, 255, 255)
INK = (0, 0, 0)
CELL_TOP = 9         # the ticker's characters hang from this row of the view
GLYPH_CELL = 18      # a glyph and two columns of paper
LETTER_CELL = 9      # a single-byte character of the system font and one column
SYSTEM_FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                           "src", "platform", "gdi", "system_font_glyphs.inc")


def crop(shot, box):
    """Rows of (r, g, b) tuples of box = (x, y, width, height) in a screenshot."""
    width, _, rgb = shot
    x0, y0, w, h = box
    return [[tuple(rgb[((y0 + y) * width + x0 + x) * 3:((y0 + y) * width + x0 + x) * 3 + 3]) for x in range(w)]
            for y in range(h)]


def ink(rows):
    """A crop as a picture."""
    return ["".join("#" if p == INK else "." if p == PAPER else "?" for p in row) for row in rows]


def longest_run(values, wanted):
    """(start, length) of the longest run of wanted in values."""
    best = (0, 0)
    start = None
    for i, value in enumerate(list(values) + [None]):
        if value == wanted and start is None:
            start = i
        elif value != wanted and start is not None:
            best = max(best, (start, i - start), key=lambda run: run[1])
            start = None
    return best


def view_box(shot, client):
    """(x, y, width, height) of the view's paper inside the client area
    client = (x, y, width, height): the longest white run down the middle,
    then the white run along the view's top row."""
    x, y, width, height = client
    top, rows = longest_run((row[0] for row in crop(shot, (x + width // 2, y, 1, height))), PAPER)
    left, columns = longest_run(crop(shot, (x, y + top, width, 1))[0], PAPER)
    return (x + left, y + top, columns, rows)


def status_bar_box(shot, client):
    """(x, y, width, height) of the status bar inside the client area: the
    rows under the view's paper and its frame (the first rows down the
    middle of another colour than the client area's bottom row). Its
    height follows the font."""
    x, y, width, height = client
    _, view_top, _, view_height = view_box(shot, client)
    column = [row[0] for row in crop(shot, (x + width // 2, y, 1, height))]
    background = column[-2]
    top = view_top - y + view_height
    while top < height and column[top] == background:
        top += 1
    while top < height and column[top] != background:
        top += 1
    return (x, y + top, width, height - top)


def vertical_lines(rows):
    """The columns of a crop that hold one colour other than the crop's
    own down most of its height: the edges of a status bar's panes."""
    pixels = [p for row in rows for p in row]
    background = max(set(pixels), key=pixels.count)
    lines = []
    for x in range(len(rows[0])):
        column = [row[x] for row in rows]
        colour = max(set(column), key=column.count)
        if colour != background and column.count(colour) >= 0.7 * len(rows):
            lines.append(x)
    return lines


def ticker_cells(shot, view, widths):
    """The pictures of the ticker's last cells, from the head back; widths
    gives each cell's width."""
    x, y, width, _ = view
    right = x + width
    cells = []
    for cell_width in widths:
        right -= cell_width
        cells.append(ink(crop(shot, (right, y + CELL_TOP, cell_width, 16))))
    return cells


def glyph(record):
    """A 32-byte record of a glyph font file as the ticker draws it: set bits
    in ink, then the cell's two columns of paper."""
    return ["".join("#" if record[row * 2 + col // 8] >> (7 - col % 8) & 1 else "." for col in range(16)) + ".."
            for row in range(16)]


def font_record(font, lead, trail):
    """The record of a two-byte character in a glyph font file of all 87
    rows."""
    number = (lead - 0xA1) * 94 + trail - 0xA1
    return font[number * 32:number * 32 + 32]


def system_font():
    """The program's system font: character -> 16 rows of 8 bits."""
    with open(SYSTEM_FONT, encoding="ascii") as source:
        rows = [[int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", line)]
                for line in source if line.startswith("{")]
    return {chr(0x20 + i): glyph_rows for i, glyph_rows in enumerate(rows)}


def text(line, font=None):
    """A line of the system font, as TextOut draws it."""
    font = font or system_font()
    return ["".join("".join("#" if font[c][row] >> (7 - col) & 1 else "." for col in range(8)) for c in line)
            for row in range(16)]


def letter(c, font=None):
    """A single-byte character's cell in the ticker."""
    return [row + "." for row in text(c, font)]
