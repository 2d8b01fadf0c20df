#!/usr/bin/python3
"""A Brauniger Competition / IQ vario on a pseudo-terminal: it sends one flight, the
36-byte transfer header and the flight data block, as when the pilot presses Send,
and again every 3 s until the line stays quiet for 20 s; a fault strikes every
transfer.

FIXTURE (JSON): {"flight_number", "serial", "pilot", "date": [day, month, year],
"takeoff": [hour, minute], "interval", "max_alt", "other", "max_climb" (0.1 m/s),
"duration": [hours, minutes], "records": [[altitude, airspeed_kmh]], "length"
(optional: the announced length, else the block's own)}.
"""
import json
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402

REPITE_S = 3.0


def bloque(d):
    dia, mes, anyo = d["date"]
    hora, minuto = d["takeoff"]
    h, m = d.get("duration", [0, 0])
    cabeza = struct.pack(">hhhhhhbhh", dia * 100 + mes, anyo, d.get("max_alt", 0), d.get("other", 0),
                         d.get("max_climb", 0), h * 100 + m, d.get("interval", 1), hora * 100 + minuto, 0)
    return cabeza + b"".join(struct.pack(">hb", a, v) for a, v in d.get("records", []))


def cabecera(d, largo):
    piloto = d.get("pilot", "").encode("latin-1")[:25].ljust(25, b"\0")
    return b"012345" + bytes([d.get("flight_number", 1)]) + struct.pack(">hh", largo, d.get("serial", 0)) + piloto


class Competition:
    def __init__(self):
        self.args = c.argumentos(__doc__)
        with open(self.args.fixture, encoding="utf-8") as f:
            self.datos = json.load(f)
        self.linea = c.Linea(self.args)

    def sirve(self):
        l = self.linea
        datos = bloque(self.datos)
        largo = self.datos.get("length", len(datos))
        fallo = l.fallo()
        # The program has opened the line by the time the pilot presses Send.
        time.sleep(1.5)
        inicio = time.monotonic()
        l.empieza_datos()
        while time.monotonic() - inicio < c.INACTIVIDAD_S and not l.cerrada:
            if fallo:
                mitad = len(datos) // 2
                l.escribe(cabecera(self.datos, largo) + datos[:mitad])
                if fallo in ("garbage", "nak"):
                    l.escribe((b"\x55\xAA" if fallo == "garbage" else b"\x15\x15") * 200)
                elif fallo == "close":
                    time.sleep(0.1)
                    l.cierra()
                    break
            else:
                l.escribe(cabecera(self.datos, largo) + datos)
            fin = time.monotonic() + REPITE_S
            while time.monotonic() < fin:
                if l.lee(0.1):
                    inicio = time.monotonic()


if __name__ == "__main__":
    c.principal(Competition)
