#!/usr/bin/python3
"""An Aircotec TOP Navigator (slow or PWC fast dump) or XC Trainer on a
pseudo-terminal.

FIXTURE (JSON): {"mode": "slow"|"fast"|"xc", "send": "track"|"waypoints"|"route"|
"none", "igc": IGC file relative to the fixture (its B records: fast dumps need
them 10 s apart), "serial", "flight_number", "site", "waypoints": [{"name", "lat",
"lon"}], "route": [waypoint names]}.
1.5 s after start the instrument sends what "send" names, as when the pilot starts
the transfer (a track again every 3 s until the line is quiet); waypoints go one
at a time, each after the program's @@OK. Every @@WP or @@RT the program sends is
acknowledged and captured as "WP name lat lon" or "RT n".
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402

REPITE_S = 3.0
OK = b"@@OK\x04\r\n"


def xor(datos):
    x = 0
    for b in datos:
        x ^= b
    return x


def b_records(igc):
    """(date, [(seconds of day, lat, lon, pressure altitude)]) of an IGC file."""
    fecha, fijos = None, []
    with open(igc, encoding="latin-1") as f:
        for l in f:
            if l.startswith("HFDTE"):
                d = l[5:].strip()[-6:]
                fecha = (int(d[0:2]), int(d[2:4]), int(d[4:6]))
            elif l.startswith("B") and len(l) >= 35:
                s = int(l[1:3]) * 3600 + int(l[3:5]) * 60 + int(l[5:7])
                lat = int(l[7:9]) + int(l[9:14]) / 60000.0
                lat = -lat if l[14] == "S" else lat
                lon = int(l[15:18]) + int(l[18:23]) / 60000.0
                lon = -lon if l[23] == "W" else lon
                fijos.append((s, lat, lon, int(l[25:30])))
    return fecha, fijos


def hexc(v, n):
    return "%0*X" % (n, v & ((1 << (4 * n)) - 1))


def mensaje_wp(nombre, lat, lon):
    m = bytearray(b"@@WP\xC1\x00\x00")
    m += nombre.encode("latin-1")[:11].ljust(11, b" ") + b"DE\x04\x00"
    for g in (lat, lon):
        v = int(round(g * 6000)) & 0xFFFFFF
        m += bytes([v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF])
    m.append(xor(m[2:28]))
    return bytes(m) + b"\r\n"


def lee_wp(m):
    def coord(i):
        v = m[i] | m[i + 1] << 8 | m[i + 2] << 16
        return (v - (1 << 24) if v & 0x800000 else v) / 6000.0
    return m[7:18].decode("latin-1").rstrip(), coord(22), coord(25)


class Aircotec:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture, encoding="utf-8") as f:
            self.d = json.load(f)
        self.carpeta = os.path.dirname(os.path.abspath(self.args.fixture))
        self.linea = c.Linea(self.args)
        self.recibido = b""
        self.acuses = 0

    def lineas_track(self):
        d = self.d
        fecha, fijos = b_records(os.path.join(self.carpeta, d["igc"]))
        dia, mes, anyo = fecha
        s0 = fijos[0][0] if fijos else 0
        fin = fijos[-1][0] if fijos else 0
        if d.get("mode", "slow") == "slow":
            cab = ["0"] * 78
            campos = {5: hexc(d.get("serial", 0), 4), 9: "V3", 13: hexc(d.get("flight_number", 1), 2),
                      15: "%02d%02d%02d%02d%02d%02d%02d" % (anyo, mes, dia, s0 // 3600, s0 // 60 % 60,
                                                            fin // 3600, fin // 60 % 60),
                      29: "00", 31: d.get("site", "")[:12].ljust(12), 54: hexc(max(f[3] for f in fijos), 4)}
            for i, v in campos.items():
                cab[i:i + len(v)] = v
            lineas = ["".join(cab)]
            for s, lat, lon, alt in fijos:
                lineas.append("\n%02d%02d%02d%s0000" % (s // 3600, s // 60 % 60, s % 60, "1432"))
                lineas.append("\n%s%s%s%s%s%s00%s00%s" % (hexc(round(lat * 6000), 6), hexc(round(lon * 6000), 6),
                                                         hexc(alt, 4), "05", "50", "64", "05A", "2"))
            lineas.append("\nEND!")
            return lineas
        xc = d["mode"] == "xc"
        marca, version = ("@xc", "1.23") if xc else ("@tn", "123")
        cab = "%s%s%s00%02d%02d%02d%02d%02d%02d00%s" % (marca, version, hexc(d.get("serial", 0), 4), anyo, mes, dia,
                                                        s0 // 3600, s0 // 60 % 60, s0 % 60, hexc(len(fijos), 4))
        lineas = [cab.ljust(39 if xc else 33, "0")]
        for i, (s, lat, lon, alt) in enumerate(fijos):
            if xc:
                lineas.append("\n%s%s00%s%s%s" % (hexc(i, 4), hexc(s - s0, 4), hexc(round(lat * 24000), 6),
                                                  hexc(round(lon * 24000), 6), hexc(alt, 4)))
            else:
                lineas.append("\n%s%s%s%s000" % (hexc(i, 4), hexc(round(lat * 6000), 6), hexc(round(lon * 6000), 6),
                                                 hexc(alt, 4)))
        return lineas

    def envia_track(self):
        l = self.linea
        l.empieza_datos()
        lineas = self.lineas_track()
        for i, t in enumerate(lineas):
            if i == len(lineas) // 2:
                fallo = l.fallo()
                if fallo == "silence":
                    return
                if l.golpea(fallo, b"\nNAK\r"):
                    return
            l.escribe(t + "\r")

    def espera_acuse(self, n):
        fin = time.monotonic() + 3.0
        while self.acuses < n and time.monotonic() < fin:
            self.atiende(0.05)
        return self.acuses >= n

    def envia_balizas(self, balizas):
        l = self.linea
        l.empieza_datos()
        for i, w in enumerate(balizas):
            if i == len(balizas) // 2:
                fallo = l.fallo()
                if fallo == "silence" or l.golpea(fallo, b"@@NO\r\n"):
                    return
            l.escribe(mensaje_wp(w["name"], w["lat"], w["lon"]))
            if not self.espera_acuse(self.acuses + 1):
                return

    def envia_ruta(self):
        por_nombre = {w["name"]: w for w in self.d.get("waypoints", [])}
        puntos = [por_nombre[n] for n in self.d.get("route", [])]
        cab = bytes([0x40, 0x40, 0x52, 0x54, len(puntos)])
        self.linea.escribe(cab + bytes([xor(cab[2:5])]) + b"\r\n")
        if self.espera_acuse(self.acuses + 1):
            self.envia_balizas(puntos)

    def atiende(self, espera):
        """Reads what the program sent: counts acknowledgements, acknowledges and
        captures uploads."""
        datos = self.linea.lee(espera)
        self.recibido += datos
        while True:
            r = self.recibido
            i = r.find(b"@@")
            if i < 0 or len(r) - i < 7:
                break
            tipo = r[i + 2:i + 4]
            if tipo == b"RT" and len(r) - i < 8:
                break
            if tipo == b"OK":
                self.acuses += 1
                self.recibido = r[i + 7:]
            elif tipo == b"RT":
                self.linea.captura_linea("RT %d" % r[i + 4])
                self.recibido = r[i + 8:]
                self.linea.escribe(OK)
            elif tipo == b"WP":
                if len(r) - i < 31:
                    break
                m = r[i:i + 31]
                if m[28] == xor(m[2:28]):
                    self.linea.captura_linea("WP %s %.6f %.6f" % lee_wp(m))
                    self.linea.escribe(OK)
                self.recibido = r[i + 31:]
            else:
                self.recibido = r[i + 2:]
        return datos

    def sirve(self):
        l = self.linea
        envio = self.d.get("send", "none")
        if envio != "none":
            time.sleep(1.5)
        if envio == "waypoints":
            self.envia_balizas(self.d.get("waypoints", []))
        elif envio == "route":
            self.envia_ruta()
        inicio = time.monotonic()
        while time.monotonic() - inicio < c.INACTIVIDAD_S and not l.cerrada:
            if envio == "track":
                self.envia_track()
            fin = time.monotonic() + REPITE_S
            while time.monotonic() < fin:
                if self.atiende(0.1):
                    inicio = time.monotonic()


if __name__ == "__main__":
    c.principal(Aircotec)
