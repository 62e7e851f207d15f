#!/usr/bin/env python3
"""Draws the application's images as SVG and renders the checked-in files.

Run from this folder: python3 make_images.py (needs rsvg-convert from
librsvg2-bin). Every picture is written as an SVG source first; the PNG, BMP
and ICO files are rendered from those sources, so the SVGs are the originals.

Glyphs are drawn in a 32 x 32 box and scaled to the size asked for.
"""
import colorsys
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DESKTOP = os.path.normpath(os.path.join(HERE, "..", "..", "desktop"))

INK = "#2b4a73"
BLUE = "#2f6db5"
ORANGE = "#f29a2e"
RED = "#d23b32"
GREEN = "#3c9a45"
PAPER = "#fbfbf8"

# Provider groups by id (bitmap 4999 + id, strip 353 image id): the short
# text on each badge. Badges are plain coloured tiles of our own.
GROUP_CODES = {
    1: "Gm", 2: "Ya", 3: "Ho", 4: "Ou", 5: "365", 6: "GD", 7: "RS",
    8: "QQ", 9: "NE", 10: "263", 11: "163", 12: "Al", 13: "NC", 14: "GX",
    15: "NS", 16: "RU", 17: "EL", 18: "Cc", 19: "CM", 20: "MC", 21: "1&1",
    22: "HN", 23: "SQ", 24: "ZM", 25: "?", 26: "iC", 27: "AZ", 28: "M",
}


def group_colour(gid):
    h = ((gid * 0.38196601) % 1.0)
    r, g, b = colorsys.hsv_to_rgb(h, 0.72, 0.78 if gid % 2 else 0.62)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


# --- glyphs, 32 x 32 units -------------------------------------------------

def envelope(fill=PAPER, stroke=INK, x=3, y=8, w=26, h=17):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1.5" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="2"/>'
            f'<path d="M{x + 1} {y + 1} L{x + w / 2} {y + h * 0.6} L{x + w - 1} {y + 1}" '
            f'fill="none" stroke="{stroke}" stroke-width="2" stroke-linejoin="round"/>')


def arrow(x1, y1, x2, y2, colour, width=4):
    # A thick arrow from (x1, y1) to (x2, y2) with a triangular head.
    import math
    ang = math.atan2(y2 - y1, x2 - x1)
    hl, hw = width * 2.0, width * 1.6
    bx, by = x2 - hl * math.cos(ang), y2 - hl * math.sin(ang)
    px, py = -math.sin(ang), math.cos(ang)
    return (f'<line x1="{x1}" y1="{y1}" x2="{bx:.2f}" y2="{by:.2f}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>'
            f'<path d="M{x2} {y2} L{bx + px * hw:.2f} {by + py * hw:.2f} '
            f'L{bx - px * hw:.2f} {by - py * hw:.2f} Z" fill="{colour}"/>')


def cross(colour=RED, x=16, y=16, r=7, width=4.5):
    return (f'<path d="M{x - r} {y - r} L{x + r} {y + r} M{x + r} {y - r} L{x - r} {y + r}" '
            f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')


def house():
    return (f'<path d="M4 16 L16 5 L28 16" fill="none" stroke="{RED}" stroke-width="3.5" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M8 15 V27 H24 V15" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="13.5" y="19" width="5" height="8" fill="{BLUE}"/>')


def info():
    return (f'<circle cx="16" cy="16" r="13" fill="{BLUE}" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="16" cy="9.5" r="2.6" fill="#ffffff"/>'
            f'<rect x="13.6" y="14" width="4.8" height="11.5" rx="1" fill="#ffffff"/>')


def tag(colour=ORANGE):
    return (f'<path d="M4 6 V15 L17 28 L28 17 L15 4 H6 Z" fill="{colour}" stroke="{INK}" '
            f'stroke-width="2" stroke-linejoin="round"/>'
            f'<circle cx="10" cy="10" r="2.6" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>')


def pencil():
    return (f'<path d="M18 28 L29 17 L25 13 L14 24 Z" fill="{BLUE}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M14 24 L12 30 L18 28 Z" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/>')


def document(label, colour):
    return (f'<path d="M6 3 H20 L27 10 V29 H6 Z" fill="{PAPER}" stroke="{INK}" stroke-width="2" '
            f'stroke-linejoin="round"/><path d="M20 3 V10 H27" fill="none" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="3" y="14" width="22" height="11" rx="1.5" fill="{colour}"/>'
            f'<text x="14" y="23" font-family="DejaVu Sans" font-weight="bold" font-size="8.5" '
            f'text-anchor="middle" fill="#ffffff">{label}</text>')


def disk():
    return (f'<path d="M4 4 H24 L28 8 V28 H4 Z" fill="{BLUE}" stroke="{INK}" stroke-width="2" '
            f'stroke-linejoin="round"/><rect x="9" y="4" width="13" height="8" fill="{PAPER}"/>'
            f'<rect x="17" y="5.5" width="3" height="5" fill="{INK}"/>'
            f'<rect x="8" y="17" width="16" height="11" fill="{PAPER}"/>')


def folder():
    return (f'<path d="M3 8 H12 L15 11 H27 V27 H3 Z" fill="#e8b04a" stroke="{INK}" stroke-width="2" '
            f'stroke-linejoin="round"/><path d="M3 27 L7 15 H30 L27 27 Z" fill="#f6cf6f" '
            f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')


def magnifier():
    return (f'<circle cx="13" cy="13" r="8.5" fill="#dcecfb" stroke="{INK}" stroke-width="3"/>'
            f'<line x1="19.5" y1="19.5" x2="28" y2="28" stroke="{INK}" stroke-width="5" '
            f'stroke-linecap="round"/>')


def stop_sign():
    return (f'<rect x="5" y="5" width="22" height="22" rx="3" fill="{RED}" stroke="#7a1c17" '
            f'stroke-width="2"/><rect x="11" y="11" width="10" height="10" fill="#ffffff"/>')


def eraser():
    return (f'<path d="M4 21 L15 10 L27 22 L21 28 H11 Z" fill="#f08ca0" stroke="{INK}" stroke-width="2" '
            f'stroke-linejoin="round"/><path d="M15 10 L21 4 L31 14 L27 22" fill="{BLUE}" '
            f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')


def pager(kind):
    # First |<, Prev <, Next >, Last >|.
    left = kind in ("first", "prev")
    tri = "M22 6 L8 16 L22 26 Z" if left else "M10 6 L24 16 L10 26 Z"
    out = f'<path d="{tri}" fill="{BLUE}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    if kind == "first":
        out += f'<rect x="4" y="6" width="4" height="20" fill="{INK}"/>'
    if kind == "last":
        out += f'<rect x="24" y="6" width="4" height="20" fill="{INK}"/>'
    return out


def gear():
    teeth = "".join(f'<rect x="14" y="2" width="4" height="28" rx="1" fill="{INK}" '
                    f'transform="rotate({a} 16 16)"/>' for a in (0, 45, 90, 135))
    return teeth + (f'<circle cx="16" cy="16" r="9" fill="#9fb3c8" stroke="{INK}" stroke-width="2"/>'
                    f'<circle cx="16" cy="16" r="3.5" fill="{PAPER}"/>')


def rows_list():
    lines = "".join(f'<rect x="11" y="{y}" width="16" height="3" fill="{INK}"/>'
                    f'<rect x="5" y="{y}" width="3" height="3" fill="{BLUE}"/>' for y in (7, 14, 21))
    return f'<rect x="2" y="3" width="28" height="26" rx="2" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>' + lines


def bars():
    return (f'<rect x="4" y="18" width="6" height="10" fill="{BLUE}"/>'
            f'<rect x="13" y="10" width="6" height="18" fill="{ORANGE}"/>'
            f'<rect x="22" y="4" width="6" height="24" fill="{GREEN}"/>'
            f'<line x1="2" y1="29" x2="30" y2="29" stroke="{INK}" stroke-width="2"/>')


def funnel():
    return (f'<path d="M3 5 H29 L19 17 V27 L13 30 V17 Z" fill="{BLUE}" stroke="{INK}" '
            f'stroke-width="2" stroke-linejoin="round"/>')


def refresh():
    return (f'<path d="M25 12 A10 10 0 1 0 26 20" fill="none" stroke="{GREEN}" stroke-width="4" '
            f'stroke-linecap="round"/><path d="M29 4 V14 H19 Z" fill="{GREEN}"/>')


def question():
    return (f'<circle cx="16" cy="16" r="13" fill="{GREEN}" stroke="{INK}" stroke-width="1.5"/>'
            f'<text x="16" y="23" font-family="DejaVu Sans" font-weight="bold" font-size="19" '
            f'text-anchor="middle" fill="#ffffff">?</text>')


def star():
    return (f'<path d="M16 3 L19.8 11.8 L29 12.5 L22 18.6 L24.2 28 L16 23 L7.8 28 L10 18.6 L3 12.5 '
            f'L12.2 11.8 Z" fill="#f5c542" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')


def monitor():
    return (f'<rect x="3" y="4" width="26" height="18" rx="2" fill="{BLUE}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="6" y="7" width="20" height="12" fill="#dcecfb"/>'
            f'<path d="M12 27 H20 M16 22 V27" stroke="{INK}" stroke-width="2.5"/>')


def all_types():
    return (f'<rect x="9" y="3" width="20" height="14" fill="{GREEN}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="6" y="9" width="20" height="14" fill="{ORANGE}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="3" y="15" width="20" height="14" fill="{BLUE}" stroke="{INK}" stroke-width="1.5"/>')


def badge(gid):
    code = GROUP_CODES[gid]
    size = {1: 20, 2: 15.5, 3: 11.5}[len(code.replace("&", "x"))]
    code = code.replace("&", "&amp;")
    return (f'<rect x="1" y="1" width="30" height="30" rx="6" fill="{group_colour(gid)}"/>'
            f'<text x="16" y="{16 + size * 0.36:.1f}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{size}" text-anchor="middle" fill="#f4f4f4">{code}</text>')


def app_icon():
    # A stack of envelopes poured through a sorting funnel into three trays.
    return (f'<rect x="1" y="1" width="30" height="30" rx="6" fill="{BLUE}"/>'
            f'<rect x="1" y="1" width="30" height="15" rx="6" fill="#4c8ad0"/>'
            + envelope(x=7, y=4, w=18, h=11, stroke=INK)
            + f'<path d="M8 17 H24 L18.5 22 V25 H13.5 V22 Z" fill="{ORANGE}" stroke="{INK}" '
              f'stroke-width="1.2" stroke-linejoin="round"/>'
            + f'<rect x="4" y="26" width="7" height="3" fill="{GREEN}"/>'
            + f'<rect x="12.5" y="26" width="7" height="3" fill="#f5c542"/>'
            + f'<rect x="21" y="26" width="7" height="3" fill="{RED}"/>')


LARGE = {  # ribbon strip 11071, 20 images of 32 x 32
    0: house(), 1: disk(), 2: document("TXT", BLUE), 3: magnifier(), 4: folder(),
    5: gear(), 6: rows_list(), 7: envelope(y=11) + arrow(16, 1, 16, 14, GREEN),
    8: envelope(y=14) + arrow(16, 12, 16, 1, BLUE), 9: tag(), 10: tag() + pencil(),
    11: bars(), 12: refresh(), 13: question(), 14: info(), 15: envelope() + cross(x=22, y=22, r=6),
    16: stop_sign(), 17: eraser(), 18: funnel(), 19: star(),
}
SMALL = {  # ribbon strip 11072, 11 images of 16 x 16
    0: document("TXT", BLUE), 1: document("CSV", GREEN), 2: envelope(y=11) + arrow(16, 1, 16, 14, GREEN),
    3: tag(), 4: cross(), 5: house(), 6: info(), 7: magnifier(), 8: disk(), 9: folder(), 10: monitor(),
}
SINGLES = {  # PNG id: (name, glyph), 16 x 16
    341: ("search", magnifier()), 347: ("first", pager("first")), 348: ("last", pager("last")),
    349: ("next", pager("next")), 350: ("prev", pager("prev")), 356: ("open", folder()),
    357: ("clear", eraser()), 358: ("save", disk()), 360: ("stop", stop_sign()),
    362: ("close", cross()), 364: ("tag", tag()),
}


def svg_doc(width, height, body, unit=32):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width * unit // height} {unit}">\n{body}\n</svg>\n')


def strip(cells, count, size):
    body = "".join(f'<g transform="translate({i * 32} 0)">{cells.get(i, "")}</g>\n' for i in range(count))
    return svg_doc(size * count, size, body)


def render(svg_path, png_path, width, height):
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", png_path, svg_path],
                   check=True)


def read_png_rgba(path):
    """Decodes the 8-bit RGBA, non-interlaced PNG rsvg-convert writes."""
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert depth == 8 and ctype == 6 and interlace == 0, path
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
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
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def write_bmp_on_white(png_path, bmp_path):
    """24-bit BMP, the picture composited on white (the colour the image
    lists take as transparent)."""
    w, h, rows = read_png_rgba(png_path)
    pad = (4 - (w * 3) % 4) % 4
    pixels = b""
    for row in reversed(rows):
        for x in range(w):
            r, g, b, a = row[x * 4:x * 4 + 4]
            mix = lambda v: (v * a + 255 * (255 - a) + 127) // 255
            pixels += bytes((mix(b), mix(g), mix(r)))
        pixels += b"\0" * pad
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(bmp_path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + 40 + len(pixels), 0, 0, 54) + header + pixels)


def write_ico(png_paths, ico_path):
    """An icon group with PNG-compressed images, smallest first."""
    images = [open(p, "rb").read() for p in png_paths]
    sizes = [struct.unpack(">II", img[16:24]) for img in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (w, h), img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(ico_path, "wb") as f:
        f.write(out + b"".join(images))


def main():
    os.chdir(HERE)
    jobs = []  # (svg name, text, png name, width, height)

    icon_svg = svg_doc(32, 32, app_icon())
    jobs.append(("lumbr.svg", icon_svg, None, 0, 0))
    icon_sizes = (16, 24, 32, 48, 64, 128, 256)
    for s in icon_sizes:
        jobs.append(("lumbr.svg", icon_svg, f"icon/lumbr_{s}.png", s, s))
    jobs.append(("ribbon_large.svg", strip(LARGE, 20, 32), "ribbon_large.png", 640, 32))
    jobs.append(("ribbon_small.svg", strip(SMALL, 11, 16), "ribbon_small.png", 176, 16))
    types = {0: all_types(), **{gid: badge(gid) for gid in GROUP_CODES}}
    jobs.append(("email_types.svg", strip(types, 30, 16), "email_types.png", 480, 16))
    for pid, (name, glyph) in SINGLES.items():
        jobs.append((f"{name}.svg", svg_doc(16, 16, glyph), f"{name}.png", 16, 16))
    for gid in GROUP_CODES:
        jobs.append((f"group/group_{gid:02d}.svg", svg_doc(16, 16, badge(gid)), f"group/group_{gid:02d}.png", 16, 16))

    os.makedirs("icon", exist_ok=True)
    os.makedirs("group", exist_ok=True)
    for svg_name, text, png_name, w, h in jobs:
        with open(svg_name, "w") as f:
            f.write(text)
        if png_name:
            render(svg_name, png_name, w, h)
    write_ico([f"icon/lumbr_{s}.png" for s in icon_sizes], "lumbr.ico")
    for gid in GROUP_CODES:
        write_bmp_on_white(f"group/group_{gid:02d}.png", f"group/group_{gid:02d}.bmp")
        os.remove(f"group/group_{gid:02d}.png")

    # The desktop's hicolor theme: the same drawing, one file per size.
    for s in icon_sizes:
        d = os.path.join(DESKTOP, "icons", "hicolor", f"{s}x{s}", "apps")
        os.makedirs(d, exist_ok=True)
        with open(f"icon/lumbr_{s}.png", "rb") as src, open(os.path.join(d, "lumbr.png"), "wb") as dst:
            dst.write(src.read())
    d = os.path.join(DESKTOP, "icons", "hicolor", "scalable", "apps")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "lumbr.svg"), "w") as f:
        f.write(icon_svg)
    return 0


if __name__ == "__main__":
    sys.exit(main())
