#!/usr/bin/env python3
"""Draws the smart-docking marker images (run from this folder; needs
rsvg-convert). Writes each image's SVG source,
then the forms the resource script names:
  style 1: 24-bit BMPs on the magenta colour key (edges cut at half cover);
  styles 2 and 3: 32-bit BMPs with straight alpha;
  style 4: PNGs with alpha.
Sides are one glyph turned: a dock edge bar and an arrow towards it; the
centre shows a pane with a tab strip."""
import os
import struct
import subprocess
import zlib

ROT = {"left": 0, "top": 90, "right": 180, "bottom": 270}


def side_glyph(w, h, ink, scale):
    cx, cy = w / 2, h / 2
    s = scale
    return (f'<g transform="translate({cx} {cy}) scale({s})">'
            f'<g transform="rotate({{rot}})">'
            f'<rect x="-9" y="-9" width="4" height="18" fill="{ink}"/>'
            f'<path d="M -3 0 L 5 -7 L 5 -3 L 10 -3 L 10 3 L 5 3 L 5 7 Z" fill="{ink}"/>'
            f'</g></g>')


def centre_glyph(w, h, ink, paper, scale):
    cx, cy = w / 2, h / 2
    return (f'<g transform="translate({cx} {cy}) scale({scale})">'
            f'<rect x="-8.5" y="-7.5" width="17" height="15" fill="{paper}" stroke="{ink}" stroke-width="1.6"/>'
            f'<rect x="-8.5" y="-7.5" width="17" height="4" fill="{ink}"/>'
            f'<rect x="-8.5" y="5" width="7" height="3.5" fill="{ink}"/></g>')


def box(w, h, fill, stroke, radius, inset=0.5):
    return (f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" rx="{radius}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="1"/>')


def svg(w, h, body, crisp=False):
    shape = ' shape-rendering="crispEdges"' if crisp else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{shape}>'
            f'{body}</svg>\n')


def marker(side, w, h, fill, stroke, ink, paper, radius, scale):
    if side == "centre":
        glyph = centre_glyph(w, h, ink, paper, scale)
    else:
        glyph = side_glyph(w, h, ink, scale).replace("{rot}", str(ROT[side]))
    return svg(w, h, box(w, h, fill, stroke, radius) + glyph)


def diamond(w, h, fill, stroke, opacity):
    p = f'{w / 2},1 {w - 1},{h / 2} {w / 2},{h - 1} 1,{h / 2}'
    return svg(w, h, f'<polygon points="{p}" fill="{fill}" fill-opacity="{opacity}" stroke="{stroke}"/>')


def rounded_cross(w, h, fill, stroke, opacity):
    a, b = w * 0.3, h * 0.3
    p = (f'M {a} 1 L {w - a} 1 L {w - a} {b} L {w - 1} {b} L {w - 1} {h - b} L {w - a} {h - b} '
         f'L {w - a} {h - 1} L {a} {h - 1} L {a} {h - b} L 1 {h - b} L 1 {b} L {a} {b} Z')
    return svg(w, h, f'<path d="{p}" fill="{fill}" fill-opacity="{opacity}" stroke="{stroke}" '
                     f'stroke-linejoin="round" stroke-width="1.5"/>')


def write(name, text):
    with open(name + ".svg", "w") as f:
        f.write(text)
    subprocess.run(["rsvg-convert", "-o", name + ".png", name + ".svg"], check=True)


def rgba(name):
    # rsvg-convert writes 8-bit RGBA, not interlaced: undo the row filters.
    data = open(name + ".png", "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour == 6, name
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    src = zlib.decompress(idat)
    stride = w * 4
    out = bytearray()
    prev = bytearray(stride)
    for y in range(h):
        f = src[y * (stride + 1)]
        line = bytearray(src[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out += line
        prev = line
    return w, h, bytes(out)


def write_bmp(name, w, h, bpp, pixel):
    # Windows 3.x header, BI_RGB, bottom-up; rows padded to 4 bytes.
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            row += pixel(x, y)
        row += bytes((-len(row)) % 4)
        rows.append(bytes(row))
    bits = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(bits), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(bits), 2835, 2835, 0, 0)
    with open(name + ".bmp", "wb") as f:
        f.write(header + info + bits)


def bmp32(name):
    # Straight alpha.
    w, h, raw = rgba(name)

    def pixel(x, y):
        r, g, b, a = raw[(y * w + x) * 4:(y * w + x) * 4 + 4]
        return bytes((b, g, r, a))
    write_bmp(name, w, h, 32, pixel)


def bmp24_keyed(name):
    # Edges cut at half cover, the rest on magenta: no blended pink is left.
    w, h, raw = rgba(name)

    def pixel(x, y):
        r, g, b, a = raw[(y * w + x) * 4:(y * w + x) * 4 + 4]
        if a < 128:
            return bytes((255, 0, 255))
        if (r, g, b) == (255, 0, 255):
            g = 1
        return bytes((b, g, r))
    write_bmp(name, w, h, 24, pixel)


SIDES = ["left", "right", "top", "bottom", "centre"]

# Style 1: plain grey boxes with a blue glyph, magenta-keyed.
for side in SIDES:
    w, h = (25, 26) if side == "centre" else (30, 30)
    write(f"sd1_{side}", marker(side, w, h, "#f3f5f8", "#8794a8", "#3466b2", "#ffffff", 2, 0.95))
    bmp24_keyed(f"sd1_{side}")

# Style 2: soft blue boxes, a darker highlighted form, a diamond behind.
for side in SIDES:
    w, h = (31, 30) if side == "centre" else (35, 36)
    write(f"sd2_{side}", marker(side, w, h, "#e1e8f3", "#7086a8", "#2f5fa8", "#ffffff", 4, 1.1))
    bmp32(f"sd2_{side}")
    write(f"sd2_{side}_hot", marker(side, w, h, "#c3d6f2", "#3c6cb4", "#173f86", "#ffffff", 4, 1.1))
    bmp32(f"sd2_{side}_hot")
write("sd2_base", diamond(77, 75, "#eef2f8", "#8a9ab4", 0.9))
bmp32("sd2_base")

# Style 3: white boxes with a slate glyph on a light cross.
for side in SIDES:
    write(f"sd3_{side}", marker(side, 38, 38, "#ffffff", "#6b717c", "#41464f", "#ffffff", 3, 1.2))
    bmp32(f"sd3_{side}")
write("sd3_base", rounded_cross(112, 112, "#f2f3f5", "#9aa0aa", 0.85))
bmp32("sd3_base")

# Style 4: flat blue tiles with a white glyph, PNG with alpha.
for side in SIDES:
    write(f"sd4_{side}", marker(side, 38, 38, "#2b5797", "#1d3f70", "#ffffff", "#2b5797", 5, 1.2))
write("sd4_base", rounded_cross(112, 112, "#ffffff", "#6f7f99", 0.7))

# Only style 4 is used as PNG; the others' PNGs were steps.
for style in (1, 2, 3):
    for side in SIDES + ["base"]:
        for suffix in ("", "_hot"):
            try:
                os.remove(f"sd{style}_{side}{suffix}.png")
            except FileNotFoundError:
                pass
