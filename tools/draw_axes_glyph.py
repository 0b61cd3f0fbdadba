#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the 20 x 20 glyph of the axes button S14 pixel by pixel.

A 16-colour PNG: black axes with arrow heads right and up, a blue wave rising
through their crossing, on silver that the palette marks transparent. Needs
no packages beyond Python. Run from the project root; prints a preview.
"""
import math, struct, zlib
W = H = 20
SILVER, BLACK, BLUE = 0, 1, 2
img = [[SILVER] * W for _ in range(H)]
ox, oy = 8, 11  # crossing of the axes
for x in range(1, 18):
    img[oy][x] = BLACK
for y in range(2, 19):
    img[y][ox] = BLACK
for d in (1, 2):  # arrow heads: right and up
    img[oy - d][17 - d] = img[oy + d][17 - d] = BLACK
    img[2 + d][ox - d] = img[2 + d][ox + d] = BLACK
img[oy][17] = BLACK; img[2][ox] = BLACK
# the wave is drawn over the axes so that it is seen to pass their crossing
prev = None
for x in range(1, 19):
    y = round(oy - 0.75 * (x - ox) - 2.0 * math.sin((x - ox) * 2 * math.pi / 8))
    y = max(1, min(18, y))
    if prev is not None:
        lo, hi = sorted((prev, y))
        for yy in range(lo, hi + 1):
            # join steep steps on the column where the curve is closer
            img[yy][x if abs(yy - y) <= abs(yy - prev) else x - 1] = BLUE
    img[y][x] = BLUE
    prev = y
for row in img:
    print(''.join('.#o'[v] for v in row))
palette = [(192, 192, 192), (0, 0, 0), (0, 0, 255)] + [(0, 0, 0)] * 13
raw = b''
for row in img:
    line = bytearray([0])
    for i in range(0, W, 2):
        line.append((row[i] << 4) | row[i + 1])
    raw += bytes(line)
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 4, 3, 0, 0, 0)) \
    + chunk(b'PLTE', b''.join(bytes(c) for c in palette)) + chunk(b'tRNS', b'\x00') \
    + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
open('resources/icons/axes-glyph.png', 'wb').write(png)
