#!/usr/bin/env python3
"""Draws the command-icon strip buttons20.bmp from its table.

Usage: gen_botones.py TABLE CATALOGUE THEME_FOLDER OUTPUT
TABLE (data/symbols/buttons20.tsv) names an icon of the theme for an index; the
strip has one 20x20 column for every icon index of the command CATALOGUE
(src/app/settings/Comandas_catalogo.tsv). An icon is a PNG file of the theme
folder (24x24 RGBA, scaled down by area) or "@NAME", a drawing of this script
(GLYPHS), either followed by "+BADGE": a small mark drawn in its lower right
corner (BADGES, or a number). Transparent pixels become magenta, the colour the
program makes transparent. Every icon index that a command uses must be listed,
and its theme icon readable; the others get a numbered placeholder.
Standard library only.
"""
import math
import struct
import sys
import zlib

SIDE = 20
MAGENTA = (255, 0, 255)
# 3x5 digits of the placeholders.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def read_png(path):
    """Width, height and rows of (r, g, b, a) of an 8-bit RGB, RGBA or palette PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, head, palette, alphas = 8, b"", None, [], b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alphas = body
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 3, 6) or interlace:
        raise ValueError("unsupported PNG")
    channels = {2: 3, 3: 1, 6: 4}[colour]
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
        if colour == 3:
            rows.append([palette[i] + ((alphas[i],) if i < len(alphas) else (255,)) for i in line])
        else:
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


INK, BLUE, RED, GREEN, BROWN, GREY = (40, 40, 40), (30, 90, 200), (200, 30, 30), (30, 150, 50), (140, 90, 40), \
    (128, 128, 128)


def put(img, x, y, colour):
    if 0 <= x < SIDE and 0 <= y < SIDE:
        img[y][x] = colour


def line(img, x0, y0, x1, y1, colour, dashed=False):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        if not dashed or i % 4 < 2:
            put(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def poly(img, points, colour, closed=False, thick=False):
    ends = points + points[:1] if closed else points
    for (x0, y0), (x1, y1) in zip(ends, ends[1:]):
        line(img, x0, y0, x1, y1, colour)
        if thick:
            line(img, x0 + 1, y0, x1 + 1, y1, colour)


def circle(img, cx, cy, r, colour, fill=None):
    for y in range(SIDE):
        for x in range(SIDE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if fill and d < r - 0.5:
                img[y][x] = fill
            elif abs(d - r) < 0.5:
                img[y][x] = colour


def box(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(img, x, y, colour)


def arrow(img, x0, y0, x1, y1, colour):
    line(img, x0, y0, x1, y1, colour)
    dx, dy = (x1 > x0) - (x1 < x0), (y1 > y0) - (y1 < y0)
    for k in (1, 2):
        put(img, x1 - dx * k - dy * k, y1 - dy * k + dx * k, colour)
        put(img, x1 - dx * k + dy * k, y1 - dy * k - dx * k, colour)


def vertices(img, points):
    for x, y in points:
        box(img, x - 1, y - 1, x + 1, y + 1, BLUE)


def g_line(img):
    pts = [(2, 14), (7, 5), (12, 11), (17, 3)]
    poly(img, pts, INK)
    vertices(img, pts)


def g_polygon(img):
    pts = [(3, 5), (15, 2), (17, 14), (6, 17)]
    for y in range(SIDE):
        for x in range(SIDE):
            if 5 < x < 15 and 5 < y < 15:
                img[y][x] = (170, 220, 170)
    poly(img, pts, INK, closed=True)
    vertices(img, pts)


def g_crosshair(img):
    circle(img, 9.5, 9.5, 6, INK)
    line(img, 9, 1, 9, 18, INK)
    line(img, 1, 9, 18, 9, INK)
    box(img, 9, 9, 10, 10, RED)


def g_rings(img):
    for r in (3, 6, 9):
        circle(img, 9.5, 9.5, r, BLUE)


def g_ring(img):
    circle(img, 9.5, 9.5, 8, RED)
    circle(img, 9.5, 9.5, 7, RED)
    box(img, 9, 9, 10, 10, INK)


def g_turn(img):
    circle(img, 9.5, 9.5, 7, BLUE)
    arrow(img, 10, 10, 16, 10, RED)
    box(img, 9, 9, 10, 10, INK)


def g_segment(img):
    poly(img, [(2, 15), (7, 6)], BLUE, thick=True)
    poly(img, [(7, 6), (12, 13)], RED, thick=True)
    poly(img, [(12, 13), (17, 4)], GREEN, thick=True)


def g_separator(img):
    line(img, 2, 9, 17, 9, GREY)
    line(img, 2, 10, 17, 10, (230, 230, 230))


def g_vectors(img):
    box(img, 3, 14, 4, 15, INK)
    arrow(img, 4, 14, 17, 14, BLUE)
    arrow(img, 4, 14, 14, 3, RED)


def g_perspective(img):
    poly(img, [(7, 3), (12, 3), (18, 17), (1, 17)], INK, closed=True)
    for k in (6, 11):
        line(img, 7 - k * 6 // 14, 3 + k, 12 + k * 6 // 14, 3 + k, GREY)
    line(img, 9, 3, 9, 17, GREY)


def g_zoombar(img):
    box(img, 9, 2, 10, 17, GREY)
    for y in (2, 17):
        line(img, 6, y, 13, y, INK)
    box(img, 6, 8, 13, 11, BLUE)


def g_elastic(img):
    line(img, 3, 15, 16, 4, INK, dashed=True)
    vertices(img, [(3, 15), (16, 4)])


def g_split(img):
    poly(img, [(2, 15), (7, 10)], INK, thick=True)
    poly(img, [(11, 8), (17, 3)], INK, thick=True)
    line(img, 6, 4, 13, 15, RED)


def g_join(img):
    poly(img, [(2, 15), (9, 9)], INK, thick=True)
    poly(img, [(9, 9), (17, 4)], BLUE, thick=True)
    box(img, 8, 8, 10, 10, RED)


def g_magnet(img):
    for x0 in (4, 13):
        box(img, x0, 3, x0 + 2, 12, RED)
        box(img, x0, 3, x0 + 2, 5, GREY)
    circle(img, 9.5, 12, 5, RED)
    circle(img, 9.5, 12, 4, RED)
    box(img, 7, 3, 12, 12, MAGENTA)


def g_heading(img):
    arrow(img, 9, 17, 9, 2, RED)
    line(img, 10, 17, 10, 2, RED)
    poly(img, [(5, 17), (9, 11), (14, 17)], INK, closed=True)


def g_layers(img):
    for k, colour in enumerate((BLUE, GREEN, BROWN)):
        y = 4 + 5 * k
        poly(img, [(2, y + 3), (9, y), (17, y + 3), (10, y + 6)], colour, closed=True)


def g_parallel(img):
    line(img, 2, 12, 17, 3, INK)
    line(img, 2, 16, 17, 7, INK)
    arrow(img, 9, 15, 8, 11, RED)


def g_flag(img):
    line(img, 5, 2, 5, 17, INK)
    line(img, 6, 2, 6, 17, INK)
    for y in range(2, 10):
        for x in range(7, 7 + (8 - abs(y - 6)) * 3 // 2):
            put(img, x, y, RED)


def g_road(img):
    line(img, 8, 2, 2, 17, INK)
    line(img, 11, 2, 17, 17, INK)
    line(img, 9, 3, 9, 17, (230, 180, 0), dashed=True)
    line(img, 10, 3, 10, 17, (230, 180, 0), dashed=True)


def g_profile(img):
    line(img, 2, 17, 17, 17, INK)
    line(img, 2, 2, 2, 17, INK)
    poly(img, [(3, 14), (6, 9), (9, 12), (13, 4), (17, 10)], BROWN, thick=True)


def g_mountain(img):
    for y in range(3, 17):
        half = (y - 3) * 8 // 13
        for x in range(9 - half, 10 + half + 1):
            put(img, x, y, (255, 255, 255) if y < 7 else BROWN if y < 12 else GREEN)
    poly(img, [(1, 16), (9, 3), (10, 3), (18, 16)], INK, closed=True)


def g_tree(img):
    box(img, 2, 2, 6, 5, BLUE)
    line(img, 4, 6, 4, 15, INK)
    for y in (9, 15):
        line(img, 5, y, 9, y, INK)
        box(img, 10, y - 2, 16, y + 1, GREEN)


def g_frames(img):
    poly(img, [(2, 2), (12, 2), (12, 11), (2, 11)], BLUE, closed=True)
    poly(img, [(7, 7), (17, 7), (17, 17), (7, 17)], RED, closed=True)


def g_opacity(img):
    for y in range(3, 17):
        for x in range(3, 17):
            img[y][x] = (255, 255, 255) if (x // 3 + y // 3) % 2 else (170, 170, 170)
            if x + y > 19:
                img[y][x] = tuple((c + b) // 2 for c, b in zip(img[y][x], BLUE))
    poly(img, [(3, 3), (16, 3), (16, 16), (3, 16)], INK, closed=True)


def g_smooth(img):
    prev = None
    for x in range(2, 18):
        y = round(10 - 6 * math.sin((x - 2) / 15 * 2 * math.pi))
        if prev:
            line(img, prev[0], prev[1], x, y, BLUE)
        prev = (x, y)
    poly(img, [(2, 13), (6, 4), (10, 16), (14, 4), (17, 13)], GREY)


def g_sun(img):
    circle(img, 9.5, 9.5, 4, (200, 140, 0), fill=(250, 200, 0))
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        for k in (6, 7, 8):
            put(img, round(9.5 + dx * k), round(9.5 + dy * k), (200, 140, 0))
            put(img, round(9.5 - dx * k), round(9.5 - dy * k), (200, 140, 0))


GLYPHS = {name[2:]: f for name, f in globals().items() if name.startswith("g_")}


def badge_back(img):
    box(img, 11, 11, 19, 19, (255, 255, 255))


def b_plus(img):
    badge_back(img)
    box(img, 12, 14, 18, 16, GREEN)
    box(img, 14, 12, 16, 18, GREEN)


def b_minus(img):
    badge_back(img)
    box(img, 12, 14, 18, 16, RED)


def b_cross(img):
    badge_back(img)
    for k in range(7):
        for d in (0, 1):
            put(img, 12 + k, 12 + k + d, RED)
            put(img, 18 - k, 12 + k + d, RED)


def b_check(img):
    badge_back(img)
    for x0, y0, x1, y1 in ((12, 15, 14, 17), (14, 17, 18, 12)):
        line(img, x0, y0, x1, y1, GREEN)
        line(img, x0, y0 + 1, x1, y1 + 1, GREEN)


def b_dot(img):
    badge_back(img)
    circle(img, 15, 15, 3, BLUE, fill=BLUE)


def b_arrow(dx, dy):
    def draw(img):
        badge_back(img)
        arrow(img, 15 - 3 * dx, 15 - 3 * dy, 15 + 3 * dx, 15 + 3 * dy, BLUE)
        arrow(img, 15 - 3 * dx + dy, 15 - 3 * dy + dx, 15 + 3 * dx + dy, 15 + 3 * dy + dx, BLUE)
    return draw


BADGES = {"plus": b_plus, "minus": b_minus, "cross": b_cross, "check": b_check, "dot": b_dot,
          "up": b_arrow(0, -1), "down": b_arrow(0, 1), "left": b_arrow(-1, 0), "right": b_arrow(1, 0)}


def number_badge(img, text):
    width = 4 * len(text) + 1
    x = SIDE - width
    box(img, x, 13, SIDE - 1, 19, (255, 255, 255))
    for ch in text:
        for n, bit in enumerate(DIGITS[int(ch)]):
            if bit == "1":
                img[14 + n // 3][x + 1 + n % 3] = RED
        x += 4


def drawn(icon, theme):
    """The image of a table entry; OSError or ValueError when its theme icon cannot be read."""
    base, _, mark = icon.partition("+")
    if base.startswith("@"):
        img = [[MAGENTA] * SIDE for _ in range(SIDE)]
        GLYPHS[base[1:]](img)
    else:
        img = scaled(*read_png(f"{theme}/{base}.png"))
    if mark.isdigit():
        number_badge(img, mark)
    elif mark:
        BADGES[mark](img)
    return img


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
        base, _, mark = fields[1].partition("+")
        if base.startswith("@") and base[1:] not in GLYPHS or mark and not mark.isdigit() and mark not in BADGES:
            sys.exit(f"{table}:{n}: unknown drawing {fields[1]!r}")
        icons[int(fields[0])] = fields[1]
    used = set()
    for text in open(catalogue, encoding="utf-8"):
        fields = text.rstrip("\n").split("\t")
        if text.startswith("#") or len(fields) < 4:
            continue
        used.update(int(f) for f in fields[2:4] if f.isdigit())
    if used - icons.keys():
        sys.exit(f"{table}: no icon for the indices {sorted(used - icons.keys())} of the catalogue")
    last = max(used, default=0)
    count = max(last, max(icons, default=0)) + 1
    columns = []
    for i in range(count):
        try:
            columns.append(drawn(icons[i], theme) if i in icons else placeholder(i))
        except (OSError, ValueError) as e:
            sys.exit(f"{table}: icon {i} ({icons[i]}): {e}")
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
