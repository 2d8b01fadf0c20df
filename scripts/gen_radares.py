#!/usr/bin/env python3
"""Makes the alert files of the speed-camera folder.

Usage: gen_radares.py SPEEDCAMERAS_FOLDER

Writes red_alert.wav (a two-tone warning, 8-bit mono 11025 Hz, 0.6 s) and
radar3.png (a 32 x 32 speed camera in a red warning ring on a transparent ground).
"""

import math
import pathlib
import struct
import sys
import wave
import zlib


def alerta(path):
    rate = 11025
    muestras = bytearray()
    for i in range(int(rate * 0.6)):
        f = 1320 if (i // (rate // 10)) % 2 == 0 else 880
        muestras.append(128 + int(90 * math.sin(2 * math.pi * f * i / rate)))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(muestras))


def camara(x, y):
    """The RGBA colour of a pixel centre."""
    r = math.hypot(x - 16, y - 16)
    if 12.5 <= r <= 15.5:
        return (210, 30, 30, 255)
    if (x - 18) ** 2 + (y - 17) ** 2 <= 9:
        return (255, 255, 255, 255)
    if 8 <= x <= 24 and 12 <= y <= 22:
        return (40, 40, 40, 255)
    return (0, 0, 0, 0)


def png(path, w, h, pixel):
    filas = b"".join(b"\0" + b"".join(bytes(pixel(x + 0.5, y + 0.5)) for x in range(w)) for y in range(h))

    def trozo(tipo, datos):
        return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                     + trozo(b"IDAT", zlib.compress(filas, 9)) + trozo(b"IEND", b""))


def main():
    carpeta = pathlib.Path(sys.argv[1])
    carpeta.mkdir(parents=True, exist_ok=True)
    alerta(carpeta / "red_alert.wav")
    png(carpeta / "radar3.png", 32, 32, camara)


if __name__ == "__main__":
    main()
