#!/usr/bin/env python3
# Writes the SVG sources of the VS2012 family's explorer navigation images:
# six glyphs (back, forward, home, up, refresh, stop) in four states each
# (disabled, normal, hot, pressed, the explorer bar's order), and the round frame behind them in the
# same four states, small (16 px) and large (24 px). Inked pixels are the
# exact colour RGB(3, 132, 194), which the themes replace by the accent, so
# edges are drawn crisp; disabled ones are grey. make_images.sh renders them.
ACCENT = "#0384c2"
GREY = "#a0a0a0"
PALE = "#d0d0d0"

def glyph(kind, s, x0, colour):
    u = s / 16.0
    def pt(x, y):
        return f"{x0 + x * u:.2f},{y * u:.2f}"
    def poly(points):
        return f'<polygon points="{" ".join(pt(x, y) for x, y in points)}" fill="{colour}"/>'
    if kind == "back":
        return poly([(3, 8), (8, 3), (8, 6), (13, 6), (13, 10), (8, 10), (8, 13)])
    if kind == "forward":
        return poly([(13, 8), (8, 3), (8, 6), (3, 6), (3, 10), (8, 10), (8, 13)])
    if kind == "home":
        return poly([(8, 2), (14, 8), (12, 8), (12, 14), (9, 14), (9, 10), (7, 10), (7, 14), (4, 14), (4, 8), (2, 8)])
    if kind == "up":
        return poly([(8, 3), (13, 8), (10, 8), (10, 13), (6, 13), (6, 8), (3, 8)])
    if kind == "refresh":
        return (poly([(3, 7), (5, 4), (8, 3), (11, 4), (12, 5), (12, 2), (14, 2), (14, 8), (8, 8), (8, 6), (10, 6),
                      (8, 5), (6, 6), (5, 8)]) +
                poly([(13, 9), (11, 12), (8, 13), (5, 12), (4, 11), (4, 14), (2, 14), (2, 8), (8, 8), (8, 10), (6, 10),
                      (8, 11), (10, 10), (11, 8)]))
    # stop: a cross
    return poly([(4, 3), (8, 7), (12, 3), (13, 4), (9, 8), (13, 12), (12, 13), (8, 9), (4, 13), (3, 12), (7, 8),
                 (3, 4)])

def strip(s):
    kinds = ["back", "forward", "home", "up", "refresh", "stop"]
    parts = []
    i = 0
    for kind in kinds:
        for state in range(4):
            parts.append(glyph(kind, s, i * s, GREY if state == 0 else ACCENT))
            i += 1
    return svg(s * 24, s, parts)

def frames(s):
    parts = []
    r = s / 2.0 - 1
    for state, (stroke, fill) in enumerate([(PALE, "none"), (GREY, "none"), (ACCENT, "none"), (ACCENT, ACCENT)]):
        cx = state * s + s / 2.0
        parts.append(f'<circle cx="{cx}" cy="{s / 2.0}" r="{r - 0.5}" fill="{fill}" stroke="{stroke}" '
                     f'stroke-width="1"/>')
    return svg(s * 4, s, parts)

def svg(w, h, parts):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            f'shape-rendering="crispEdges">\n' + "\n".join(parts) + "\n</svg>\n")

for name, text in [("explorer_nav_buttons", strip(16)), ("explorer_nav_buttons_large", strip(24)),
                   ("explorer_nav_frame", frames(16)), ("explorer_nav_frame_large", frames(24))]:
    with open(name + ".svg", "w") as f:
        f.write(text)
