#!/usr/bin/env python3
"""Writes the file dialog's toolbar images from SVG drawn here: New folder
and Change view (16 x 16 each) in colour and greyed, and the view-style
strip (large icons, details, small icons, list). Needs ImageMagick's
convert. Run from this folder: ./make_file_dialog_images.py"""
import subprocess


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>'


def write(name, w, h, body):
    with open(name + '.svg', 'w') as f:
        f.write(svg(w, h, body) + '\n')
    subprocess.run(['convert', '-background', 'none', name + '.svg', 'PNG32:' + name + '.png'], check=True)


def new_folder(x, ink, fill, star):
    return (f'<g transform="translate({x} 0)">'
            f'<path d="M1.5 4.5 L1.5 13.5 L12.5 13.5 L12.5 5.5 L6.5 5.5 L5 3.5 L1.5 3.5 Z" fill="{fill}" stroke="{ink}"/>'
            f'<path d="M12.5 0.5 L12.5 6.5 M9.5 3.5 L15.5 3.5" stroke="{star}" stroke-width="1.6"/></g>')


def views_button(x, ink):
    return (f'<g transform="translate({x} 0)" fill="{ink}">'
            '<rect x="2" y="2" width="5" height="5"/><rect x="9" y="2" width="5" height="5"/>'
            '<rect x="2" y="9" width="5" height="5"/><rect x="9" y="9" width="5" height="5"/></g>')


def view(i, ink):
    x = 16 * i
    if i == 0:  # large icons
        return f'<rect x="{x + 2.5}" y="2.5" width="11" height="11" fill="#ffffff" stroke="{ink}"/>'
    if i == 1:  # details
        return ''.join(f'<rect x="{x + 1}" y="{y}" width="14" height="2" fill="{ink}"/>' for y in (2, 6, 10, 14)[:3]) + \
            f'<rect x="{x + 1}" y="13" width="14" height="1" fill="{ink}"/>'
    if i == 2:  # small icons
        return ''.join(f'<rect x="{x + dx}" y="{dy}" width="5" height="5" fill="{ink}"/>'
                       for dx in (2, 9) for dy in (2, 9))
    return ''.join(f'<rect x="{x + 1}" y="{y}" width="3" height="3" fill="{ink}"/>'
                   f'<rect x="{x + 5}" y="{y + 1}" width="10" height="1" fill="{ink}"/>' for y in (1, 6, 11))


def main():
    write('file_dialog_toolbar', 32, 16, new_folder(0, '#8a6a10', '#f2c94c', '#2a7a2a') + views_button(16, '#2a5d9a'))
    write('file_dialog_toolbar_disabled', 32, 16, new_folder(0, '#a0a0a0', '#e0e0e0', '#a0a0a0') +
          views_button(16, '#a0a0a0'))
    write('file_dialog_views', 64, 16, ''.join(view(i, '#303030') for i in range(4)))


if __name__ == '__main__':
    main()
