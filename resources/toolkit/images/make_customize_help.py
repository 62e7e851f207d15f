#!/usr/bin/env python3
"""Draws the customise sheet's Help button image: a 16 x 16 question mark.
Writes customize_help.bmp (24 bits, silver where transparent) and
customize_help32.png (32 bits with alpha). Run from this folder."""
import math
import struct
import zlib

S, SS = 16, 4
INK = (0, 72, 168)
SILVER = (192, 192, 192)
# The hook as a polyline, then the dot; in pixel units.
HOOK = [(4.8, 5.2), (5.4, 3.3), (7.9, 2.1), (10.5, 3.2), (11.1, 5.1), (10.2, 6.9), (8.0, 8.4), (8.0, 10.3)]
PEN = 1.15
DOT = (8.0, 13.3, 1.35)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside(x, y):
    if math.hypot(x - DOT[0], y - DOT[1]) <= DOT[2]:
        return True
    return any(seg_dist(x, y, *HOOK[i], *HOOK[i + 1]) <= PEN for i in range(len(HOOK) - 1))


def coverage():
    rows = []
    for y in range(S):
        row = []
        for x in range(S):
            hits = sum(inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS) for sy in range(SS) for sx in range(SS))
            row.append(hits / (SS * SS))
        rows.append(row)
    return rows


def png(path, cov):
    raw = b''
    for row in cov:
        raw += b'\x00' + b''.join(bytes(INK) + bytes([round(255 * a)]) if a else b'\x00\x00\x00\x00' for a in row)

    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
    hdr = struct.pack('>IIBBBBB', S, S, 8, 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', hdr) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def bmp(path, cov):
    # A colour key has no partial cover: a pixel is ink when half covered.
    rows = []
    for row in reversed(cov):  # bottom-up
        line = b''.join(bytes(reversed(INK if a >= 0.5 else SILVER)) for a in row)
        rows.append(line + b'\x00' * ((4 - len(line) % 4) % 4))
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, S, S, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(head + info + pixels)


cov = coverage()
bmp('customize_help.bmp', cov)
png('customize_help32.png', cov)
