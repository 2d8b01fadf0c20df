#!/usr/bin/env python3
"""Draws the symbol sets and cursors of the program folder.

Usage: gen_simbolos.py GARMIN_TABLE SYMBOLS_FOLDER CURSORS_FOLDER

Writes, as 24-bit BMP files on magenta (the key colour that the program takes from
the top-right pixel as transparent):
  SYMBOLS_FOLDER/garmin.zip       one 16 x 16 mark per symbol name of the Garmin
                                  table (its id and name columns; names compared ignoring case)
  SYMBOLS_FOLDER/movingmap.zip    the moving-map icons
  SYMBOLS_FOLDER/garmin_edge.zip  the course-point icons of course tracks
  SYMBOLS_FOLDER/internal/shortcut.bmp  the default marker
  SYMBOLS_FOLDER/internal/pktrk.bmp     the kilometre post of tracks
  SYMBOLS_FOLDER/internal/thermal.bmp   a thermal of a flight
  SYMBOLS_FOLDER/internal/transition.bmp  a straight run of a flight
  SYMBOLS_FOLDER/internal/start.bmp, stop.bmp, marcha.bmp, end.bmp  the start of a
                                  track, a stop, moving on again and the end
  SYMBOLS_FOLDER/internal/error.bmp, colision.bmp  a mobile's stale position and
                                  a terrain-collision point of the moving map
  SYMBOLS_FOLDER/radar1.bmp       the default speed-camera symbol
and the eleven 32 x 32 program cursors as X bitmaps, CURSORS_FOLDER/NAME.xbm (1 =
black) with NAME_mask.xbm (1 = shown) and the hotspot in the picture file.

A mark is a badge of a colour and shape taken from the words of the name (colour
words, shape words), with the first letter or digit of the name (the last one for
"Letter" and "Number" symbols). Archives are written with fixed dates so that a
build makes the same bytes every time.
"""

import csv
import pathlib
import struct
import sys
import zipfile

KEY = (255, 0, 255)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)

COLOURS = {
    "red": (210, 30, 30), "green": (20, 160, 40), "blue": (30, 70, 220), "white": (245, 245, 245),
    "black": (20, 20, 20), "amber": (240, 170, 0), "orange": (255, 120, 0), "violet": (140, 40, 190),
    "yellow": (240, 220, 0),
}
SHAPES = ("diamond", "square", "circle", "triangle", "flag", "oval", "rectangle", "box", "cube", "booble",
          "dot", "bouy")

# 3 x 5 glyphs, rows from the top, "#" set.
FONT = {
    "A": (".#.", "#.#", "###", "#.#", "#.#"), "B": ("##.", "#.#", "##.", "#.#", "##."),
    "C": (".##", "#..", "#..", "#..", ".##"), "D": ("##.", "#.#", "#.#", "#.#", "##."),
    "E": ("###", "#..", "##.", "#..", "###"), "F": ("###", "#..", "##.", "#..", "#.."),
    "G": (".##", "#..", "#.#", "#.#", ".##"), "H": ("#.#", "#.#", "###", "#.#", "#.#"),
    "I": ("###", ".#.", ".#.", ".#.", "###"), "J": ("..#", "..#", "..#", "#.#", ".#."),
    "K": ("#.#", "#.#", "##.", "#.#", "#.#"), "L": ("#..", "#..", "#..", "#..", "###"),
    "M": ("#.#", "###", "###", "#.#", "#.#"), "N": ("##.", "#.#", "#.#", "#.#", "#.#"),
    "O": (".#.", "#.#", "#.#", "#.#", ".#."), "P": ("##.", "#.#", "##.", "#..", "#.."),
    "Q": (".#.", "#.#", "#.#", "##.", ".##"), "R": ("##.", "#.#", "##.", "#.#", "#.#"),
    "S": (".##", "#..", ".#.", "..#", "##."), "T": ("###", ".#.", ".#.", ".#.", ".#."),
    "U": ("#.#", "#.#", "#.#", "#.#", "###"), "V": ("#.#", "#.#", "#.#", "#.#", ".#."),
    "W": ("#.#", "#.#", "###", "###", "#.#"), "X": ("#.#", "#.#", ".#.", "#.#", "#.#"),
    "Y": ("#.#", "#.#", ".#.", ".#.", ".#."), "Z": ("###", "..#", ".#.", "#..", "###"),
    "0": ("###", "#.#", "#.#", "#.#", "###"), "1": (".#.", "##.", ".#.", ".#.", "###"),
    "2": ("##.", "..#", ".#.", "#..", "###"), "3": ("###", "..#", ".##", "..#", "###"),
    "4": ("#.#", "#.#", "###", "..#", "..#"), "5": ("###", "#..", "##.", "..#", "##."),
    "6": ("###", "#..", "###", "#.#", "###"), "7": ("###", "..#", ".#.", "#..", "#.."),
    "8": ("###", "#.#", "###", "#.#", "###"), "9": ("###", "#.#", "###", "..#", "###"),
    "_": ("...", "...", "...", "...", "###"),
}


class Picture:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, test, c):
        for y in range(self.h):
            for x in range(self.w):
                if test(x + 0.5, y + 0.5):
                    self.px[y][x] = c

    def outline(self, inside, c):
        """Pixels outside the shape that touch it."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5):
                    continue
                if any(inside(x + 0.5 + dx, y + 0.5 + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    marks.append((x, y))
        for x, y in marks:
            self.px[y][x] = c

    def glyph(self, ch, x0, y0, c, scale=1):
        for row, bits in enumerate(FONT.get(ch.upper(), ())):
            for col, bit in enumerate(bits):
                if bit == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            self.put(x0 + col * scale + dx, y0 + row * scale + dy, c)

    def bmp(self):
        """A 24-bit bottom-up BMP file."""
        stride = (self.w * 3 + 3) & ~3
        body = b""
        for row in reversed(self.px):
            line = b"".join(bytes((b, g, r)) for r, g, b in row)
            body += line + b"\0" * (stride - len(line))
        header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
        return header + info + body


def inside_polygon(x, y, pts):
    n, hit = len(pts), False
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def shape_test(shape, s):
    c = s / 2
    if shape in ("circle", "booble", "dot", "bouy"):
        r = s * (0.22 if shape == "dot" else 0.44)
        return lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= r * r
    if shape == "oval":
        return lambda x, y: ((x - c) / (s * 0.46)) ** 2 + ((y - c) / (s * 0.3)) ** 2 <= 1
    if shape == "diamond":
        return lambda x, y: abs(x - c) + abs(y - c) <= s * 0.47
    if shape == "triangle":
        pts = [(c, 1), (s - 1, s - 2), (1, s - 2)]
        return lambda x, y: inside_polygon(x, y, pts)
    if shape == "rectangle":
        return lambda x, y: 1 <= x <= s - 1 and s * 0.25 <= y <= s * 0.75
    if shape == "flag":
        pts = [(3, 2), (s - 2, 2), (s - 5, s * 0.3), (s - 2, s * 0.55), (3, s * 0.55)]
        return lambda x, y: inside_polygon(x, y, pts) or (2 <= x <= 3.5 and 2 <= y <= s - 1)
    return lambda x, y: 1.5 <= x <= s - 1.5 and 1.5 <= y <= s - 1.5


def mark(name, size=16):
    words = name.replace("-", " ").replace(",", " ").lower().split()
    colour = next((COLOURS[w] for w in words if w in COLOURS), None)
    if colour is None:
        h = sum(ord(ch) * 31 ** i for i, ch in enumerate(name.lower())) & 0xFFFFFF
        colour = (60 + (h & 0x7F), 60 + (h >> 8 & 0x7F), 60 + (h >> 16 & 0x7F))
    shape = next((w for w in words if w in SHAPES), "badge")
    p = Picture(size, size)
    test = shape_test(shape, size)
    p.fill(test, colour)
    p.outline(test, BLACK)
    letters = [ch for ch in name if ch.isalnum() or ch == "_"]
    if words and words[0] in ("letter", "number") and len(words) > 1:
        ch = words[1][-1]
    else:
        ch = letters[0] if letters else ""
    ink = BLACK if sum(colour) > 450 else WHITE
    if shape in ("badge", "circle", "booble", "square", "box", "cube", "diamond", "oval", "bouy"):
        p.glyph(ch, size // 2 - 3, size // 2 - 5, ink, 2)
    p.px[0][size - 1] = KEY  # the key colour of the mask
    return p


def arrow(p, pts, c=BLACK):
    p.fill(lambda x, y: inside_polygon(x, y, pts), c)


def movingmap_icons():
    icons = {}
    for name, pts, colour in (
        ("A1_red", [(12, 1), (22, 22), (12, 17), (2, 22)], (255, 0, 0)),
        ("arrow", [(12, 1), (22, 22), (12, 17), (2, 22)], (220, 30, 30)),
        ("glider", [(12, 2), (14, 9), (23, 11), (14, 13), (13, 20), (16, 22), (8, 22), (11, 20), (10, 13),
                    (1, 11), (10, 9)], (30, 70, 220)),
        ("paraglider", [(2, 8), (12, 3), (22, 8), (20, 10), (12, 6), (4, 10)], (240, 120, 0)),
        ("car", [(4, 9), (8, 4), (16, 4), (20, 9), (22, 9), (22, 18), (2, 18), (2, 9)], (20, 150, 40)),
        ("walker", [(10, 2), (14, 2), (14, 12), (18, 22), (15, 22), (12, 15), (9, 22), (6, 22), (10, 12)],
         (140, 40, 190)),
    ):
        p = Picture(24, 24)
        test = lambda x, y, pts=pts: inside_polygon(x, y, pts)
        p.fill(test, colour)
        p.outline(test, BLACK)
        icons[name] = p
    return icons


# Course points of course tracks, as devices name them.
COURSE_POINTS = ["Generic", "Summit", "Valley", "Water", "Food", "Danger", "Left", "Right", "Straight",
                 "First Aid", "4th Category", "3rd Category", "2nd Category", "1st Category", "Hors Category",
                 "Sprint"]


def course_icons():
    icons = {}
    for name in COURSE_POINTS:
        p = mark(name)
        if name in ("Left", "Right", "Straight"):
            p = Picture(16, 16)
            pts = {"Left": [(1, 8), (8, 2), (8, 6), (15, 6), (15, 10), (8, 10), (8, 14)],
                   "Right": [(15, 8), (8, 2), (8, 6), (1, 6), (1, 10), (8, 10), (8, 14)],
                   "Straight": [(8, 1), (14, 8), (10, 8), (10, 15), (6, 15), (6, 8), (2, 8)]}[name]
            test = lambda x, y, pts=pts: inside_polygon(x, y, pts)
            p.fill(test, (30, 70, 220))
            p.outline(test, BLACK)
        icons[name] = p
    return icons


def shortcut():
    p = Picture(16, 16)
    box = lambda x, y: 1 <= x <= 15 and 1 <= y <= 15
    p.fill(box, WHITE)
    p.outline(box, BLACK)
    arrow(p, [(4, 12), (4, 7), (2, 7), (6, 3), (10, 7), (8, 7), (8, 10), (12, 10), (12, 12)])
    return p


def pktrk():
    """A kilometre post: a white stone with a red top and the letters PK."""
    p = Picture(16, 16)
    stone = lambda x, y: 3 <= x <= 13 and 1 <= y <= 15 and not (y < 3 and (x < 4 or x > 12))
    p.fill(stone, WHITE)
    p.fill(lambda x, y: stone(x, y) and y < 6, (200, 30, 30))
    p.outline(stone, BLACK)
    p.glyph("P", 4, 8, BLACK)
    p.glyph("K", 9, 8, BLACK)
    return p


def thermal():
    """A thermal: three red turns stacked into a rising column, widening upward."""
    p = Picture(16, 16)
    for cy, rx in ((13, 3.5), (8.5, 5), (3.5, 6.5)):
        turn = lambda x, y, cy=cy, rx=rx: abs(((x - 8) / rx) ** 2 + ((y - cy) / 1.8) ** 2 - 1) <= 0.45
        p.fill(turn, (210, 30, 30))
    return p


def transition():
    """A straight run: a blue glide line falling to the right with its arrowhead."""
    p = Picture(16, 16)
    p.fill(lambda x, y: abs((y - 3) - (x - 1) * 0.6) <= 0.9 and 1 <= x <= 11, (30, 70, 220))
    arrow(p, [(14.5, 11.1), (8.7, 11.1), (11.7, 5.9)], (30, 70, 220))
    return p


def stop_mark(kind):
    """The marks of a track's stops: a green start flag, a red octagon for a stop, a
    green arrow where it moves on, a chequered end flag."""
    p = Picture(16, 16)
    if kind == "stop":
        octagon = poly([(5, 1), (11, 1), (15, 5), (15, 11), (11, 15), (5, 15), (1, 11), (1, 5)])
        p.fill(octagon, (210, 30, 30))
        p.outline(octagon, BLACK)
        p.fill(rect(4, 7, 12, 9), WHITE)
    elif kind == "marcha":
        arrow(p, [(2, 6), (9, 6), (9, 2), (15, 8), (9, 14), (9, 10), (2, 10)], (30, 160, 40))
    else:
        flag = poly([(4, 2), (15, 2), (15, 9), (4, 9)])
        if kind == "start":
            p.fill(flag, (30, 160, 40))
        else:
            p.fill(flag, WHITE)
            p.fill(lambda x, y: flag(x, y) and (int(x - 4) // 2 + int(y - 2) // 2) % 2 == 0, BLACK)
        p.outline(flag, BLACK)
        p.fill(rect(2, 1, 3.5, 15), BLACK)
    return p


def stale_mark():
    """A mobile whose position is old: a red ring struck through."""
    p = Picture(24, 24)
    ring = lambda x, y: 8 <= ((x - 12) ** 2 + (y - 12) ** 2) ** 0.5 <= 11
    bar = lambda x, y: abs((x - 12) + (y - 12)) <= 1.5 and abs(x - 12) <= 8
    p.fill(lambda x, y: ring(x, y) or bar(x, y), (230, 0, 0))
    return p


def collision_mark():
    """A terrain collision: a black and yellow warning triangle."""
    p = Picture(24, 24)
    tri = poly([(12, 1), (23, 22), (1, 22)])
    p.fill(tri, (250, 210, 0))
    p.outline(tri, BLACK)
    p.fill(rect(11, 7, 13, 16), BLACK)
    p.fill(rect(11, 18, 13, 20), BLACK)
    return p


def radar():
    """A speed camera: a dark box with a lens inside a red warning ring."""
    p = Picture(16, 16)
    p.fill(ring(8, 8, 6.5, 2), (210, 30, 30))
    p.fill(rect(4, 6, 12, 11), (40, 40, 40))
    p.fill(lambda x, y: (x - 9) ** 2 + (y - 8.5) ** 2 <= 2.6, WHITE)
    return p


def write_zip(path, files):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(files, key=str.lower):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, files[name])


# --- cursors: number, name, hotspot and a drawing of (ink test, white test) ---


def ring(cx, cy, r, w):
    return lambda x, y: abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) <= w / 2


def poly(pts):
    return lambda x, y: inside_polygon(x, y, pts)


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


POINTER = [(2, 3), (2, 21), (7, 16), (11, 24), (14, 23), (10, 15), (17, 15)]


def hand(closed):
    palm = rect(8, 14, 24, 27)
    if closed:
        fingers = union(*(rect(9 + 4 * i, 10, 11.5 + 4 * i, 15) for i in range(4)))
    else:
        fingers = union(*(rect(9 + 4 * i, 3 + (i % 3), 11.5 + 4 * i, 15) for i in range(4)))
    thumb = poly([(8, 20), (3, 14), (5, 12), (9, 16)])
    return union(palm, fingers, thumb)


CURSORS = [
    ("CURSORMANO", (16, 16), lambda: hand(False)),
    ("CURSORMANOCERRADA", (16, 16), lambda: hand(True)),
    ("CURSORZOOM2", (2, 3), lambda: union(poly(POINTER), ring(22, 20, 6, 2), rect(26, 24, 29, 28))),
    ("CURSOREDITLINEA", (16, 16), lambda: union(rect(15.5, 2, 16.5, 30), rect(2, 15.5, 30, 16.5),
                                                ring(16, 16, 4, 1.2))),
    ("CURSORSELECT", (2, 3), lambda: union(poly(POINTER), rect(18, 18, 30, 19), rect(18, 28, 30, 29),
                                           rect(18, 18, 19, 29), rect(29, 18, 30, 29))),
    ("CURSORDRAGPLUS", (0, 0), lambda: union(poly([(0, 0), (0, 18), (5, 13), (9, 21), (12, 20), (8, 12),
                                                    (14, 12)]), rect(19, 23, 29, 25), rect(23, 19, 25, 29))),
    ("CURSORUP", (16, 1), lambda: poly([(16, 1), (28, 13), (20, 13), (20, 30), (12, 30), (12, 13), (4, 13)])),
    ("CURSORDOWN", (16, 31), lambda: poly([(16, 31), (28, 19), (20, 19), (20, 2), (12, 2), (12, 19), (4, 19)])),
    ("CURSORLEFT", (2, 16), lambda: poly([(2, 16), (14, 4), (14, 12), (30, 12), (30, 20), (14, 20), (14, 28)])),
    ("CURSORRIGHT", (30, 16), lambda: poly([(30, 16), (18, 4), (18, 12), (2, 12), (2, 20), (18, 20),
                                            (18, 28)])),
    ("PINCELCIRC", (16, 16), lambda: union(ring(16, 16, 12, 1.5), rect(15.5, 15.5, 16.5, 16.5))),
]


def xbm(name, bits, hot=None):
    out = [f"#define {name}_width 32", f"#define {name}_height 32"]
    if hot:
        out += [f"#define {name}_x_hot {hot[0]}", f"#define {name}_y_hot {hot[1]}"]
    data = []
    for row in bits:
        for byte in range(4):
            v = 0
            for bit in range(8):
                if row[byte * 8 + bit]:
                    v |= 1 << bit
            data.append(f"0x{v:02x}")
    body = ",\n   ".join(", ".join(data[i:i + 12]) for i in range(0, len(data), 12))
    out.append(f"static unsigned char {name}_bits[] = {{\n   {body}}};")
    return "\n".join(out) + "\n"


def cursor(name, hot, make):
    shape = make()
    inside = [[shape(x + 0.5, y + 0.5) for x in range(32)] for y in range(32)]
    # Black edges on white: a pixel of the shape next to one outside is drawn black.
    ink = [[inside[y][x] and any(not (0 <= x + dx < 32 and 0 <= y + dy < 32) or not inside[y + dy][x + dx]
                                 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            for x in range(32)] for y in range(32)]
    # Thin shapes are all ink; the mask adds a white rim around everything.
    mask = [[any(0 <= x + dx < 32 and 0 <= y + dy < 32 and inside[y + dy][x + dx]
                 for dx in (-1, 0, 1) for dy in (-1, 0, 1)) for x in range(32)] for y in range(32)]
    return xbm(name.lower(), ink, hot), xbm(name.lower() + "_mask", mask)


def main():
    table, symbols, cursors = (pathlib.Path(a) for a in sys.argv[1:4])
    names = {}
    with open(table, newline="") as f:
        for row in csv.DictReader(f):
            names.setdefault(row["name"].lower(), row["name"])
    (symbols / "internal").mkdir(parents=True, exist_ok=True)
    cursors.mkdir(parents=True, exist_ok=True)
    write_zip(symbols / "garmin.zip", {n + ".bmp": mark(n).bmp() for n in names.values()})
    write_zip(symbols / "movingmap.zip", {n + ".bmp": p.bmp() for n, p in movingmap_icons().items()})
    write_zip(symbols / "garmin_edge.zip", {n + ".bmp": p.bmp() for n, p in course_icons().items()})
    (symbols / "internal" / "shortcut.bmp").write_bytes(shortcut().bmp())
    (symbols / "internal" / "pktrk.bmp").write_bytes(pktrk().bmp())
    (symbols / "internal" / "thermal.bmp").write_bytes(thermal().bmp())
    (symbols / "internal" / "transition.bmp").write_bytes(transition().bmp())
    for kind in ("start", "stop", "marcha", "end"):
        (symbols / "internal" / f"{kind}.bmp").write_bytes(stop_mark(kind).bmp())
    (symbols / "internal" / "error.bmp").write_bytes(stale_mark().bmp())
    (symbols / "internal" / "colision.bmp").write_bytes(collision_mark().bmp())
    (symbols / "radar1.bmp").write_bytes(radar().bmp())
    for name, hot, make in CURSORS:
        image, mask = cursor(name, hot, make)
        (cursors / f"{name}.xbm").write_text(image)
        (cursors / f"{name}_mask.xbm").write_text(mask)


if __name__ == "__main__":
    main()
