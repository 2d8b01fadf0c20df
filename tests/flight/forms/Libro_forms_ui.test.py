#!/usr/bin/env python3
"""The logbook window and the polar editor made by zarvo-ui: the logbook's grid
lists its flights in the sqlite3 order of the sort field (site, then take-off),
each row the take-off and site of its flight; the polar editor's grid lists the
points of the polar file and answers the fitted parabola of numpy.polyfit; a
window without its logbook file fails with the reason."""

import os
import sqlite3
import subprocess
import sys
from datetime import datetime

import numpy

sys.path.insert(0, os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "flight"))
import vuelos_generados as vg  # noqa: E402

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]
env = dict(os.environ, TZ="UTC", LC_ALL="C")
failures = []


def run(tool, *args, code=0):
    r = subprocess.run([os.path.join(BIN, tool), *args], capture_output=True, text=True, env=env)
    if r.returncode != code:
        failures.append(f"{tool} {args[:3]}: exit {r.returncode}: {r.stderr.strip()[:300]}")
    return r


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {str(got)[:400]} want {str(want)[:400]}")


os.makedirs(HOME, exist_ok=True)
with open(os.path.join(HOME, "gps.ini"), "w") as f:
    f.write("[Logbook]\nLogbook_Order_Field=102\nLogbook_Order_Direction=1\n")
db = os.path.join(HOME, "LOGBOOK.db")
if os.path.exists(db):
    os.remove(db)
igcs = []
for i in range(7):
    p = os.path.join(HOME, f"g{i}.igc")
    with open(p, "w", newline="") as f:
        f.write(vg.igc_text(100 + 3 * i, vg.SITES[(i * 2) % 3], i))
    igcs.append(p)
run("zarvo-logbook", "create", db)
run("zarvo-logbook", "add", db, *igcs)

out = run("zarvo-ui", "drive", "TFrame_Libro_Vuelo", "--open", db, "--print-rows").stdout.splitlines()
check("flights line", [l for l in out if l.startswith("flights: ")], ["flights: 7"])
cols = next((l[len("columns: "):].split("\t") for l in out if l.startswith("columns: ")), [])
rows = [l.split("\t") for l in out[out.index(next((l for l in out if l.startswith("columns: ")), out[-1])) + 1:]]
rows = [r for r in rows if any(r)]
con = sqlite3.connect(db)
want = [(s, datetime.fromisoformat(t).strftime("%d-%m-%Y"), datetime.fromisoformat(t).strftime("%H:%M:%S"))
        for s, t in con.execute("SELECT NombreSitio, HoraDespegue FROM TablaVuelos ORDER BY NombreSitio COLLATE NOCASE, "
                                "HoraDespegue")]
site = next((k for k, c in enumerate(cols) if "ake" in c and "off" in c.lower()), None)
if site is None or len(rows) != 7:
    failures.append(f"the grid: columns {cols}, {len(rows)} rows")
else:
    check("sites in the sort order", [r[site] for r in rows], [w[0] for w in want])
    # Each row is its flight: the row's take-off date and time are among its cells.
    for r, w in zip(rows, want):
        if w[1] not in r or w[2] not in r:
            failures.append(f"row {r} lacks the take-off {w[1]} {w[2]}")

r = run("zarvo-ui", "drive", "TFrame_Libro_Vuelo", code=1)
if "--open LOGBOOK" not in r.stderr:
    failures.append(f"no logbook: {r.stderr.strip()}")

# A polar file of the project's format: speed and sink points.
pol = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "data", "polars", "sport2_paraglider.POL")
out = run("zarvo-ui", "drive", "TForm_Edit_Polar", "--open", pol, "--print-rows").stdout.splitlines()
grid = [l.split("\t") for l in out[out.index(next((l for l in out if l.startswith("columns: ")), out[-1])) + 1:]]
grid = [g for g in grid if len(g) >= 3 and g[1] and g[2]]
points = [l for l in out if l.startswith("points: ")]
if not points or int(points[0].split()[1]) != len(grid) or len(grid) < 3:
    failures.append(f"polar grid: {points} and {len(grid)} rows")
else:
    v = numpy.array([float(g[1]) for g in grid])
    s = numpy.array([float(g[2]) for g in grid])
    formula = next((l for l in out if l.startswith("formula: ")), "formula: none").split()[1:]
    if formula == ["none"]:
        failures.append("the polar has no formula")
    else:
        # The grid shows rounded values: the fit over them is within their rounding.
        fit = numpy.polyfit(v, s, 2)
        for got, w in zip(map(float, formula), fit):
            if abs(got - w) > 1e-3 * max(1.0, abs(w)):
                failures.append(f"polar fit {formula} beside {list(fit)}")
                break

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
