#!/usr/bin/env python3
"""Draws the pictures of the 3-D view's overlays as 32-bit PNG files with alpha.

Usage: gen_simbolos_3d.py SYMBOLS_INTERNAL_FOLDER

Writes volante.png (the simulator's steering wheel, 128 x 128), target.png (the
target's sight, 64 x 64) and logo3d.png (the wide logo, 256 x 64): shapes in the
program's own design on a transparent background, antialiased by 4 x 4 samples.
"""

import math
import pathlib
import struct
import sys
import zlib


def png(nombre, w, h, pixel):
    filas = bytearray()
    for y in range(h):
        filas.append(0)
        for x in range(w):
            filas.extend(pixel(x, y))

    def bloque(tipo, datos):
        c = struct.pack(">I", len(datos)) + tipo + datos
        return c + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)

    datos = b"\x89PNG\r\n\x1a\n" + bloque(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    datos += bloque(b"IDAT", zlib.compress(bytes(filas), 9)) + bloque(b"IEND", b"")
    nombre.write_bytes(datos)


def muestreado(forma, color):
    """A pixel function: the colour with the share of 4 x 4 samples inside the shape as alpha."""
    def pixel(x, y):
        n = sum(forma(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
        return (*color, round(255 * n / 16))
    return pixel


def volante(x, y):
    dx, dy = x - 64, y - 64
    r = math.hypot(dx, dy)
    if 50 <= r <= 60 or r <= 10:
        return True
    if r > 50:
        return False
    a = math.atan2(dy, dx)
    # Three spokes: left, right and down.
    return any(abs(math.sin(a - b)) * r <= 4 and math.cos(a - b) > 0 for b in (0, math.pi, math.pi / 2))


def diana(x, y):
    dx, dy = x - 32, y - 32
    r = math.hypot(dx, dy)
    return 27 <= r <= 30 or 13 <= r <= 15 or (abs(dx) <= 1 and 4 <= abs(dy) <= 31) or (abs(dy) <= 1 and 4 <= abs(dx) <= 31)


def logo(x, y):
    # A glider's wing over a ridge line.
    ala = abs(y - (26 - 10 * math.sin(math.pi * (x - 28) / 200))) <= 3 and 28 <= x <= 228
    cresta = abs(y - (52 - 8 * abs(math.sin(x / 30)))) <= 1.5 and 8 <= x <= 248
    return ala or cresta


def main():
    carpeta = pathlib.Path(sys.argv[1])
    carpeta.mkdir(parents=True, exist_ok=True)
    png(carpeta / "volante.png", 128, 128, muestreado(volante, (40, 40, 48)))
    png(carpeta / "target.png", 64, 64, muestreado(diana, (220, 30, 30)))
    png(carpeta / "logo3d.png", 256, 64, muestreado(logo, (30, 70, 160)))


if __name__ == "__main__":
    main()
