#!/usr/bin/python3
"""A Digifly flight instrument on a pseudo-terminal.

FIXTURE (JSON): {"model": model text (25 characters shown; a 26th when not blank),
"serial": 5 characters, "pilot", "igc": IGC file relative to the fixture whose B
records make each flight, "flights": how many copies of it the memory holds (each a
day later), "end": the end address of the memory ring (1700: no wrap), "memory":
ring size in bytes (default: the flights and 64 bytes), "words": {"address": value}
parameter words, "table": [{"day", "month", "year", "hour", "minute", "duration",
"min_alt", "max_alt", "sink", "climb"}] flight summaries of a model without GPS,
"identification_bytes": how many bytes of the identification it sends (all)}.

It answers "V" with its identification (captured as "V"), echoes every character of the "T", "R"
and "W" commands, answers "R" + 6 digits with 3 digits of that byte and stores
"W" + 6 + 3 digits (captured as "W ADDRESS VALUE"); "y" sends the memory image
with its end address and trailer, "z" one flight live. Flight records carry every
field absolute except the altitude, which goes as a delta when it fits.
"""
import json
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402
from aircotec_sim import b_records  # noqa: E402

INICIO = 1700
FIN_CADENA = b"\xff\xff\xff"


class Bits:
    """A record written least significant bit first."""

    def __init__(self):
        self.bits = []

    def pon(self, valor, n):
        self.bits += [(valor >> i) & 1 for i in range(n)]

    def bytes(self):
        b = bytearray((len(self.bits) + 7) // 8)
        for i, v in enumerate(self.bits):
            b[i // 8] |= v << (i % 8)
        return bytes(b)


def registro(s, lat, lon, alt, alt_previa):
    """A format 3 record with a position: flags, then the fields in their order."""
    delta = alt_previa is not None and abs(alt - alt_previa) <= 7
    neg_alt = (alt - alt_previa if delta else alt) < 0
    flags = [0] * 18
    flags[0] = 0 if delta else 1          # 0.0 absolute altitude
    flags[1] = flags[2] = flags[3] = 1    # vario, airspeed, heading absolute
    flags[4] = 1 if neg_alt else 0        # 0.4 altitude negative
    flags[8] = 1                          # 1.0 absolute time
    flags[9] = 1                          # 1.1 position
    flags[11] = flags[12] = flags[13] = 1  # ground speed, latitude, longitude absolute
    flags[15] = 1 if lat < 0 else 0       # 1.7
    flags[16] = 1 if lon < 0 else 0       # 2.0
    b = Bits()
    for f in flags:
        b.pon(f, 1)
    b.pon(abs(alt - alt_previa) if delta else abs(alt), 3 if delta else 16)
    b.pon(0, 8)   # vario
    b.pon(0, 8)   # airspeed
    b.pon(0, 6)   # heading
    b.pon(s, 17)
    b.pon(0, 8)   # ground speed
    for g in (lat, lon):
        b.pon(struct.unpack("<I", struct.pack("<f", abs(g) / 57.295779))[0], 32)
    return b.bytes()


def vuelo(fecha, fijos, dias):
    dia, mes, anyo = fecha
    primero = fijos[0][0]
    cab = bytes([dia + dias, mes, anyo, primero // 3600, (primero % 3600) // 60, 0, 0, 3]) + struct.pack(">h", len(fijos))
    cuerpo, previa = b"", None
    for s, lat, lon, alt in fijos:
        cuerpo += registro(s, lat, lon, alt, previa)
        previa = alt
    return cab + cuerpo


class Digifly:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture, encoding="utf-8") as f:
            self.d = json.load(f)
        carpeta = os.path.dirname(os.path.abspath(self.args.fixture))
        self.vuelos = []
        if self.d.get("igc"):
            fecha, fijos = b_records(os.path.join(carpeta, self.d["igc"]))
            self.vuelos = [vuelo(fecha, fijos, k) for k in range(self.d.get("flights", 1))]
        self.linea = c.Linea(self.args)
        self.bytes = {}
        for a, v in self.d.get("words", {}).items():
            self.bytes[2 * int(a)] = (v >> 8) & 0xFF
            self.bytes[2 * int(a) + 1] = v & 0xFF
        for i, r in enumerate(self.d.get("table", [])):
            self.pon_ranura(i, r)
        self.orden = ""

    def pon_ranura(self, i, r):
        def altitud(v, signo):
            m = abs(v) & 0x3FFF
            return [((m >> 8) | (0x40 if v < 0 else 0) | (0x80 if signo else 0)), m & 0xFF]
        b = [abs(int(round(r["sink"] * 10))), abs(int(round(r["climb"] * 10)))]
        b += altitud(r["min_alt"], r["sink"] < 0) + altitud(r["max_alt"], r["climb"] < 0) + [0, 0]
        b += [r["duration"] >> 8, r["duration"] & 0xFF, r["day"], r["month"], r["year"] % 100, r["hour"], r["minute"]]
        b += [0, 0, 0]
        for k, v in enumerate(b):
            self.bytes[410 + 18 * i + k] = v

    def identificacion(self):
        modelo = self.d.get("model", "DIGIFLY LEONARDO").ljust(25)
        if len(modelo) == 25:
            modelo += " "
        return (modelo + self.d.get("serial", "00001").ljust(5)[:5] + " " +
                self.d.get("pilot", "").ljust(10) + "\r\n").encode("latin-1")

    def imagen(self):
        """The end address, the ring of memory and the trailer."""
        fin = self.d.get("end", INICIO)
        lineal = b""
        for v in self.vuelos:
            lineal += struct.pack(">I", fin + len(lineal) + 3 + len(v))[1:] + v
        lineal += FIN_CADENA
        largo = self.d.get("memory", len(lineal) + 64)
        memoria = bytearray(largo)
        # The blocks' addresses wrap with the ring.
        k = 0
        for v in self.vuelos:
            siguiente = fin + k + 3 + len(v)
            if siguiente >= INICIO + largo:
                siguiente -= largo
            lineal = lineal[:k] + struct.pack(">I", siguiente)[1:] + lineal[k + 3:]
            k += 3 + len(v)
        for j, b in enumerate(lineal):
            memoria[(fin - INICIO + j) % largo] = b
        suma = (fin >> 16) ^ (fin >> 8) ^ fin
        for b in memoria:
            suma ^= b
        return struct.pack(">I", fin)[1:], bytes(memoria) + bytes([ord("*"), suma & 0xFF, 0, 0])

    def envia_imagen(self):
        l = self.linea
        fin, datos = self.imagen()
        l.escribe(b"y" + fin)
        mitad = len(datos) // 2
        for i in range(0, len(datos), 256):
            if i >= mitad:
                fallo = l.fallo()
                if fallo:
                    if fallo == "garbage":
                        l.escribe(bytes([0x55, 0x00, 0xFF, 0x10] * 40))
                    elif fallo == "close":
                        l.cierra()
                    return
            l.escribe(datos[i:i + 256])

    def envia_vivo(self):
        l = self.linea
        fallo = l.fallo()
        if fallo == "nak":
            return
        l.escribe(b"z")
        if self.vuelos:
            v = self.vuelos[0]
            if fallo == "garbage":
                l.escribe(v[:len(v) // 2] + bytes([0x55, 0x00, 0xFF, 0x10] * 4))
            else:
                l.escribe(v[:len(v) // 2] if fallo else v)
            if fallo == "close":
                l.cierra()

    def atiende(self, b):
        l = self.linea
        ch = chr(b)
        if not self.orden and ch == "V":
            l.captura_linea("V")
            l.escribe(self.identificacion()[:self.d.get("identification_bytes")])
            return
        if not self.orden and ch == "y":
            if l.args.fault == "nak" and l.fallo():
                l.escribe(b"n")
                return
            self.envia_imagen()
            return
        if not self.orden and ch == "z":
            self.envia_vivo()
            return
        l.escribe(bytes([b]))
        if ch == "T":
            self.orden = ""
            return
        self.orden += ch
        o = self.orden
        if o[0] == "R" and len(o) == 7:
            time.sleep(0.002)
            l.escribe(b"%03d" % self.bytes.get(int(o[1:]), 0))
            self.orden = ""
        elif o[0] == "W" and len(o) == 10:
            self.bytes[int(o[1:7])] = int(o[7:])
            l.captura_linea("W %d %d" % (int(o[1:7]), int(o[7:])))
            self.orden = ""
        elif o[0] not in "RW":
            self.orden = ""

    def sirve(self):
        while self.linea.activa():
            for b in self.linea.lee(0.05):
                self.atiende(b)


if __name__ == "__main__":
    c.principal(Digifly)
