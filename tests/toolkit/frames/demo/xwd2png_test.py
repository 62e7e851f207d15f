#!/usr/bin/env python3
"""The screenshot converter reads the pixel layouts xwd writes: 32-bit and
packed 24-bit true colour in either byte order, padded lines, 16-bit 5-6-5
and 8-bit colour tables; damaged dumps get a clear error."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd2png  # noqa: E402

# A 3 x 2 picture: red, green, blue / white, black, a grey-ish mix.
PICTURE = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)],
           [(255, 255, 255), (0, 0, 0), (18, 52, 86)]]
RGB_MASKS = (0xFF0000, 0xFF00, 0xFF)


def make_xwd(bits, little, pad=0, masks=RGB_MASKS, pack=None, colors=b'', ncolors=0, visual=4,
             version=7, cut=0):
    """An xwd dump of PICTURE; pack turns (r, g, b) into the pixel value."""
    pack = pack or (lambda r, g, b: (r << 16) | (g << 8) | b)
    step = bits // 8
    width, height = 3, 2
    stride = width * step + pad
    name = b'shot\x00'
    header_size = 100 + len(name)
    header = struct.pack('>25I', header_size, version, 2, 24, width, height, 0,
                         0 if little else 1, 32, 0 if little else 1, 32, bits, stride,
                         visual, masks[0], masks[1], masks[2], 8, 256, ncolors,
                         width, height, 0, 0, 0)
    pixels = bytearray()
    for row in PICTURE:
        for rgb in row:
            pixels += pack(*rgb).to_bytes(step, 'little' if little else 'big')
        pixels += b'\xAA' * pad  # padding is never read as a pixel
    data = header + name + colors + bytes(pixels)
    return data[:len(data) - cut] if cut else data


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows = []
    for y in range(height):
        line = raw[y * (width * 3 + 1) + 1:(y + 1) * (width * 3 + 1)]
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
    return rows


class XwdToPngTest(unittest.TestCase):
    def convert(self, dump):
        with tempfile.TemporaryDirectory() as tmp:
            src, dst = os.path.join(tmp, 'in.xwd'), os.path.join(tmp, 'out.png')
            open(src, 'wb').write(dump)
            xwd2png.convert(src, dst)
            return read_png(dst)

    def test_true_colour_layouts(self):
        cases = [
            ('32 bits, LSB first', dict(bits=32, little=True)),
            ('32 bits, MSB first', dict(bits=32, little=False)),
            ('packed 24 bits, LSB first', dict(bits=24, little=True)),
            ('packed 24 bits, MSB first', dict(bits=24, little=False)),
            ('packed 24 bits, padded lines', dict(bits=24, little=True, pad=3)),
            ('32 bits, padded lines', dict(bits=32, little=True, pad=8)),
            ('32 bits, blue in the high byte', dict(bits=32, little=True, masks=(0xFF, 0xFF00, 0xFF0000),
                                                    pack=lambda r, g, b: (b << 16) | (g << 8) | r)),
        ]
        for name, args in cases:
            with self.subTest(name):
                self.assertEqual(self.convert(make_xwd(**args)), PICTURE)

    def test_sixteen_bit_spreads_short_channels(self):
        dump = make_xwd(16, True, masks=(0xF800, 0x07E0, 0x001F),
                        pack=lambda r, g, b: ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
        rows = self.convert(dump)
        self.assertEqual(rows[0][:3], [(255, 0, 0), (0, 255, 0), (0, 0, 255)])
        self.assertEqual(rows[1][0], (255, 255, 255))

    def test_eight_bit_colour_table(self):
        table = [(0, (255, 0, 0)), (1, (0, 255, 0)), (2, (0, 0, 255)),
                 (3, (255, 255, 255)), (4, (0, 0, 0)), (5, (18, 52, 86))]
        colors = b''.join(struct.pack('>IHHHBB', i, r * 257, g * 257, b * 257, 7, 0) for i, (r, g, b) in table)
        index = {rgb: i for i, rgb in table}
        dump = make_xwd(8, True, masks=(0, 0, 0), pack=lambda r, g, b: index[(r, g, b)],
                        colors=colors, ncolors=len(table), visual=3)
        self.assertEqual(self.convert(dump), PICTURE)

    def test_damaged_dumps_get_a_clear_error(self):
        cases = [
            ('truncated pixels', make_xwd(24, True, cut=5), 'truncated'),
            ('another version', make_xwd(32, True, version=6), 'version'),
            ('short header', make_xwd(32, True)[:60], 'not an xwd dump'),
            ('no masks', make_xwd(32, True, masks=(0, 0, 0)), 'masks'),
        ]
        for name, dump, text in cases:
            with self.subTest(name):
                with self.assertRaises(xwd2png.XwdError) as caught:
                    self.convert(dump)
                self.assertIn(text, str(caught.exception))


if __name__ == '__main__':
    unittest.main()
