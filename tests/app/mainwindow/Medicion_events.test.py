"""Measuring on the map through zarvo-view events: a north-south and an east-west
segment of the view of a track. The distance of the report equals PROJ's geod on the
6371000 m sphere between its two end points within the text's rounding, and the
azimuths read 180 and 090."""

import os
import re
import subprocess
import sys
import tempfile

binario = sys.argv[1]
pista = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
PUNTO = re.compile(r"Point (\d): (\d+)º(\d+\.\d+)'([NS]) (\d+)º(\d+\.\d+)'([EW])")
DISTANCIA = re.compile(r"Distance= ([\d.]+) (Km|m)\b")
RUMBO = re.compile(r"=(\d{3})º")


def grados(g, m, h):
    v = int(g) + float(m) / 60
    return -v if h in "SW" else v


def mide(a, b):
    guion = "cmd 103\n" + "".join(f"move {x} {y}\npress {x} {y}\nrelease {x} {y}\n" for x, y in (a, b))
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(guion)
    try:
        r = subprocess.run([os.path.join(binario, "zarvo-view"), "events", f.name, "--size", "640x480", pista],
                           capture_output=True, text=True, timeout=120, check=True)
    finally:
        os.unlink(f.name)
    return next(line for line in r.stdout.splitlines() if line.startswith("measure "))


fallos = 0
for nombre, a, b, rumbo in (("north-south", (300, 100), (300, 400), "180"),
                            ("east-west", (100, 250), (500, 250), "090")):
    texto = mide(a, b)
    puntos = {p[0]: (grados(*p[1:4]), grados(*p[4:7])) for p in PUNTO.findall(texto)}
    d = DISTANCIA.search(texto)
    r = RUMBO.search(texto)
    if len(puntos) != 2 or not d or not r:
        print(f"FAIL {nombre}: cannot read {texto!r}")
        fallos += 1
        continue
    (lat1, lon1), (lat2, lon2) = puntos["1"], puntos["2"]
    geod = subprocess.run(["geod", "+a=6371000", "+b=6371000", "-I", "-f", "%.6f", "+units=m"],
                          input=f"{lat1} {lon1} {lat2} {lon2}\n", capture_output=True, text=True, check=True)
    metros = float(geod.stdout.split()[2])
    valor = float(d.group(1)) * (1000 if d.group(2) == "Km" else 1)
    decimales = len(d.group(1).split(".")[1]) if "." in d.group(1) else 0
    redondeo = 0.5 * 10 ** -decimales * (1000 if d.group(2) == "Km" else 1)
    # The printed end points are rounded to 0.001' (under 2 m each).
    tolerancia = redondeo + 4
    print(f"{nombre}: {texto} | geod {metros:.1f} m")
    if abs(valor - metros) > tolerancia:
        print(f"FAIL {nombre}: {valor} m against geod {metros:.1f} m")
        fallos += 1
    if r.group(1) != rumbo:
        print(f"FAIL {nombre}: azimuth {r.group(1)}, expected {rumbo}")
        fallos += 1
sys.exit(1 if fallos else 0)
