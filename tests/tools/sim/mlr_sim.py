#!/usr/bin/python3
"""An MLR receiver (or MLR-family track logger) on a pseudo-terminal.

FIXTURE (JSON): {"model", "pilot", "serial", "waypoints": [{"name", "lat", "lon",
"sym", "desc"}], "tracks": [{"start": "YYMMDDhhmmss", "points": [[UTC ISO time,
lat, lon, alt_m, new_segment]]}], "stream": null | "track" | "waypoints"}.
Answers the $PMLR commands (identification, counts, track information and choice,
name, deletion), dumps tracks and waypoints as binary 0x8B packets after the
"$PMLR,24" rate switch (GPS time: UTC plus the leap seconds of the date), and in
NMEA mode streams the track as TR waypoints or the waypoints as MLR WPL sentences
when the fixture says so. Uploaded waypoints join its memory.
"""
import datetime
import json
import os
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402

EPOCA_GPS = datetime.datetime(1980, 1, 6, tzinfo=datetime.timezone.utc)
# (first day, GPS minus UTC seconds) since 1999.
INTERCALARES = [((1999, 1, 1), 13), ((2006, 1, 1), 14), ((2009, 1, 1), 15), ((2012, 7, 1), 16),
                ((2015, 7, 1), 17), ((2017, 1, 1), 18)]


def segundos_gps(iso):
    t = datetime.datetime.fromisoformat(iso.replace("Z", "+00:00"))
    if t.tzinfo is None:
        t = t.replace(tzinfo=datetime.timezone.utc)
    salto = 0
    for dia, s in INTERCALARES:
        if t >= datetime.datetime(*dia, tzinfo=datetime.timezone.utc):
            salto = s
    return int((t - EPOCA_GPS).total_seconds()) + salto


def angulo(g):
    return struct.pack(">i", int(round(g * 4294967296.0 / 360.0)))


def altitud(m):
    v = int(round(m * 10)) & 0xFFFFFF
    return bytes([v >> 16, (v >> 8) & 0xFF, v & 0xFF])


def nombre6(n):
    return n.upper()[:6].ljust(6).replace(" ", "\x19").encode("latin-1")


class MLR:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture, encoding="utf-8") as f:
            self.datos = json.load(f)
        self.waypoints = list(self.datos.get("waypoints", []))
        self.elegido = None
        self.linea = c.Linea(self.args)
        self.temporizador = None

    def responde_mlr(self, f):
        d, l = self.datos, self.linea
        if f[1:3] == ["26", "01"]:
            l.escribe(c.sentencia("PMLR", "IDGPS", "01", d.get("model", "SP24XC"), d.get("pilot", ""),
                                  d.get("serial", "")))
        elif f[1] == "IDGPS" and len(f) > 3:
            d["pilot"] = f[3].strip()
        elif f[1:3] == ["58", "00"]:
            n = sum(len(t["points"]) for t in d.get("tracks", []))
            l.escribe(c.sentencia("PMLR", "NUMTRACKPOINTS", n))
        elif f[1:3] == ["58", "01"]:
            l.escribe(c.sentencia("PMLR", "NUMTRACKS", len(d.get("tracks", []))))
        elif f[1:3] == ["58", "02"]:
            k = int(f[3])
            tracks = d.get("tracks", [])
            if 1 <= k <= len(tracks):
                t = tracks[k - 1]
                l.escribe(c.sentencia("PMLR", "TRACKINFO", k, len(t["points"]), t.get("start", "")))
        elif f[1:3] == ["58", "03"]:
            self.elegido = int(f[3])
        elif f[1:3] == ["99", "00"]:
            d["tracks"] = []
        elif f[1:3] == ["24", "02"]:
            time.sleep(0.35)
            if f[3].startswith("01"):
                self.dump_tracks()
            else:
                self.dump_waypoints()

    def paquetes(self, tipo, registros):
        l = self.linea
        l.empieza_datos()
        l.escribe(bytes([0x8B, 0, ord(tipo), 1]) + b"DEBUT" + b"\0" * 4)
        for i in range(0, len(registros), 10):
            grupo = registros[i:i + 10]
            if i > 0 and l.golpea(l.fallo(), bytes([0x8B, 9, ord(tipo), 1]) + b"DEBUT"):
                return
            l.escribe(bytes([0x8B, (i // 10 + 1) & 0x7F, ord(tipo), 1, 0, len(grupo)]) + b"".join(grupo) + b"\0" * 4)
        l.escribe(bytes([0x8B, 0x7F, ord(tipo), 1]) + b"FIN")

    def dump_tracks(self):
        tracks = self.datos.get("tracks", [])
        if self.elegido:
            tracks = tracks[self.elegido - 1:self.elegido]
        self.elegido = None
        registros = []
        for t in tracks:
            for i, (hora, la, lo, al, nuevo) in enumerate(t["points"]):
                registros.append(struct.pack(">HI", i & 0xFFFF, segundos_gps(hora)) + angulo(la) + angulo(lo) +
                                 altitud(al) + bytes([(8 << 4) | (1 if nuevo else 0)]))
        self.paquetes("T", registros)

    def dump_waypoints(self):
        registros = [nombre6(w["name"]) + b"\0" * 4 + angulo(w["lat"]) + angulo(w["lon"]) +
                     altitud(w.get("alt", 0)) + b"\0" for w in self.waypoints]
        self.paquetes("W", registros)

    def wpl_mlr(self, nombre, la, lo, resto):
        lat, ns = c.grados_nmea(la, True)
        lon, ew = c.grados_nmea(lo, False)
        return c.sentencia("GPWPL", lat, ns, lon, ew, nombre + resto)

    def emite(self):
        """NMEA mode: what the user starts on the receiver."""
        l, modo = self.linea, self.datos.get("stream")
        if modo == "track":
            puntos = [p for t in self.datos.get("tracks", []) for p in t["points"]]
            for i, (hora, la, lo, al, nuevo) in enumerate(puntos):
                if i == len(puntos) // 2 and l.golpea(l.fallo(), c.sentencia("GPWPL", "x")):
                    return
                h = datetime.datetime.fromisoformat(hora.replace("Z", "+00:00"))
                campo = "TR%04d%s%s %06d %02d%02d%02d %02d%02d%02d" % (
                    i, " ", "C" if nuevo else "A", int(al), h.hour, h.minute, h.second, h.day, h.month,
                    h.year - 2000)
                l.escribe(self.wpl_mlr("", la, lo, campo))
                time.sleep(0.01)
            l.escribe(self.wpl_mlr("", puntos[0][1], puntos[0][2], "TR0000 A 000000 000000 000000"))
        elif modo == "waypoints":
            for w in self.waypoints + self.waypoints[:1]:
                campo = w["name"].upper()[:6].ljust(6) + w.get("sym", "5") + w.get("desc", "") + "---"
                l.escribe(self.wpl_mlr("", w["lat"], w["lon"], campo))
                time.sleep(0.01)

    def guarda_baliza(self, f):
        if len(f) < 6 or len(f[5]) < 7 or f[5].startswith("EEEEEE"):
            return
        nombre = f[5][:6].strip()
        self.waypoints = [w for w in self.waypoints if w["name"] != nombre]
        self.waypoints.append({"name": nombre, "lat": c.lee_grados(f[1], f[2]), "lon": c.lee_grados(f[3], f[4]),
                               "sym": f[5][6], "desc": f[5][7:]})

    def responde(self, linea):
        f = c.campos(linea)
        if not f:
            return
        if self.temporizador:
            self.temporizador.cancel()
            self.temporizador = None
        if f[0] == "PMLR" and len(f) > 2:
            if f[1:3] == ["06", "00"] and self.datos.get("stream"):
                self.temporizador = threading.Timer(0.6, self.emite)
                self.temporizador.start()
            else:
                self.responde_mlr(f)
        elif f[0] == "GPWPL":
            self.guarda_baliza(f)

    def sirve(self):
        self.linea.sirve_lineas(self.responde)


if __name__ == "__main__":
    c.principal(MLR)
