#!/usr/bin/env python3
"""Writes the planner's clock pictures as monochrome bitmaps:
planner_clock_faces.bmp, 48 faces of 15 x 15 in one row (face 2h: the hour
hand at hour h, face 2h + 1 half-way to the next hour; morning faces a dark
ring on white, afternoon faces a dark disc with a light ring and hand), and
planner_clock_hands.bmp, 24 minute hands of 15 x 15 (0-11 dark on white for
the morning, drawn with AND; 12-23 light on dark for the afternoon, drawn
with OR). Run from this folder: ./make_clock_images.py"""
import math
import struct

S = 15
C = 7.0  # centre


def blank(width, value):
    return [[value] * width for _ in range(S)]


def line(img, x0, angle, length, value):
    # Steps of a quarter pixel along the hand from the centre.
    for i in range(int(length * 4) + 1):
        r = i / 4.0
        x = C + r * math.sin(angle)
        y = C - r * math.cos(angle)
        img[int(round(y))][x0 + int(round(x))] = value


def ring(img, x0, value, fill=None):
    for y in range(S):
        for x in range(S):
            d = math.hypot(x - C, y - C)
            if fill is not None and d < 6.5:
                img[y][x0 + x] = fill
            if 6.0 <= d < 7.4:
                img[y][x0 + x] = value


def write_bmp(path, img):
    h = len(img)
    w = len(img[0])
    stride = ((w + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        for x in range(w):
            if img[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    pixels = b''.join(rows)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    offset = 14 + len(info) + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(header + info + palette + pixels)


WHITE, BLACK = 1, 0

faces = blank(48 * S, WHITE)
for h in range(24):
    for half in range(2):
        x0 = (2 * h + half) * S
        afternoon = h >= 12
        ink = WHITE if afternoon else BLACK
        ring(faces, x0, ink, fill=BLACK if afternoon else None)
        angle = 2 * math.pi * ((h % 12) + 0.5 * half) / 12
        line(faces, x0, angle, 3.5, ink)
        faces[int(C)][x0 + int(C)] = ink
write_bmp('planner_clock_faces.bmp', faces)

hands = blank(24 * S, WHITE)
for g in range(24):
    x0 = g * S
    afternoon = g >= 12
    if afternoon:
        for y in range(S):
            for x in range(S):
                hands[y][x0 + x] = BLACK
    line(hands, x0, 2 * math.pi * (g % 12) / 12, 5.0, WHITE if afternoon else BLACK)
write_bmp('planner_clock_hands.bmp', hands)
