#!/usr/bin/env python3
"""Draws the toolkit's own icons and cursors and writes them as ICO/CUR files.

Run from this folder: python3 make_icons.py. Shapes are described as
coverage functions and sampled 4 x 4 per pixel, so edges are smooth; every
picture gets a one-pixel contrasting outline.
"""
import math
import struct

SS = 4  # samples per pixel side


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def capsule(ax, ay, bx, by, r):
    return lambda x, y: seg_dist(x, y, ax, ay, bx, by) <= r


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def box(l, t, r, b):
    return lambda x, y: l <= x <= r and t <= y <= b


def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def grow(f, d):
    """The shape widened by d (sampled on a small ring)."""
    offs = [(d * math.cos(a * math.pi / 8), d * math.sin(a * math.pi / 8)) for a in range(16)]
    return lambda x, y: f(x, y) or any(f(x + ox, y + oy) for ox, oy in offs)


def render(size, layers):
    """layers: (shape in 0..1 units, (r, g, b)) drawn in order; returns rows of RGBA."""
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for shape, colour in layers:
        for y in range(size):
            for x in range(size):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        u = (x + (sx + 0.5) / SS) / size
                        v = (y + (sy + 0.5) / SS) / size
                        if shape(u, v):
                            hits += 1
                if not hits:
                    continue
                a = hits / (SS * SS)
                r0, g0, b0, a0 = px[y][x]
                a0 /= 255.0
                out_a = a + a0 * (1 - a)
                mix = lambda c, c0: int(round((c * a + c0 * a0 * (1 - a)) / out_a)) if out_a else 0
                px[y][x] = (mix(colour[0], r0), mix(colour[1], g0), mix(colour[2], b0), int(round(out_a * 255)))
    return px


def dib(px):
    size = len(px)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    body = bytearray()
    for row in reversed(px):
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    stride = ((size + 31) // 32) * 4
    for row in reversed(px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        body += bits
    return header + bytes(body)


def write_group(path, images, kind, hotspots=None):
    count = len(images)
    out = struct.pack('<HHH', 0, kind, count)
    offset = 6 + 16 * count
    blobs = []
    for i, px in enumerate(images):
        size = len(px)
        blob = dib(px)
        w = size if size < 256 else 0
        if kind == 1:
            out += struct.pack('<BBBBHHII', w, w, 0, 0, 1, 32, len(blob), offset)
        else:
            hx, hy = hotspots[i]
            out += struct.pack('<BBBBHHII', w, w, 0, 0, hx, hy, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    with open(path, 'wb') as f:
        f.write(out + b''.join(blobs))


def outlined(shape, fill, edge, width):
    return [(grow(shape, width), edge), (shape, fill)]


# User tool: a wrench, head at the top right, handle to the bottom left.
def wrench():
    head = disc(0.68, 0.32, 0.22)
    jaw = union(box(0.62, 0.0, 0.95, 0.30), disc(0.70, 0.30, 0.08))
    handle = capsule(0.62, 0.38, 0.18, 0.82, 0.09)
    return union(minus(head, jaw), handle)


# Link: two chain links crossing at 45 degrees.
def link():
    def ring(ax, ay, bx, by):
        outer = capsule(ax, ay, bx, by, 0.17)
        inner = capsule(ax, ay, bx, by, 0.08)
        return minus(outer, inner)
    return union(ring(0.22, 0.78, 0.45, 0.55), ring(0.55, 0.45, 0.78, 0.22))


# Hand cursor: index finger up, three folded fingers, thumb to the left.
def hand():
    finger = capsule(0.40, 0.10, 0.40, 0.55, 0.075)
    folded = union(capsule(0.55, 0.45, 0.55, 0.62, 0.07), capsule(0.69, 0.48, 0.69, 0.64, 0.065),
                   capsule(0.81, 0.52, 0.81, 0.66, 0.06))
    palm = union(box(0.33, 0.50, 0.87, 0.82), disc(0.60, 0.80, 0.27))
    thumb = capsule(0.18, 0.52, 0.34, 0.72, 0.07)
    return minus(union(finger, folded, palm, thumb), box(0.0, 0.92, 1.0, 1.0))


# Split cursors: two bars with arrows pointing away from them.
def split(horizontal):
    bars = union(box(0.44, 0.22, 0.47, 0.78), box(0.53, 0.22, 0.56, 0.78))
    def tri(tip_x, base_x):
        def f(x, y):
            if not (min(tip_x, base_x) <= x <= max(tip_x, base_x)):
                return False
            half = 0.14 * (x - tip_x) / (base_x - tip_x)
            return abs(y - 0.5) <= half
        return f
    arrows = union(tri(0.06, 0.26), box(0.24, 0.47, 0.44, 0.53), tri(0.94, 0.74), box(0.56, 0.47, 0.76, 0.53))
    shape = union(bars, arrows)
    if horizontal:
        return shape
    return lambda x, y: shape(y, x)


# Hide-column cursor: the arrow pointer with a cross beside it (a column
# dropped here goes away).
def hide_column():
    def pointer(x, y):
        # The classic arrow: tip at the top left, 0.5 high.
        if y < 0.02 or y > 0.52 or x < 0.02:
            return False
        return x - 0.02 <= (y - 0.02) * 0.62
    tail = capsule(0.14, 0.30, 0.24, 0.50, 0.045)
    cross = union(capsule(0.52, 0.52, 0.86, 0.86, 0.06), capsule(0.86, 0.52, 0.52, 0.86, 0.06))
    return union(pointer, tail), cross


STEEL, STEEL_EDGE = (120, 134, 150), (44, 52, 62)
LINK, LINK_EDGE = (38, 110, 200), (16, 50, 100)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)

for name, shape, fill, edge in (('tool', wrench(), STEEL, STEEL_EDGE), ('link', link(), LINK, LINK_EDGE)):
    images = [render(s, outlined(shape, fill, edge, 1.2 / s)) for s in (16, 32, 48)]
    write_group(name + '.ico', images, 1)

write_group('hand.cur', [render(32, outlined(hand(), WHITE, BLACK, 1.3 / 32))], 2, [(13, 2)])
write_group('split_horz.cur', [render(32, outlined(split(True), BLACK, WHITE, 1.3 / 32))], 2, [(16, 16)])
write_group('split_vert.cur', [render(32, outlined(split(False), BLACK, WHITE, 1.3 / 32))], 2, [(16, 16)])
arrow, cross = hide_column()
write_group('grid_hide_column.cur', [render(32, outlined(arrow, BLACK, WHITE, 1.3 / 32) +
                                             outlined(cross, (200, 0, 0), WHITE, 1.3 / 32))], 2, [(1, 1)])


# Colour dialog eyedropper: a pipette from the bottom-left tip to a bulb at
# the top right; the hot spot is the tip.
def eyedropper():
    tube = capsule(0.10, 0.90, 0.62, 0.38, 0.055)
    bulb = capsule(0.64, 0.36, 0.80, 0.20, 0.12)
    return union(tube, bulb)


write_group('eyedropper.cur', [render(32, outlined(eyedropper(), WHITE, BLACK, 1.3 / 32))], 2, [(3, 28)])


# Toolbar button drags: the arrow with a small button below it; a cross
# for "remove", nothing more for "move", a plus for "copy".
def drag_pointer():
    def pointer(x, y):
        if y < 0.02 or y > 0.52 or x < 0.02:
            return False
        return x - 0.02 <= (y - 0.02) * 0.62
    return union(pointer, capsule(0.14, 0.30, 0.24, 0.50, 0.045))


drag_button = minus(box(0.40, 0.58, 0.84, 0.86), box(0.44, 0.62, 0.80, 0.82))
drag_cross = union(capsule(0.62, 0.14, 0.90, 0.42, 0.05), capsule(0.90, 0.14, 0.62, 0.42, 0.05))
drag_plus = union(box(0.72, 0.14, 0.80, 0.46), box(0.60, 0.26, 0.92, 0.34))
for name, extra, colour in (('drag_remove', drag_cross, (200, 0, 0)), ('drag_move', None, None),
                            ('drag_copy', drag_plus, (0, 120, 0))):
    layers = outlined(drag_pointer(), BLACK, WHITE, 1.3 / 32) + outlined(drag_button, BLACK, WHITE, 1.0 / 32)
    if extra is not None:
        layers += outlined(extra, colour, WHITE, 1.3 / 32)
    write_group(name + '.cur', [render(32, layers)], 2, [(1, 1)])


# Image editor tools: a cross hair with the tool's sign at the bottom
# right; the hot spot is the cross's centre.
cross_hair = union(box(0.0, 0.30, 0.62, 0.34), box(0.30, 0.0, 0.34, 0.62))
tool_signs = {
    'paint_pencil': capsule(0.50, 0.95, 0.95, 0.50, 0.06),
    'paint_fill': union(minus(box(0.50, 0.52, 0.86, 0.92), box(0.55, 0.52, 0.81, 0.60)),
                        capsule(0.86, 0.60, 0.96, 0.80, 0.035)),
    'paint_line': capsule(0.48, 0.95, 0.95, 0.48, 0.03),
    'paint_rectangle': minus(box(0.48, 0.55, 0.96, 0.92), box(0.52, 0.59, 0.92, 0.88)),
    'paint_ellipse': minus(lambda x, y: ((x - 0.72) / 0.24) ** 2 + ((y - 0.74) / 0.19) ** 2 <= 1,
                           lambda x, y: ((x - 0.72) / 0.20) ** 2 + ((y - 0.74) / 0.15) ** 2 <= 1),
}
for name, sign in tool_signs.items():
    layers = outlined(cross_hair, BLACK, WHITE, 1.2 / 32) + outlined(sign, BLACK, WHITE, 1.2 / 32)
    write_group(name + '.cur', [render(32, layers)], 2, [(10, 10)])


# Chart rotation cursor: a ring three quarters round with an arrow head at
# its open end, turning clockwise; the hot spot is the centre.
def rotate():
    def arc(x, y):
        r = math.hypot(x - 0.5, y - 0.5)
        if not 0.26 <= r <= 0.34:
            return False
        a = math.atan2(y - 0.5, x - 0.5)
        return not (-math.pi / 2 < a < 0.0)

    def head(x, y):
        # A triangle at the top of the ring, pointing right.
        if not 0.52 <= x <= 0.70:
            return False
        half = 0.13 * (0.70 - x) / 0.18
        return abs(y - 0.20) <= half
    return union(arc, head, box(0.47, 0.47, 0.53, 0.53))


write_group('chart_rotate.cur', [render(32, outlined(rotate(), BLACK, WHITE, 1.3 / 32))], 2, [(16, 16)])


# Calendar week cursor: an arrow pointing right at a week row; the hot spot
# is its tip.
def week_arrow():
    def head(x, y):
        if not 0.55 <= x <= 0.90:
            return False
        half = 0.22 * (0.90 - x) / 0.35
        return abs(y - 0.5) <= half
    return union(head, box(0.12, 0.45, 0.58, 0.55))


write_group('calendar_week.cur', [render(32, outlined(week_arrow(), BLACK, WHITE, 1.3 / 32))], 2, [(28, 16)])
