#!/usr/bin/env python3
"""Turns an xwd screen dump (24/32-bit ZPixmap, as Xvfb writes it) into a PNG."""
import struct
import sys
import zlib


def convert(src, dst):
    data = open(src, 'rb').read()
    fields = struct.unpack('>25I', data[:100])
    header_size, _, _, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise SystemExit('only 32 bits per pixel are read')
    offset = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        row = bytearray(b'\x00')
        for x in range(width):
            px = line[x * 4: x * 4 + 4]
            value = struct.unpack('<I' if byte_order == 0 else '>I', px)[0]
            row += bytes(((value >> 16) & 255, (value >> 8) & 255, value & 255))
        rows.append(bytes(row))
    raw = b''.join(rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b'')
    open(dst, 'wb').write(png)


if __name__ == '__main__':
    convert(sys.argv[1], sys.argv[2])
