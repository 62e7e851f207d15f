#!/usr/bin/env python3
"""Turns an xwd screen dump into a PNG.

Reads ZPixmap dumps of true-colour screens at 32, 24 or 16 bits per pixel
(Xvfb alone writes 32; with a compositor running the dump can come as
packed 24-bit pixels) and 8-bit pseudo-colour dumps through their colour
table. The channels come from the dump's own masks and byte order, each
line from its own stride, so padding at the end of a line is skipped.
"""
import struct
import sys
import zlib

XWD_VERSION = 7
ZPIXMAP = 2


class XwdError(Exception):
    pass


def _shift_and_scale(mask):
    """The right shift that brings the mask's lowest bit to bit 0, and the
    mask's width in bits."""
    if mask == 0:
        return 0, 0
    shift = 0
    while not (mask >> shift) & 1:
        shift += 1
    width = 0
    while (mask >> (shift + width)) & 1:
        width += 1
    return shift, width


def _channel(value, shift, width):
    if width == 0:
        return 0
    v = (value >> shift) & ((1 << width) - 1)
    if width >= 8:
        return v >> (width - 8)
    # Fewer than 8 bits: spread them over the whole byte.
    return (v * 255) // ((1 << width) - 1)


def read_xwd(data):
    """Answers (width, height, rows) with rows a list of RGB byte strings."""
    if len(data) < 100:
        raise XwdError('not an xwd dump: %d bytes' % len(data))
    fields = struct.unpack('>25I', data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    visual_class = fields[13]
    masks = fields[14:17]
    ncolors = fields[19]
    if version != XWD_VERSION:
        raise XwdError('xwd version %d, not %d' % (version, XWD_VERSION))
    if pixmap_format != ZPIXMAP:
        raise XwdError('only ZPixmap dumps are read (format %d)' % pixmap_format)
    if bits_per_pixel not in (8, 16, 24, 32):
        raise XwdError('%d bits per pixel are not read' % bits_per_pixel)
    if width == 0 or height == 0 or width > 32768 or height > 32768:
        raise XwdError('insane size %d x %d' % (width, height))
    if bytes_per_line < width * bits_per_pixel // 8:
        raise XwdError('lines of %d bytes cannot hold %d pixels' % (bytes_per_line, width))
    if header_size < 100 or ncolors > 65536:
        raise XwdError('damaged header')
    offset = header_size + ncolors * 12
    if offset + bytes_per_line * height > len(data):
        raise XwdError('truncated: %d bytes of pixels, %d expected'
                       % (len(data) - offset, bytes_per_line * height))
    step = bits_per_pixel // 8
    little = byte_order == 0

    # Pseudo-colour (and gray) screens keep their colours in the table.
    palette = None
    if bits_per_pixel == 8 and visual_class in (0, 1, 2, 3):
        palette = {}
        for i in range(ncolors):
            pixel, r, g, b = struct.unpack('>IHHH', data[header_size + i * 12: header_size + i * 12 + 10])
            palette[pixel] = bytes((r >> 8, g >> 8, b >> 8))
    else:
        shifts = [_shift_and_scale(m) for m in masks]
        if any(w == 0 for _, w in shifts):
            raise XwdError('a true-colour dump without colour masks')

    rows = []
    if palette is None and step == 4 and masks == (0xFF0000, 0xFF00, 0xFF):
        # The common case, done by slicing: B G R x (or x R G B).
        for y in range(height):
            line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
            rgb = bytearray(width * 3)
            if little:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            else:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
            rows.append(bytes(rgb))
        return width, height, rows
    if palette is None and step == 3 and masks == (0xFF0000, 0xFF00, 0xFF):
        for y in range(height):
            line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 3]
            rgb = bytearray(width * 3)
            if little:
                rgb[0::3], rgb[1::3], rgb[2::3] = line[2::3], line[1::3], line[0::3]
            else:
                rgb[:] = line
            rows.append(bytes(rgb))
        return width, height, rows

    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        rgb = bytearray()
        for x in range(width):
            px = line[x * step: x * step + step]
            value = int.from_bytes(px, 'little' if little else 'big')
            if palette is not None:
                rgb += palette.get(value, b'\x00\x00\x00')
            else:
                rgb += bytes(_channel(value, s, w) for s, w in shifts)
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(dst, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    raw = b''.join(b'\x00' + row for row in rows)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b'')
    with open(dst, 'wb') as out:
        out.write(png)


def convert(src, dst):
    with open(src, 'rb') as f:
        data = f.read()
    width, height, rows = read_xwd(data)
    write_png(dst, width, height, rows)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit('usage: xwd2png.py <dump.xwd> <image.png>')
    try:
        convert(sys.argv[1], sys.argv[2])
    except (XwdError, OSError) as e:
        raise SystemExit('xwd2png: %s: %s' % (sys.argv[1], e))
