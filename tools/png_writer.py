"""Minimal PNG writer (8-bit RGB or RGBA, no filtering), standard library only."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, width, height, pixels, alpha=False):
    """pixels: rows top first, each a sequence of (r, g, b) or (r, g, b, a) tuples."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in pixels:
        if len(row) != width:
            raise ValueError("row width differs from image width")
        raw.append(0)  # filter type: none
        for px in row:
            raw.extend(px[:channels])
    if len(raw) != height * (1 + width * channels):
        raise ValueError("row count differs from image height")
    colour_type = 6 if alpha else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(_chunk(b"IEND", b""))
