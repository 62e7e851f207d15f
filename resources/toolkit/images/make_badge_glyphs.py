#!/usr/bin/env python3
"""Writes the tiles view's badge glyphs (winui_badges.png): ten 15 x 15
white glyphs side by side, in this order: refresh, asterisk, green, yellow
and red indicators, e-mail, pause, play, disabled indicator, error. Needs
ImageMagick's convert. Run from this folder: ./make_badge_glyphs.py"""
import subprocess

S = 15
W = 'stroke="#ffffff" stroke-width="1.6" fill="none" stroke-linecap="round" stroke-linejoin="round"'


def dot(fill):
    return f'<circle cx="7.5" cy="7.5" r="5.5" fill="{fill}" stroke="#ffffff" stroke-width="1.2"/>'


GLYPHS = [
    f'<path d="M12 7.5 A4.5 4.5 0 1 1 10.7 4.3" {W}/><path d="M11.5 1.8 L11.5 4.8 L8.5 4.8" {W}/>',  # refresh
    f'<path d="M7.5 2.5 L7.5 12.5 M3.2 5 L11.8 10 M3.2 10 L11.8 5" {W}/>',                          # asterisk
    dot('#2fb344'),                                                                                 # green
    dot('#f2c12e'),                                                                                 # yellow
    dot('#d9342b'),                                                                                 # red
    f'<rect x="2" y="3.5" width="11" height="8" {W}/><path d="M2 3.5 L7.5 8 L13 3.5" {W}/>',        # e-mail
    '<rect x="4" y="3" width="2.4" height="9" fill="#ffffff" stroke="none"/><rect x="8.6" y="3" width="2.4" height="9" fill="#ffffff" stroke="none"/>',
    '<path d="M4.5 2.5 L12 7.5 L4.5 12.5 Z" fill="#ffffff" stroke="none"/>',                                     # play
    dot('#9a9a9a'),                                                                                 # disabled
    f'<circle cx="7.5" cy="7.5" r="5.8" fill="#d9342b" stroke="none"/><path d="M5 5 L10 10 M10 5 L5 10" {W}/>',  # error
]


def main():
    body = ''.join(f'<g transform="translate({S * i} 0)">{g}</g>' for i, g in enumerate(GLYPHS))
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{S * len(GLYPHS)}" height="{S}">{body}</svg>'
    with open('winui_badges.svg', 'w') as f:
        f.write(svg + '\n')
    subprocess.run(['convert', '-background', 'none', 'winui_badges.svg', 'PNG32:winui_badges.png'], check=True)


if __name__ == '__main__':
    main()
