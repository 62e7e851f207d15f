#!/usr/bin/env python3
"""Draws the button image editor's tool palette: nine 16 x 15 images in one
strip (pencil, fill, pick colour, line, rectangle, ellipse, copy, paste,
clear), magenta where transparent. Run from this folder."""
import struct
import zlib

W, H, N = 16, 15, 9
MAGENTA = (255, 0, 255)
BLACK, GREY, DARK, WHITE = (0, 0, 0), (128, 128, 128), (64, 64, 64), (255, 255, 255)
YELLOW, BLUE, RED = (230, 190, 40), (40, 90, 200), (200, 30, 30)
px = [[MAGENTA] * (W * N) for _ in range(H)]


def put(i, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y][i * W + x] = c


def line(i, x0, y0, x1, y1, c):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        put(i, x0, y0, c)
        if (x0, y0) == (x1, y1):
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def rect(i, l, t, r, b, c, fill=None):
    for x in range(l, r + 1):
        put(i, x, t, c)
        put(i, x, b, c)
    for y in range(t, b + 1):
        put(i, l, y, c)
        put(i, r, y, c)
    if fill:
        for y in range(t + 1, b):
            for x in range(l + 1, r):
                put(i, x, y, fill)


# 0 pencil
for k in range(3):
    line(0, 3 + k, 12 - 0, 12 + k - 1, 3 - 0, YELLOW if k == 1 else DARK)
line(0, 2, 13, 4, 11, BLACK)
# 1 fill: a tilted bucket and a drop
rect(1, 3, 6, 10, 13, DARK, GREY)
line(1, 3, 6, 7, 2, DARK)
line(1, 7, 2, 10, 6, DARK)
for y in range(8, 13):
    put(1, 12, y, BLUE)
put(1, 13, 12, BLUE)
# 2 pick colour: a pipette
line(2, 2, 13, 9, 6, DARK)
line(2, 3, 13, 10, 6, DARK)
rect(2, 9, 2, 13, 6, BLACK, BLACK)
# 3 line
line(3, 2, 12, 13, 2, BLACK)
# 4 rectangle
rect(4, 2, 3, 13, 11, BLACK)
# 5 ellipse
for a in range(0, 360, 4):
    import math
    put(5, round(7.5 + 5.5 * math.cos(math.radians(a))), round(7 + 4.5 * math.sin(math.radians(a))), BLACK)
# 6 copy: two pages
rect(6, 2, 2, 9, 10, DARK, WHITE)
rect(6, 6, 5, 13, 13, DARK, WHITE)
# 7 paste: a clipboard and a page
rect(7, 2, 3, 10, 13, DARK, YELLOW)
rect(7, 4, 2, 8, 4, BLACK, GREY)
rect(7, 7, 7, 13, 13, DARK, WHITE)
# 8 clear: a red cross
line(8, 3, 3, 12, 12, RED)
line(8, 4, 3, 12, 11, RED)
line(8, 12, 3, 3, 12, RED)
line(8, 11, 3, 3, 11, RED)


def png(path, rows, alpha):
    raw = b''
    for row in rows:
        raw += b'\x00'
        for c in row:
            if alpha:
                raw += bytes(c) + (b'\x00' if c == MAGENTA else b'\xff') if c != MAGENTA else b'\x00\x00\x00\x00'
            else:
                raw += bytes(c)
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
    hdr = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', hdr) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


png('image_editor_tools.png', px, False)
png('image_editor_tools32.png', px, True)
