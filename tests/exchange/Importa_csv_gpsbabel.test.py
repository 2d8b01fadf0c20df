#!/usr/bin/python3
"""The text import of a CSV that gpsbabel wrote (its unicsv of a GPX waypoint file):
its header line is no waypoint, 100,000 empty lines after the rows add none, and a
file of only unreadable rows fails; each kept waypoint lies where gpsbabel put it.

  /usr/bin/python3 Importa_csv_gpsbabel.test.py BIN"""

import csv
import os
import shutil
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DATOS = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
ORIGEN = os.path.join(DATOS, "gpsbabel/transform-wpt.gpx")
# unicsv's columns: No, Latitude, Longitude, Name, Altitude, ...; positions are kept
# in single precision, within 1e-5 degrees.
CAMPOS = "-1,2503,2502,701,707"
fallos = []


def falla(texto):
    fallos.append(texto)
    print("FAIL:", texto)


def importa(csv_, salida):
    return subprocess.run([os.path.join(BIN, "zarvo-exchange"), "import-txt", csv_, salida, "--fields", CAMPOS,
                           "--sep", ","], capture_output=True, text=True)


def leidos(wpt):
    r = subprocess.run([os.path.join(BIN, "zarvo-exchange"), "read", wpt, "--points"], capture_output=True, text=True)
    return [(float(p[2]), float(p[3])) for p in (l.split("\t") for l in r.stdout.splitlines()) if len(p) == 6]


def main():
    if not shutil.which("gpsbabel") or not os.path.exists(ORIGEN):
        print("gpsbabel or the test data missing")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        fuente = os.path.join(tmp, "gpsbabel.csv")
        subprocess.run(["gpsbabel", "-i", "gpx", "-f", ORIGEN, "-o", "unicsv", "-F", fuente], check=True)
        with open(fuente, newline="") as f:
            filas = list(csv.reader(f))
        if filas[0][:3] != ["No", "Latitude", "Longitude"]:
            falla("gpsbabel's CSV starts with %r, not its header line" % filas[0])
        esperados = [(float(f[2]), float(f[1])) for f in filas[1:]]
        grande = os.path.join(tmp, "vacias.csv")
        with open(fuente, "rb") as f, open(grande, "wb") as g:
            g.write(f.read() + b"\n" * 100000)
        salida = os.path.join(tmp, "out.wpt")
        r = importa(grande, salida)
        if r.returncode != 0 or r.stdout.strip() != "wpts %d" % len(esperados):
            falla("import of %d rows and 100,000 empty lines: %r %r" % (len(esperados), r.stdout, r.stderr))
        # The header line alone is named; the empty lines are no rows.
        if "line 1 refused" not in r.stderr or "line 2 " in r.stderr or "more lines" in r.stderr:
            falla("the warning does not name the header line alone: %r" % r.stderr)
        puntos = leidos(salida)
        if len(puntos) != len(esperados) or any(abs(a[0] - b[0]) > 1e-5 or abs(a[1] - b[1]) > 1e-5
                                                 for a, b in zip(sorted(puntos), sorted(esperados))):
            falla("the waypoints read back are not gpsbabel's: %r" % puntos[:3])
        # Only the header and rows cut short: nothing to import, an error, no file.
        cortas = os.path.join(tmp, "cortas.csv")
        with open(cortas, "w") as f:
            f.write(",".join(filas[0]) + "\n" + "\n".join(",".join(x[:2]) for x in filas[1:]) + "\n")
        nada = os.path.join(tmp, "nada.wpt")
        r = importa(cortas, nada)
        if r.returncode == 0 or os.path.exists(nada) or "more lines refused" not in r.stderr:
            falla("a file of unreadable rows: exit %d, %r" % (r.returncode, r.stderr))
    print("%d failures" % len(fallos))
    return 1 if fallos else 0


sys.exit(main())
