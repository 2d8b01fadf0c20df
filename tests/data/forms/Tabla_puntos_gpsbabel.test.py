#!/usr/bin/env python3
"""The track-point table and the times dialog against gpsbabel: every IGC flight
lists as many rows as gpsbabel reads fixes (the first of its two tracks) with the
same positions (1e-5 degrees); deleting rows 10-19 and saving as GPX leaves
gpsbabel 10 fixes fewer; a GPX track without times given 10:00 local on
2024-07-01 under Europe/Madrid at 10 km/h starts at 08:00:00Z and its later times
are the great-circle distances over the speed (1 s + 0.5 %)."""

import math
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

RUNNER = os.path.join(sys.argv[1], "zarvo-ui")
HOME = os.environ["ZARVOGPS_HOME"]
FLIGHTS = os.path.join(os.environ["ZARVO_TESTDATA"], "flights")
GPX = "{http://www.topografix.com/GPX/1/1}"
if not shutil.which("gpsbabel"):
    print("gpsbabel is missing")
    sys.exit(77)

with open(os.path.join(HOME, "gps.ini"), "w") as f:
    # Speeds in km/h: the offset 1 from m/s.
    f.write("[Coordenadas]\nSistema=1\nModo_Grados_Min_Seg=0\n[Campos]\nLista_Puntos=24,\n"
            "[Units]\nUnidad_Velocidad=1\n")

failures = []


def babel_track(fmt, path):
    """The points (lat, lon, time text or None) of the first track gpsbabel reads."""
    out = subprocess.run(["gpsbabel", "-t", "-i", fmt, "-f", path, "-o", "gpx,gpxver=1.1", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout
    trk = ET.fromstring(out).find(f"{GPX}trk")
    points = []
    for p in trk.iter(f"{GPX}trkpt"):
        t = p.find(f"{GPX}time")
        points.append((float(p.get("lat")), float(p.get("lon")), t.text if t is not None else None))
    return points


def run(*args, env=None):
    r = subprocess.run([RUNNER, "drive", *args], capture_output=True, text=True, env=env)
    if r.returncode != 0:
        failures.append(f"{args}: {r.stderr.strip()}")
    return r.stdout.splitlines()


def angle(text):
    sign = -1 if text[-1] in "SW" else 1
    return sign * float(text.rstrip("NSEW").replace("\u00ba", ""))


for name in sorted(os.listdir(FLIGHTS)):
    if not name.endswith(".igc"):
        continue
    path = os.path.join(FLIGHTS, name)
    fixes = babel_track("igc", path)
    lines = run("TFrame_Lista_Puntos", "--open", path, "--print-rows")
    start = next((i for i, line in enumerate(lines) if line.startswith("header: ")), None)
    if start is None or lines[start] != "header: LAT\tLON":
        failures.append(f"{name}: no header LAT, LON in {lines[:3]}")
        continue
    rows = lines[start + 2:start + 2 + int(lines[start + 1].split()[1])]
    if len(rows) != len(fixes):
        failures.append(f"{name}: {len(rows)} rows, gpsbabel {len(fixes)} fixes")
        continue
    for i, (row, fix) in enumerate(zip(rows, fixes)):
        lat, lon = (angle(c) for c in row.split("\t"))
        if abs(lat - fix[0]) > 1e-5 or abs(lon - fix[1]) > 1e-5:
            failures.append(f"{name} row {i}: {lat} {lon}, gpsbabel {fix[0]} {fix[1]}")
            break

    saved = os.path.join(HOME, name + ".gpx")
    run("TFrame_Lista_Puntos", "--open", path, "--save", saved, "rows:StringGridPuntos=10-19",
        "click:PopupPuntsDelete")
    left = babel_track("gpx", saved) if os.path.exists(saved) else []
    if len(left) != len(fixes) - 10:
        failures.append(f"{name}: {len(left)} fixes after deleting 10 of {len(fixes)}")
    elif max(abs(left[10][0] - fixes[20][0]), abs(left[10][1] - fixes[20][1])) > 1e-5:
        failures.append(f"{name}: row 10 after the deletion is not the old row 20")

# A track without times.
plain = os.path.join(HOME, "plain.gpx")
coords = [(45.0 + 0.0013 * i, 6.0 + 0.0021 * i * (1 + (i % 3))) for i in range(25)]
with open(plain, "w") as f:
    f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
            "<trk><name>plain</name><trkseg>")
    for lat, lon in coords:
        f.write(f'<trkpt lat="{lat:.7f}" lon="{lon:.7f}"><ele>500</ele></trkpt>')
    f.write("</trkseg></trk></gpx>\n")
timed = os.path.join(HOME, "timed.gpx")
env = dict(os.environ, TZ="Europe/Madrid")
run("TForm_Tiempos_Tracks", "--open", plain, "--save", timed, "type:DateTimePickerFecha=2024-07-01",
    "type:DateTimePickerHora=10:00:00", "type:EditVelocidad=10", "click:BotOk", env=env)
points = babel_track("gpx", timed) if os.path.exists(timed) else []
if len(points) != len(coords):
    failures.append(f"timed track: {len(points)} points of {len(coords)}")
else:
    def seconds(t):
        hh, mm, ss = t[11:19].split(":")
        return int(hh) * 3600 + int(mm) * 60 + float(ss)

    if not points[0][2] or not points[0][2].startswith("2024-07-01T08:00:00"):
        failures.append(f"first time {points[0][2]}, not 2024-07-01T08:00:00Z")
    speed = 10 / 3.6
    run_m = 0.0
    for i in range(1, len(coords)):
        (a1, o1), (a2, o2) = coords[i - 1], coords[i]
        p1, p2 = math.radians(a1), math.radians(a2)
        h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(math.radians(o2 - o1) / 2) ** 2
        run_m += 2 * 6371000 * math.asin(math.sqrt(h))
        want = run_m / speed
        got = seconds(points[i][2]) - seconds(points[0][2])
        if abs(got - want) > 1 + 0.005 * want:
            failures.append(f"point {i}: {got:.1f} s after the start, distance over speed {want:.1f} s")
            break

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
