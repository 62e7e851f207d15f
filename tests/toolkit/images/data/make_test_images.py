#!/usr/bin/env python3
"""Writes the small images the image-strip tests load (run from this folder)."""
import struct
import zlib


def png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)


def bmp(path, width, height, pixels, bits=24, palette=None):
    """pixels: rows of (r, g, b) tuples (24-bit) or palette indexes (8-bit), top row first."""
    stride = (width * bits // 8 + 3) & ~3
    body = b""
    for row in reversed(pixels):
        if bits == 24:
            line = b"".join(bytes((b, g, r)) for r, g, b in row)
        else:
            line = bytes(row)
        body += line + b"\0" * (stride - len(line))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in (palette or []))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(body), 0, 0, len(palette or []), 0)
    offset = 14 + len(header) + len(table)
    open(path, "wb").write(b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset) + header + table + body)


W, H = 16, 15
# Three 16 x 15 images: opaque red, half-transparent red, blue framed by transparency.
cells = [
    lambda x, y: (255, 0, 0, 255),
    lambda x, y: (255, 0, 0, 128),
    lambda x, y: (0, 0, 255, 255) if 2 <= x < 14 and 2 <= y < 13 else (0, 0, 0, 0),
]
png("data/strip32.png", 3 * W, H, [[cells[x // W](x % W, y) for x in range(3 * W)] for y in range(H)])
# Two 24-bit images: button-face grey (a 3D colour) and red; magenta as the transparent colour at the corner.
bmp("data/strip24.bmp", 2 * W, H,
    [[(255, 0, 255) if (x % W, y) == (0, 0) else ((192, 192, 192) if x < W else (255, 0, 0)) for x in range(2 * W)] for y in range(H)])
# The same id as PNG (green) and bitmap (blue): the PNG wins.
png("data/green.png", W, H, [[(0, 255, 0, 255)] * W for _ in range(H)])
bmp("data/blue.bmp", W, H, [[(0, 0, 255)] * W for _ in range(H)])
# An 8-bit list of two images: a red 8 x 8 block (index 1) on magenta (index 2), the transparent colour.
bmp("data/strip8.bmp", 2 * W, H, [[1 if 0 < x % W < 8 and 0 < y < 8 else 2 for x in range(2 * W)] for y in range(H)],
    bits=8, palette=[(0, 0, 0), (255, 0, 0), (255, 0, 255)] + [(0, 0, 0)] * 253)
# A skin of three 12 x 10 frames stacked vertically (red, green, blue), its two
# left columns magenta and four right columns cyan, for the skin readers and
# the bitmap cache.
FRAMES = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]


def skin(x, y):
    if x < 2:
        return (255, 0, 255, 255)
    if x >= 8:
        return (0, 255, 255, 255)
    return FRAMES[y // 10] + (255,)


png("data/skin_stack.png", 12, 30, [[skin(x, y) for x in range(12)] for y in range(30)])
