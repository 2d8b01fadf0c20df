#!/usr/bin/python3
"""A Magellan receiver in NMEA mode on a pseudo-terminal.

FIXTURE (JSON): {"type" (receiver type number), "model", "version", "waypoints": [{"name", "lat", "lon", "alt",
"desc", "sym"}], "routes": [{"number", "names": [...]}], "track": [[UTC ISO time,
lat, lon, alt_m]]}. Answers $PMGNCMD (VERSION, WAYPOINT, ROUTE, TRACK, DELETE) with
$PMGNVER, $PMGNWPL, $PMGNRTE and $PMGNTRK sentences ended by $PMGNCMD,END; while
acknowledgements are on (HANDON) it acknowledges every sentence it receives and
waits for the $PMGNCSM of each sentence it sends.
"""
import datetime
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402

ESPERA_ACK_S = 1.0


class Magellan:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture, encoding="utf-8") as f:
            self.datos = json.load(f)
        self.linea = c.Linea(self.args)
        self.acks = False
        self.pendiente = []

    def espera_ack(self):
        if not self.acks:
            return
        fin = time.monotonic() + ESPERA_ACK_S
        resto = b""
        while time.monotonic() < fin:
            resto += self.linea.lee(0.05)
            i = resto.find(b"PMGNCSM")
            if i >= 0 and b"\n" in resto[i:]:
                resto = resto[resto.index(b"\n", i) + 1:]
                break
        # What came besides the acknowledgement is answered afterwards.
        if resto:
            self.pendiente.append(resto.decode("latin-1"))

    def envia(self, *campos):
        self.linea.escribe(c.sentencia(*campos))
        self.espera_ack()

    def transfiere(self, sentencias):
        """Sends the sentences, striking the fault halfway; then END."""
        l = self.linea
        l.empieza_datos()
        for i, s in enumerate(sentencias):
            if i == len(sentencias) // 2 and i > 0 and l.golpea(l.fallo(), c.sentencia("PMGNCMD", "UNABLE")):
                return
            self.envia(*s)
        l.escribe(c.sentencia("PMGNCMD", "END"))

    def wpl(self, w):
        lat, ns = c.grados_nmea(w["lat"], True)
        lon, ew = c.grados_nmea(w["lon"], False)
        return ("PMGNWPL", lat, ns, lon, ew, "%d" % int(w.get("alt", 0)), "M", w["name"], w.get("desc", ""),
                w.get("sym", "a"))

    def rte(self, r):
        nombres = []
        for n in r["names"]:
            nombres += [n, "a"]
        return ("PMGNRTE", 1, 1, "c", r["number"], *nombres)

    def trk(self, p):
        hora, la, lo, al = p
        h = datetime.datetime.fromisoformat(hora.replace("Z", "+00:00"))
        lat, ns = c.grados_nmea(la, True)
        lon, ew = c.grados_nmea(lo, False)
        return ("PMGNTRK", lat, ns, lon, ew, "%05d" % int(al), "M", h.strftime("%H%M%S.00"), "A", "",
                h.strftime("%d%m%y"))

    def responde(self, linea):
        f = c.campos(linea)
        if not f or f[0] == "PMGNCSM":
            return
        d = self.datos
        # While acknowledgements are on, every sentence received is acknowledged, the
        # one that turns them off included.
        if self.acks or f[:2] == ["PMGNCMD", "HANDON"]:
            self.linea.escribe(c.sentencia("PMGNCSM", linea.split("*")[-1][:2]))
        if f[0] == "PMGNCMD" and len(f) > 1 and f[1] in ("HANDON", "HANDOFF"):
            self.acks = f[1] == "HANDON"
        if f[0] == "PMGNCMD" and len(f) > 1:
            orden = f[1]
            if orden == "VERSION":
                self.envia("PMGNVER", d.get("type", 1), d.get("model", "Magellan"), d.get("version", "1.00"))
            elif orden == "WAYPOINT":
                self.transfiere([self.wpl(w) for w in d.get("waypoints", [])])
            elif orden == "ROUTE":
                self.transfiere([self.rte(r) for r in d.get("routes", [])])
            elif orden == "TRACK":
                self.transfiere([self.trk(p) for p in d.get("track", [])])
            elif orden == "DELETE" and len(f) > 2:
                clave = {"TRACK": "track", "WAYPOINT": "waypoints", "ROUTE": "routes"}.get(f[2])
                if clave:
                    d[clave] = []

    def sirve(self):
        def responde(linea):
            self.responde(linea)
            while self.pendiente:
                for l in self.pendiente.pop(0).replace("\r", "\n").split("\n"):
                    if l.strip():
                        self.linea.captura_linea(l.strip())
                        self.responde(l.strip())
        self.linea.sirve_lineas(responde)


if __name__ == "__main__":
    c.principal(Magellan)
