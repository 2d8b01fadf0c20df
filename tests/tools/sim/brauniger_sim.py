#!/usr/bin/python3
"""A Brauniger IQ-Compeo / Galileo (or Flytech 5030) instrument on a pseudo-terminal.

FIXTURE (JSON): {"model", "pilot", "serial", "version", "flights": [{"date",
"time", "igc": IGC file, relative to the fixture}], "waypoints": [{"name", "lat",
"lon", "desc", "alt"}], "routes": [{"number", "name", "names": [...]}]}.
Answers PBRSNP, PBRTL, PBRTR / PBRIGC (the flight's IGC text in blocks, with XOFF
and XON bytes inside the blocks), PBRWPS and PBRRTS; every upload or deletion
sentence is answered with XOFF, then XON.
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402

XON, XOFF = b"\x11", b"\x13"
BLOQUE = 150


class Brauniger:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture, encoding="utf-8") as f:
            self.datos = json.load(f)
        self.carpeta = os.path.dirname(os.path.abspath(self.args.fixture))
        self.linea = c.Linea(self.args)

    def igc(self, i):
        vuelos = self.datos.get("flights", [])
        if not vuelos:
            return b""
        v = vuelos[min(max(i, 0), len(vuelos) - 1)]
        with open(os.path.join(self.carpeta, v["igc"]), "rb") as f:
            return f.read()

    def envia_vuelo(self, texto):
        l = self.linea
        mitad = len(texto) // 2
        for i in range(0, len(texto), BLOQUE):
            bloque = texto[i:i + BLOQUE]
            if i <= mitad < i + BLOQUE:
                # The fault strikes in the middle of a record line.
                corte = mitad - i
                l.escribe(bloque[:corte])
                if l.golpea(l.fallo(), b"\x15" * 8):
                    return
                l.escribe(bloque[corte:])
            else:
                # The instrument pauses and resumes inside the block.
                tercio = len(bloque) // 3
                l.escribe(bloque[:tercio] + XOFF + XON + bloque[tercio:2 * tercio] + XOFF + XON + bloque[2 * tercio:])
            time.sleep(0.01)

    def responde(self, linea):
        f = c.campos(linea)
        if not f:
            return
        d, l = self.datos, self.linea
        n = f[0]
        if n == "PBRSNP":
            l.escribe(c.sentencia("PBRSNP", d.get("model", "GALILEO"), d.get("pilot", ""), d.get("serial", ""),
                                  d.get("version", "1.20")))
        elif n == "PBRTL":
            vuelos = d.get("flights", [])
            for i, v in enumerate(vuelos):
                l.escribe(c.sentencia("PBRTL", len(vuelos), i, v.get("date", ""), v.get("time", "")))
        elif n in ("PBRTR", "PBRIGC"):
            self.envia_vuelo(self.igc(int(f[1]) if n == "PBRTR" and len(f) > 1 and f[1] else 0))
        elif n == "PBRWPS":
            for w in d.get("waypoints", []):
                lat, ns = c.grados_nmea(w["lat"], True)
                lon, ew = c.grados_nmea(w["lon"], False)
                l.escribe(c.sentencia("PBRWPS", lat, ns, lon, ew, w["name"], w.get("desc", ""),
                                      "%04d" % int(w.get("alt", 0))))
        elif n == "PBRRTS":
            for r in d.get("routes", []):
                l.escribe(c.sentencia("PBRRTS", "%02d" % r["number"], len(r["names"]) + 1, "00", r["name"], ""))
                for i, nombre in enumerate(r["names"]):
                    l.escribe(c.sentencia("PBRRTS", "%02d" % r["number"], len(r["names"]) + 1, "%02d" % (i + 1),
                                          nombre, ""))
        elif n in ("PBRWPR", "PBRRTR", "PBRWPX", "PBRRTX"):
            l.escribe(XOFF)
            time.sleep(0.05)
            l.escribe(XON)

    def sirve(self):
        self.linea.sirve_lineas(self.responde)


if __name__ == "__main__":
    c.principal(Brauniger)
