"""Hostile input through zarvo-track dump, convert and stats and zarvo-wpt dump.

A point whose position is no number or off the globe, or whose date does not exist,
is refused: the runner succeeds, prints the points that are left and a warning that
names each refused line. A file of which no point is left, an empty file and random
bytes fail with exit code 1 and a clear error."""

import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
TRACK = os.path.join(BIN, "zarvo-track")
WPT = os.path.join(BIN, "zarvo-wpt")
GRADO = "\u00ba"
POSICION = "the position is no number or off the globe"


def punto(lat, lon, cuando="03-JUL-24 10:20:30"):
    return f"T  A {lat}{GRADO}N {lon}{GRADO}E {cuando} s 812.0\n"


def corre(*args):
    return subprocess.run(list(args), capture_output=True, text=True, errors="replace")


def escribe(carpeta, nombre, texto):
    ruta = os.path.join(carpeta, nombre)
    with open(ruta, "wb") as f:
        f.write(texto if isinstance(texto, bytes) else texto.encode("utf-8"))
    return ruta


with tempfile.TemporaryDirectory() as carpeta:
    trk = escribe(carpeta, "a.trk", "G  WGS 84\nU  1\n" + punto("45.0", "6.0") + punto("999.5", "6.0") +
                  punto("nan", "6.0") + punto("45.0", "6.0", "99-XYZ-99 47:99:99") + punto("45.1", "6.1"))
    aviso = (f"warning: There are some aberrant points in this track; line 4 refused: {POSICION}; "
             f"line 5 refused: {POSICION}; line 6 refused: the date or time does not exist\n")
    r = corre(TRACK, "dump", trk)
    check(r.returncode == 0, f"dump of a track with refused lines: {r.returncode} {r.stderr}")
    check(r.stderr == aviso, f"dump warning: {r.stderr!r}")
    filas = r.stdout.splitlines()[1:]
    posiciones = [[round(float(v), 4) for v in f.split(",")[1:3]] for f in filas]
    check(posiciones == [[45.0, 6.0], [45.1, 6.1]], f"points left: {filas}")

    gpx = os.path.join(carpeta, "a.gpx")
    r = corre(TRACK, "convert", trk, gpx)
    check(r.returncode == 0 and r.stderr == aviso, f"convert: {r.returncode} {r.stderr!r}")
    with open(gpx, encoding="utf-8") as f:
        check(f.read().count("<trkpt") == 2, "the converted file holds the two points left")

    hrm = escribe(carpeta, "a.hrm", "[Params]\nDate=20070905\nStartTime=10:30:nan\nInterval=5\n[HRData]\n120\n125\n")
    r = corre(TRACK, "stats", hrm)
    check(r.returncode == 0, f"stats of a heart-rate file with a bad start: {r.returncode} {r.stderr}")
    check(r.stderr == "warning: line 3 refused: the date or time does not exist\n", f"stats warning: {r.stderr!r}")
    r = corre(TRACK, "dump", hrm)
    check(r.returncode == 0 and "nan" not in r.stdout and "-2147483648" not in r.stdout,
          f"heart-rate points have times: {r.stdout}")

    plt = escribe(carpeta, "todo.plt", "OziExplorer Track Point File Version 2.1\nWGS 84\nAltitude is in Feet\n"
                  "Reserved 3\n0,2,255,c,1,0,0,0,0,0,0\n1\n999.5,6.0,0,100,45000.5\n")
    r = corre(TRACK, "dump", plt)
    check(r.returncode == 1, f"no point left: exit code {r.returncode}")
    check(r.stderr == f"error: No point of this file could be read; line 7 refused: {POSICION}\n",
          f"no point left: {r.stderr!r}")

    for nombre, texto in [("vacio.igc", b""), ("vacio.csv", b""), ("cortado.cmp", b"21250 45\n1300 36\nH0\nx\n5\n")]:
        ruta = escribe(carpeta, nombre, texto)
        r = corre(TRACK, "dump", ruta)
        check(r.returncode == 1 and r.stderr == f"error: The file {ruta} is empty, cut short or not of its kind\n",
              f"{nombre}: {r.returncode} {r.stderr!r}")
    # Random bytes fail as a damaged file or as one whose lines were all refused.
    azar = random.Random(7)
    ruta = escribe(carpeta, "azar.trk", bytes(azar.randrange(256) for _ in range(4096)))
    r = corre(TRACK, "dump", ruta)
    check(r.returncode == 1 and r.stderr.startswith("error: ") and r.stdout == "", f"random bytes: {r.stderr!r}")

    wpt_gpx = escribe(carpeta, "w.gpx", '<gpx><wpt lat="999.5" lon="2"/><wpt lat="41" lon="2"><name>A</name></wpt>'
                      '<wpt lat="41" lon="inf"/></gpx>')
    r = corre(WPT, "dump", wpt_gpx)
    check(r.returncode == 0 and r.stdout.startswith("# 1 waypoints\nA\t"), f"waypoints left: {r.stdout!r}")
    check(r.stderr == f"warning: wpt 1 refused: {POSICION}; wpt 3 refused: {POSICION}\n", f"wpt warning: {r.stderr!r}")
    wpt = escribe(carpeta, "w.wpt", "U  1\nW  A A 41.5N 2.25E 27-MAR-62 00:00:00 100 a\n"
                  "W  B A 999.5N 2E 27-MAR-62 00:00:00 5 b\n")
    r = corre(WPT, "dump", wpt)
    check(r.returncode == 1 and r.stderr.startswith("error: Error in WPT file (line 3): W  B A 999.5N"),
          f"own waypoint line off the globe: {r.returncode} {r.stderr!r}")

finish()
