"""Tracks made by the script tests of this folder: points as float32 positions (as
the program holds them), written as own track files and as GPX."""

import math
import random
import struct

GRADO = "\u00ba"
MESES = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


class Punto:
    def __init__(self, lat, lon, alt, t, nuevo=False):
        self.lat, self.lon, self.alt, self.t, self.nuevo = f32(lat), f32(lon), alt, t, nuevo


def camino(n, semilla, inicio=(45.0, 6.0), cortes=0):
    """n points of a wandering walk: legs of 80 to 400 m, 4 to 15 s apart, altitudes
    in half metres; every `cortes`-th point starts a new piece."""
    rnd = random.Random(semilla)
    lat, lon = inicio
    rumbo, alt, t = 0.0, 1000.0, 0
    puntos = []
    for i in range(n):
        puntos.append(Punto(lat, lon, alt, t, cortes > 0 and i > 0 and i % cortes == 0))
        rumbo += rnd.uniform(-0.6, 0.6)
        d = rnd.uniform(80, 400)
        lat += d * math.cos(rumbo) / 111195.0
        lon += d * math.sin(rumbo) / (111195.0 * math.cos(math.radians(lat)))
        alt += rnd.randint(-20, 20) * 0.5
        t += rnd.randint(4, 15)
    return puntos


def hora(base, t):
    """(year, month, day, hour, minute, second) of base + t seconds, base a datetime."""
    import datetime
    return base + datetime.timedelta(seconds=t)


def escribe_trk(nombre, puntos, base):
    with open(nombre, "w", encoding="utf-8") as f:
        f.write("G  WGS 84\nU  1\n")
        for p in puntos:
            h = hora(base, p.t)
            f.write(f"T  A {p.lat:.10f}{GRADO}N {p.lon:.10f}{GRADO}E {h.day:02d}-{MESES[h.month - 1]}-{h.year % 100:02d}"
                    f" {h.hour:02d}:{h.minute:02d}:{h.second:02d} {'N' if p.nuevo else 's'} {p.alt:.1f}\n")


def escribe_gpx(nombre, puntos, base):
    with open(nombre, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="zarvo tests" '
                'xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>\n')
        for p in puntos:
            f.write(f'<trkpt lat="{p.lat:.10f}" lon="{p.lon:.10f}"><ele>{p.alt:.1f}</ele>'
                    f'<time>{hora(base, p.t).strftime("%Y-%m-%dT%H:%M:%SZ")}</time></trkpt>\n')
        f.write("</trkseg></trk></gpx>\n")


def abre(runner, args, entrada=None, env=None):
    """The runner's output; a runner that fails ends the test with its error."""
    import subprocess
    r = subprocess.run([runner] + args, input=entrada, capture_output=True, text=True, env=env)
    if r.returncode != 0:
        raise SystemExit(f"{args}: {r.stderr}")
    return r.stdout
