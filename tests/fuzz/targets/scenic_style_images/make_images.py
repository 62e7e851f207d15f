#!/usr/bin/env python3
"""Writes the tiny images the Scenic style fuzz target loads (run from this folder)."""
import struct
import zlib


def png(path, width, height, pixel):
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)


# name: (width, height) of the whole strip; frames of 4 x 4 stacked (lists side by side).
IMAGES = {
    "FUZZ_MENU_ITEM_BACK": (4, 8),
    "FUZZ_MENU_ITEM_MARKER_C": (4, 8),
    "FUZZ_RB_BTN_CHECK": (4, 48),
    "FUZZ_RB_CAT_TAB": (4, 12),
    "FUZZ_RB_BTN_LAUNCH_ICON": (16, 4),
    "FUZZ_RB_CTX_R_CAT_TAB": (4, 12),
}
for name, (w, h) in IMAGES.items():
    png(name + ".png", w, h, lambda x, y: (40 * x % 256, 20 * y % 256, 200, 255 if (x + y) % 3 else 128))
rc = "// Tiny images of the Scenic style fuzz target, written by make_images.py.\n"
rc += "".join('%s PNG "%s.png"\n' % (name, name) for name in IMAGES)
open("fuzz.rc", "w").write(rc)
