#!/usr/bin/python3
"""A SiRF binary receiver on a pseudo-terminal: for every fix of FIXTURE (JSON: a
list of {"lat", "lon", "alt", "week", "tow"}, degrees, metres, GPS week modulo 1024
and seconds of week) it sends a tracker message (4) and a navigation message (2),
one fix every 100 ms, in a loop. Faults: garbage, nak (a packet with a wrong
checksum), silence, close."""
import json
import math
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402

A, E2 = 6378137.0, 6.69437999014e-3


def ecef(lat, lon, alt):
    fi, la = math.radians(lat), math.radians(lon)
    n = A / math.sqrt(1 - E2 * math.sin(fi) ** 2)
    return (round((n + alt) * math.cos(fi) * math.cos(la)), round((n + alt) * math.cos(fi) * math.sin(la)),
            round((n * (1 - E2) + alt) * math.sin(fi)))


def paquete(datos):
    suma = sum(datos) & 0x7FFF
    return b"\xa0\xa2" + struct.pack(">H", len(datos)) + datos + struct.pack(">H", suma) + b"\xb0\xb3"


def navegacion(f):
    x, y, z = ecef(f["lat"], f["lon"], f.get("alt", 0))
    d = struct.pack(">Biiihhh", 2, x, y, z, 0, 0, 0)
    d += struct.pack(">BBBHI", 4, 6, 0, f["week"] % 1024, round(f["tow"] * 100))
    return d + bytes([8] + list(range(1, 13)))


def seguimiento():
    d = struct.pack(">BHIB", 4, 0, 0, 12)
    for i in range(12):
        d += struct.pack(">BBBH", i + 1, 20, 90, 0xBF) + bytes(10)
    return d


class Sirf:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture) as f:
            self.fijos = json.load(f)
        self.linea = c.Linea(self.args)
        self.i = 0

    def emite(self):
        l = self.linea
        if not self.fijos:
            return
        if self.i == len(self.fijos) // 2 and self.i > 0:
            fallo = l.fallo()
            malo = bytearray(paquete(navegacion(self.fijos[0])))
            malo[-4] ^= 1
            if l.golpea(fallo, bytes(malo)):
                if fallo == "silence":
                    self.fijos = []
                self.i += 1
                return
        f = self.fijos[self.i % len(self.fijos)]
        l.escribe(paquete(seguimiento()) + paquete(navegacion(f)))
        self.i += 1
        time.sleep(0.1)

    def sirve(self):
        self.linea.sirve_lineas(lambda _: None, self.emite)


if __name__ == "__main__":
    c.principal(Sirf)
