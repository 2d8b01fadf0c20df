#!/usr/bin/env python3
"""Draws the command-icon strip buttons20.bmp from its table.

Usage: gen_botones.py TABLE CATALOGUE THEME_FOLDER OUTPUT
TABLE (data/symbols/buttons20.tsv) names an icon of the theme for an index; the
strip has one 20x20 column for every icon index of the command CATALOGUE
(src/app/settings/Comandas_catalogo.tsv). Theme icons are PNG files of the folder
(24x24 RGBA), scaled down by area; transparent pixels become magenta, the colour
the program makes transparent. Unlisted or missing icons get a numbered
placeholder. Standard library only.
"""
import struct
import sys
import zlib

SIDE = 20
MAGENTA = (255, 0, 255)
# 3x5 digits of the placeholders.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def read_png(path):
    """Width, height and rows of (r, g, b, a) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unsupported PNG")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append([tuple(line[x:x + channels]) + ((255,) if channels == 3 else ()) for x in range(0, stride, channels)])
    return width, height, rows


def scaled(width, height, rows):
    """The image averaged by area into SIDE x SIDE, alpha-weighted, over magenta."""
    out = []
    for y in range(SIDE):
        line = []
        for x in range(SIDE):
            y0, y1 = y * height / SIDE, (y + 1) * height / SIDE
            x0, x1 = x * width / SIDE, (x + 1) * width / SIDE
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y0), min(height, int(y1 + 0.999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(width, int(x1 + 0.999))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx)) * rows[sy][sx][3] / 255
                    for k in range(3):
                        acc[k] += rows[sy][sx][k] * w
                    acc[3] += w
            area = (y1 - y0) * (x1 - x0)
            alpha = acc[3] / area
            if alpha < 0.4:
                line.append(MAGENTA)
            else:
                # Half-transparent edges are blended with a light grey.
                line.append(tuple(round(acc[k] / acc[3] * alpha + 240 * (1 - alpha)) for k in range(3)))
        out.append(line)
    return out


def placeholder(index):
    img = [[MAGENTA] * SIDE for _ in range(SIDE)]
    for i in range(2, SIDE - 2):
        for a, b in ((i, 2), (i, SIDE - 3), (2, i), (SIDE - 3, i)):
            img[a][b] = (128, 128, 128)
    text = str(index)
    x = (SIDE - (4 * len(text) - 1)) // 2
    for ch in text:
        for n, bit in enumerate(DIGITS[int(ch)]):
            if bit == "1":
                img[7 + n // 3][x + n % 3] = (64, 64, 64)
        x += 4
    return img


def main():
    table, catalogue, theme, output = sys.argv[1:5]
    icons = {}
    for n, line in enumerate(open(table, encoding="utf-8"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.rstrip("\n").split("\t")
        if len(fields) < 2 or not fields[0].isdigit():
            sys.exit(f"{table}:{n}: INDEX<TAB>ICON expected")
        icons[int(fields[0])] = fields[1]
    last = 0
    for line in open(catalogue, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if line.startswith("#") or len(fields) < 4:
            continue
        for f in fields[2:4]:
            if f.isdigit():
                last = max(last, int(f))
    count = max(last, max(icons, default=0)) + 1
    columns = []
    for i in range(count):
        img = None
        if i in icons:
            try:
                img = scaled(*read_png(f"{theme}/{icons[i]}.png"))
            except (OSError, ValueError):
                img = None
        columns.append(img or placeholder(i))
    width = SIDE * count
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(SIDE - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for img in columns:
            for r, g, b in img[y]:
                row += bytes((b, g, r))
        pixels += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, SIDE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(output, "wb") as f:
        f.write(header + info + pixels)


main()
