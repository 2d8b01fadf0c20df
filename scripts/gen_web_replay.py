#!/usr/bin/env python3
"""Draws the replay player's images and the default pilot icons.

Usage: gen_web_replay.py WEB_FOLDER ICONS_FOLDER

WEB_FOLDER receives the eleven GIF images of the replay web page: the pilot sprite
p1.gif (37 x 32), the unused markers nod.gif and att.gif, and the 20 x 20 buttons
ico_first, ico_rew, ico_ff, ico_last, ico_play, ico_pause, ico_stop and
ico_toggleloop. ICONS_FOLDER receives parapente.ico (flying) and caido.ico
(landed), 32 x 32 icons with a transparency mask.
"""

import math
import pathlib
import struct
import sys

GREEN, DARK, WHITE, RED, BLUE, YELLOW = (0x84, 0xBD, 0x4A), (0x06, 0x66, 0x09), (255, 255, 255), (200, 30, 30), (30, 60, 200), (250, 200, 0)


def canvas(w, h):
    return [[None] * w for _ in range(h)]


def polygon(img, points, colour):
    """Fills the polygon by the even-odd rule at pixel centres."""
    h, w = len(img), len(img[0])
    for y in range(h):
        for x in range(w):
            px, py, inside = x + 0.5, y + 0.5, False
            for i in range(len(points)):
                (x1, y1), (x2, y2) = points[i], points[i - 1]
                if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                    inside = not inside
            if inside:
                img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour):
    polygon(img, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)


def ring(img, cx, cy, r0, r1, colour, gap=None):
    for y in range(len(img)):
        for x in range(len(img[0])):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            a = math.degrees(math.atan2(y + 0.5 - cy, x + 0.5 - cx)) % 360
            if r0 <= d <= r1 and not (gap and gap[0] <= a <= gap[1]):
                img[y][x] = colour


def button(draw):
    img = canvas(20, 20)
    rect(img, 0, 0, 20, 20, WHITE)
    draw(img)
    return img


def paraglider(w, h, wing, pilot):
    """A paraglider seen from behind: the curved wing, its lines and the pilot."""
    img = canvas(w, h)
    cx = w / 2
    for y in range(h):
        for x in range(w):
            dx = (x + 0.5 - cx) / (w * 0.46)
            top = h * 0.12 + h * 0.18 * dx * dx
            if abs(dx) <= 1 and top <= y + 0.5 <= top + h * 0.16:
                img[y][x] = wing
    for side in (-1, 1):
        for t in range(40):
            f = t / 39
            x = int(cx + side * w * 0.42 * (1 - f))
            y = int(h * 0.30 + f * h * 0.42)
            img[y][x] = DARK
    rect(img, int(cx) - 3, int(h * 0.70), int(cx) + 3, int(h * 0.92), pilot)
    return img


def landed(w, h):
    """The wing lying on the ground beside the standing pilot."""
    img = canvas(w, h)
    polygon(img, [(2, h - 8), (w - 10, h - 12), (w - 4, h - 6), (4, h - 3)], RED)
    rect(img, w - 9, h - 22, w - 5, h - 12, BLUE)
    ring(img, w - 7, h - 25, 0, 3, YELLOW)
    return img


def palette_of(img):
    colours = [(255, 0, 255)]
    for row in img:
        for c in row:
            if c is not None and c not in colours:
                colours.append(c)
    while len(colours) < 256:
        colours.append((0, 0, 0))
    return colours


def lzw(indices, min_size=8):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    size, nxt = min_size + 1, end + 1
    emit(clear, size)
    prefix = ()
    for i in indices:
        key = prefix + (i,)
        if key in table:
            prefix = key
            continue
        emit(table[prefix], size)
        if nxt < 4096:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {(j,): j for j in range(clear)}
            size, nxt = min_size + 1, end + 1
        prefix = (i,)
    if prefix:
        emit(table[prefix], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, img):
    """An 8-bit GIF89a; unpainted pixels are index 0, the transparent colour."""
    h, w = len(img), len(img[0])
    pal = palette_of(img)
    idx = [0 if c is None else pal.index(c) for row in img for c in row]
    data = lzw(idx)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    gif = b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF7, 0, 0) + bytes(v for c in pal for v in c)
    gif += b"\x21\xF9\x04\x01\x00\x00\x00\x00"
    gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x08" + blocks + b"\x00\x3B"
    path.write_bytes(gif)


def write_ico(path, img):
    """A 32 x 32 icon of 32-bit pixels with its AND mask (set bits transparent)."""
    h, w = len(img), len(img[0])
    xor = bytearray()
    mask = bytearray()
    for row in reversed(img):
        bits = 0
        rowmask = bytearray()
        for x, c in enumerate(row):
            b, g, r, a = (0, 0, 0, 0) if c is None else (c[2], c[1], c[0], 255)
            xor += bytes((b, g, r, a))
            bits = bits << 1 | (c is None)
            if x % 8 == 7:
                rowmask.append(bits)
                bits = 0
        while len(rowmask) % 4:
            rowmask.append(0)
        mask += rowmask
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    body = header + xor + mask
    path.write_bytes(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(body), 22) + body)


def main():
    web, icons = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    web.mkdir(parents=True, exist_ok=True)
    icons.mkdir(parents=True, exist_ok=True)
    tri = lambda pts: lambda img: polygon(img, pts, GREEN)
    both = lambda *ds: lambda img: [d(img) for d in ds]
    images = {
        "p1.gif": paraglider(37, 32, RED, BLUE),
        "nod.gif": paraglider(37, 32, (150, 150, 150), (90, 90, 90)),
        "att.gif": landed(37, 32),
        "ico_play.gif": button(tri([(6, 4), (16, 10), (6, 16)])),
        "ico_pause.gif": button(both(lambda i: rect(i, 5, 4, 9, 16, GREEN), lambda i: rect(i, 11, 4, 15, 16, GREEN))),
        "ico_stop.gif": button(lambda i: rect(i, 5, 5, 15, 15, GREEN)),
        "ico_ff.gif": button(both(tri([(3, 5), (10, 10), (3, 15)]), tri([(10, 5), (17, 10), (10, 15)]))),
        "ico_rew.gif": button(both(tri([(17, 5), (10, 10), (17, 15)]), tri([(10, 5), (3, 10), (10, 15)]))),
        "ico_first.gif": button(both(lambda i: rect(i, 4, 5, 6, 15, GREEN), tri([(16, 5), (7, 10), (16, 15)]))),
        "ico_last.gif": button(both(tri([(4, 5), (13, 10), (4, 15)]), lambda i: rect(i, 14, 5, 16, 15, GREEN))),
        "ico_toggleloop.gif": button(both(lambda i: ring(i, 10, 10, 4.5, 7, GREEN, (300, 345)),
                                          tri([(13, 1), (19, 5), (13, 8)]))),
    }
    for name, img in images.items():
        write_gif(web / name, img)
    write_ico(icons / "parapente.ico", paraglider(32, 32, RED, BLUE))
    write_ico(icons / "caido.ico", landed(32, 32))


if __name__ == "__main__":
    main()
