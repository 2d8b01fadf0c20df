#!/usr/bin/env python3
"""Draws the splash and about pictures of the program (RGBA PNG, rounded corners
transparent for the blended window): an evening sky over mountain ridges, a
paraglider, and the program name in a block font; the splash has a light band at
the bottom for its link and close button.

usage: gen_splash.py OUTDIR"""

import math
import os
import struct
import sys
import zlib

# 5 x 7 glyphs of the letters the pictures write.
GLYPHS = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    " ": ["00000"] * 7,
}


def png(path, width, height, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def ridge(x, width, seed, base, amp):
    u = x / width
    return base - amp * (0.55 * math.sin(u * 7.1 + seed) + 0.3 * math.sin(u * 17.3 + 2 * seed)
                         + 0.15 * math.sin(u * 41.0 + 3 * seed))


def draw(width, height, title_y, strip=0):
    """strip: the height of a light band at the bottom (for the splash's link and
    close button)."""
    px = bytearray(width * height * 4)
    top, horizon = (18, 32, 78), (238, 150, 84)
    far, near = (70, 64, 104), (28, 26, 44)
    radius = 18
    for y in range(height):
        sky = mix(top, horizon, min(1.0, y / (height * 0.72)))
        for x in range(width):
            c = sky
            if y > ridge(x, width, 1.3, height * 0.70, height * 0.10):
                c = far
            if y > ridge(x, width, 4.1, height * 0.86, height * 0.07):
                c = near
            if y >= height - strip:
                c = (225, 225, 230)
            # Rounded corners are transparent.
            dx = max(radius - x, x - (width - 1 - radius), 0)
            dy = max(radius - y, y - (height - 1 - radius), 0)
            alpha = 255 if dx * dx + dy * dy <= radius * radius else 0
            i = (y * width + x) * 4
            px[i:i + 4] = bytes((*c, alpha))

    def dot(x, y, c):
        if 0 <= x < width and 0 <= y < height:
            i = (y * width + x) * 4
            px[i:i + 3] = bytes(c)

    # The paraglider: an arched wing, its lines and the pilot.
    cx, cy, span = int(width * 0.80), int(height * 0.10), int(width * 0.09)
    for k in range(-span, span + 1):
        arch = int(cy - math.sqrt(max(0, span * span - k * k)) * 0.35)
        for t in range(7):
            dot(cx + k, arch + t, (250, 210, 40) if (k // 9) % 2 else (220, 60, 40))
    pilot = (cx, cy + int(span * 0.9))
    for end in (-span, -span // 2, 0, span // 2, span):
        ex, ey = cx + end, int(cy - math.sqrt(max(0, span * span - end * end)) * 0.35) + 6
        for s in range(60):
            dot(int(ex + (pilot[0] - ex) * s / 60), int(ey + (pilot[1] - ey) * s / 60), (40, 40, 50))
    for yy in range(pilot[1], pilot[1] + 8):
        for xx in range(pilot[0] - 3, pilot[0] + 4):
            dot(xx, yy, (30, 30, 40))

    # The program name.
    text, scale = "ZarvoGPS", max(4, width // 90)
    x0 = (width - len(text) * 6 * scale) // 2
    for n, ch in enumerate(text):
        for r, row in enumerate(GLYPHS[ch]):
            for c, bit in enumerate(row):
                if bit == "1":
                    for yy in range(scale):
                        for xx in range(scale):
                            dot(x0 + (n * 6 + c) * scale + xx + 3, title_y + r * scale + yy + 3, (10, 10, 20))
                            dot(x0 + (n * 6 + c) * scale + xx, title_y + r * scale + yy, (255, 255, 255))
    return px


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "Splash_Virn_V6.png"), 654, 474, draw(654, 474, 170, 17))
    png(os.path.join(out, "About_ZarvoGPS.png"), 664, 469, draw(664, 469, 150))


if __name__ == "__main__":
    main()
