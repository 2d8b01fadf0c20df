#!/usr/bin/env python3
"""Run-length BMPs (4 and 8 bits) and BMPs with colour masks, made here byte by
byte, decode through zarvo-draw to what Pillow decodes from them, pixel for pixel,
whether saved as a 24-bit BMP or as a PNG."""

import os
import random
import struct
import subprocess
import sys
import tempfile

from PIL import Image

BIN = sys.argv[1]
DRAW = os.path.join(BIN, "zarvo-draw")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def bmp(w, h, bits, compression, table, pixels):
    """File header, 40-byte info header, table (palette entries or masks), pixels."""
    colours = len(table) if bits <= 8 else 0
    extra = b"".join(struct.pack("<I", e) for e in table)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, compression, len(pixels), 2835, 2835, colours, 0)
    offset = 14 + len(info) + len(extra)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + extra + pixels


def palette(n, rnd):
    return [rnd.randrange(1 << 24) for _ in range(n)]


def rle_rows(w, h, bits, colours, rnd):
    """Rows as an encoder writes them: runs and absolute runs of indexes in the
    table that fill each row exactly, an end of line after each and an end of
    bitmap at the end. 4-bit absolute runs have even lengths (their odd form is
    read differently by Pillow)."""
    out = bytearray()

    def index():
        return rnd.randrange(colours)

    for _ in range(h):
        x = 0
        while x < w:
            left = w - x
            if left >= 4 and rnd.random() < 0.4:
                # Counts below 3 are escapes, not absolute runs.
                if bits == 4:
                    n = 2 * rnd.randrange(2, min(left, 40) // 2 + 1)
                    data = bytes(index() << 4 | index() for _ in range(n // 2))
                else:
                    n = rnd.randrange(3, min(left, 40) + 1)
                    data = bytes(index() for _ in range(n))
                out += bytes([0, n]) + data + (b"\0" if len(data) % 2 else b"")
            else:
                n = rnd.randrange(1, min(left, 255) + 1)
                out += bytes([n, index() << 4 | index() if bits == 4 else index()])
            x += n
        out += b"\0\0"
    return bytes(out + b"\0\1")


def masked(w, h, bits, masks, rnd):
    stride = (w * bits + 31) // 32 * 4
    rows = b""
    for _ in range(h):
        row = bytes(rnd.randrange(256) for _ in range(w * bits // 8))
        rows += row + b"\0" * (stride - len(row))
    return bmp(w, h, bits, 3, masks, rows)


def fixtures(d):
    rnd = random.Random(20261228)
    files = {
        "rle4_odd_width.bmp": bmp(13, 7, 4, 2, palette(16, rnd), rle_rows(13, 7, 4, 16, rnd)),
        "rle4_wide.bmp": bmp(300, 5, 4, 2, palette(16, rnd), rle_rows(300, 5, 4, 16, rnd)),
        "rle4_few_colours.bmp": bmp(9, 9, 4, 2, palette(5, rnd), rle_rows(9, 9, 4, 5, rnd)),
        "rle8.bmp": bmp(37, 11, 8, 1, palette(256, rnd), rle_rows(37, 11, 8, 256, rnd)),
        # Masks of the layouts Pillow knows beyond 5-6-5, 5-5-5 and blue-green-red.
        "masks_32_xbgr.bmp": masked(7, 5, 32, [0xFF000000, 0xFF0000, 0xFF00], rnd),
        "masks_24.bmp": masked(7, 5, 24, [0xFF0000, 0xFF00, 0xFF], rnd),
        "masks_32_zero.bmp": masked(6, 4, 32, [0, 0, 0], rnd),
    }
    for name, data in files.items():
        with open(os.path.join(d, name), "wb") as f:
            f.write(data)
    return list(files)


def differing(a, b):
    if a.size != b.size:
        return f"size {a.size} against {b.size}"
    n = sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)
    return f"{n} pixels differ" if n else None


def main():
    with tempfile.TemporaryDirectory() as d:
        for name in fixtures(d):
            src = os.path.join(d, name)
            want = Image.open(src).convert("RGB")
            before = len(failures)
            for out, extra in [(name + ".24.bmp", ["--depth", "24"]), (name + ".png", [])]:
                out = os.path.join(d, out)
                r = subprocess.run([DRAW, "img-convert", src, out, *extra], capture_output=True, text=True)
                check(r.returncode == 0, f"{name} -> {out}: {r.stderr.strip()}")
                if r.returncode:
                    continue
                diff = differing(Image.open(out).convert("RGB"), want)
                check(diff is None, f"{name} -> {os.path.basename(out)}: {diff} from Pillow's decode")
            if len(failures) == before:
                print(f"{name}: same as Pillow")
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)


if __name__ == "__main__":
    main()
