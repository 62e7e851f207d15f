#!/usr/bin/env python3
"""Draws the application ribbon's image strips the ribbon tests, demo and
benchmark load as resources (run from this folder): app_small.png, 11 icons
of 16x16, and app_large.png, 20 icons of 32x32. Each icon is a coloured
plate with a white glyph; glyph and colour differ from icon to icon, so a
wrong index shows in a render. plates24.bmp: two 16x16 plates in a 24-bit
bitmap on the grey the loader treats as transparent, for the DPI tests."""
import math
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


def bmp24(path, width, height, pixels):
    """pixels: rows of (r, g, b) tuples, top row first; stored bottom-up."""
    stride = (width * 3 + 3) & ~3
    body = b"".join(
        b"".join(bytes((b, g, r)) for r, g, b in row) + b"\0" * (stride - width * 3) for row in reversed(pixels))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    open(path, "wb").write(header + info + body)


def draw_plates24(path):
    grey = (192, 192, 192)
    rows = [[grey] * 32 for _ in range(16)]
    for i, colour in enumerate(((43, 108, 176), (197, 48, 48))):
        for y in range(2, 14):
            for x in range(2, 14):
                rows[y][i * 16 + x] = colour
    bmp24(path, 32, 16, rows)


# Shapes in unit coordinates (0..1 across the icon): predicates of (x, y).
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def poly(*pts):
    def inside(x, y):
        n, hit = len(pts), False
        for i in range(n):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= w / 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


GLYPHS = {
    "house": union(poly((0.5, 0.2), (0.8, 0.5), (0.2, 0.5)), rect(0.3, 0.5, 0.7, 0.78)),
    "document": minus(rect(0.28, 0.18, 0.72, 0.82), union(rect(0.36, 0.34, 0.64, 0.38), rect(0.36, 0.48, 0.64, 0.52), rect(0.36, 0.62, 0.56, 0.66))),
    "grid": minus(rect(0.22, 0.22, 0.78, 0.78), union(rect(0.3, 0.3, 0.46, 0.46), rect(0.54, 0.3, 0.7, 0.46), rect(0.3, 0.54, 0.46, 0.7), rect(0.54, 0.54, 0.7, 0.7))),
    "envelope_in": union(minus(rect(0.18, 0.4, 0.82, 0.8), union(line(0.18, 0.4, 0.5, 0.62, 0.08), line(0.82, 0.4, 0.5, 0.62, 0.08))),
                         rect(0.45, 0.1, 0.55, 0.3), poly((0.36, 0.26), (0.64, 0.26), (0.5, 0.38))),
    "tag": minus(poly((0.2, 0.2), (0.52, 0.2), (0.82, 0.5), (0.52, 0.8), (0.2, 0.48)), circle(0.34, 0.34, 0.06)),
    "trash": union(rect(0.3, 0.34, 0.7, 0.82), rect(0.22, 0.24, 0.78, 0.3), rect(0.42, 0.16, 0.58, 0.24)),
    "info": union(circle(0.5, 0.27, 0.08), rect(0.43, 0.4, 0.57, 0.8)),
    "star": poly(*[(0.5 + (0.34 if i % 2 == 0 else 0.14) * math.sin(i * math.pi / 5),
                    0.53 - (0.34 if i % 2 == 0 else 0.14) * math.cos(i * math.pi / 5)) for i in range(10)]),
    "ring": ring(0.5, 0.5, 0.16, 0.3),
    "cross": union(line(0.25, 0.25, 0.75, 0.75, 0.14), line(0.75, 0.25, 0.25, 0.75, 0.14)),
    "arrow_out": union(rect(0.2, 0.44, 0.6, 0.56), poly((0.56, 0.28), (0.84, 0.5), (0.56, 0.72))),
}

# Plate colours, cycled with a step that keeps neighbours apart.
COLOURS = [(46, 110, 200), (214, 92, 40), (60, 160, 80), (150, 70, 170), (200, 60, 80),
           (30, 150, 160), (190, 150, 30), (90, 90, 110)]

# Which glyph each index shows; the ones the application names come first.
SMALL = ["document", "grid", "house", "envelope_in", "tag", "trash", "info", "star", "ring", "cross", "arrow_out"]
LARGE = ["house", "star", "ring", "cross", "arrow_out", "document", "grid", "envelope_in", "star", "ring",
         "tag", "cross", "arrow_out", "document", "info", "trash", "grid", "house", "ring", "star"]


def draw_strip(path, size, glyphs):
    plate = lambda x, y: 0.06 <= x <= 0.94 and 0.06 <= y <= 0.94 and \
        (min(x - 0.06, 0.94 - x) >= 0.12 or min(y - 0.06, 0.94 - y) >= 0.12 or
         math.hypot(0.18 - min(x, 1 - x) if min(x, 1 - x) < 0.18 else 0, 0.18 - min(y, 1 - y) if min(y, 1 - y) < 0.18 else 0) <= 0.12)
    ss = 4
    rows = [[(0, 0, 0, 0)] * (size * len(glyphs)) for _ in range(size)]
    for i, name in enumerate(glyphs):
        colour = COLOURS[(i * 3) % len(COLOURS)]
        glyph = GLYPHS[name]
        for py in range(size):
            for px in range(size):
                cover_plate = cover_glyph = 0
                for sy in range(ss):
                    for sx in range(ss):
                        x, y = (px + (sx + 0.5) / ss) / size, (py + (sy + 0.5) / ss) / size
                        if plate(x, y):
                            cover_plate += 1
                            if glyph(x, y):
                                cover_glyph += 1
                if cover_plate == 0:
                    continue
                g = cover_glyph / cover_plate
                r, gg, b = (round(c * (1 - g) + 255 * g) for c in colour)
                rows[py][i * size + px] = (r, gg, b, round(255 * cover_plate / (ss * ss)))
    png(path, size * len(glyphs), size, rows)


if __name__ == "__main__":
    draw_strip("app_small.png", 16, SMALL)
    draw_strip("app_large.png", 32, LARGE)
    draw_plates24("plates24.bmp")
