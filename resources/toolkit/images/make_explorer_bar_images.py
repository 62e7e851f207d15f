#!/usr/bin/env python3
"""Writes the explorer bar's default images from SVG drawn here:
the toolbar-look strip (six 16 x 16 black glyphs: back, forward, home, up,
refresh, stop) and the explorer-look strips (the same six buttons in four
states: disabled, normal, hot, pressed; 25 px and 32 px) with their round
frames (76 x 29 and 87 x 36, four states). Needs ImageMagick's convert.
Run from this folder: ./make_explorer_bar_images.py"""
import subprocess

GLYPHS = [
    'M10.5 3.5 L5.5 8 L10.5 12.5 M5.5 8 L13 8',          # back
    'M5.5 3.5 L10.5 8 L5.5 12.5 M10.5 8 L3 8',           # forward
    'M2.5 8 L8 3 L13.5 8 M4.5 7 L4.5 13 L11.5 13 L11.5 7', # home
    'M3.5 7.5 L8 3 L12.5 7.5 M8 3 L8 13',                # up
    'M12.5 8 A4.5 4.5 0 1 1 11 4.6 M11.5 2 L11.5 5 L8.5 5', # refresh
    'M4 4 L12 12 M12 4 L4 12',                           # stop
]
# Up, home, refresh and stop are plain glyphs on the bar.
PLAIN_INK = ['#a0a0a0', '#303030', '#1b4f8c', '#102f55']
STATES = [  # disabled, normal, hot, pressed: (circle fill, glyph)
    ('#d8d8d8', '#a0a0a0'), ('#2a6cb8', '#ffffff'), ('#4a8ad6', '#ffffff'), ('#1b4f8c', '#e0e0e0')]


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>'


def write(name, w, h, body):
    with open(name + '.svg', 'w') as f:
        f.write(svg(w, h, body) + '\n')
    subprocess.run(['convert', '-background', 'none', name + '.svg', 'PNG32:' + name + '.png'], check=True)


def glyph(i, x, y, scale, colour, width=1.6):
    return (f'<g transform="translate({x} {y}) scale({scale})"><path d="{GLYPHS[i]}" fill="none" '
            f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/></g>')


def main():
    write('explorer_small', 96, 16, ''.join(glyph(i, 16 * i, 0, 1, '#000000') for i in range(6)))
    for side, suffix in ((25, ''), (32, '_large')):
        body = ''
        for b in range(6):
            for s, (fill, ink) in enumerate(STATES):
                x = (4 * b + s) * side
                if b < 2:  # back and forward: round buttons
                    r = side / 2 - 1.5
                    body += f'<circle cx="{x + side / 2}" cy="{side / 2}" r="{r}" fill="{fill}"/>'
                    body += glyph(b, x + (side - 16 * side / 25) / 2, (side - 16 * side / 25) / 2, side / 25, ink, 2)
                else:
                    body += glyph(b, x + (side - 16) / 2, (side - 16) / 2, 1, PLAIN_INK[s])
        write('explorer_nav_default' + suffix, 24 * side, side, body)
    for (w, h), suffix in (((76, 29), ''), ((87, 36), '_large')):
        body = ''
        for s, fill in enumerate(['#ececec', '#f4f4f4', '#dceaf8', '#c4d8ee']):
            x = s * w
            body += (f'<rect x="{x + 0.5}" y="0.5" width="{w - 1}" height="{h - 1}" rx="{h / 2 - 0.5}" '
                     f'fill="{fill}" stroke="#8c8c8c"/>')
            ax, ay = x + w - 11, h / 2 - 1.5
            body += f'<path d="M{ax - 3} {ay} L{ax + 3} {ay} L{ax} {ay + 3.5} Z" fill="#404040"/>'
        write('explorer_nav_frame_default' + suffix, 4 * w, h, body)


if __name__ == '__main__':
    main()
