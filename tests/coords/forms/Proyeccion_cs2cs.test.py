#!/usr/bin/env python3
"""The projection dialog against PROJ: parameters typed into the dialog's rows
become a projection that maps positions as cs2cs does with the same parameters
(transverse Mercator and UTM, within 1 cm); choosing the British grid answers its
own datum, on which the grid maps as PROJ's grid on the Airy ellipsoid. Each
accepted choice is remembered as the default projection."""

import os
import random
import shutil
import subprocess
import sys

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]
if not shutil.which("cs2cs"):
    print("cs2cs (proj-bin) is missing")
    sys.exit(77)

failures = []


def reset_settings():
    # Angles as decimal degrees, so that each angle row takes one number.
    with open(os.path.join(HOME, "gps.ini"), "w") as f:
        f.write("[Coordenadas]\nModo_Grados_Min_Seg=0\nDatum=0\n")


def drive(*actions):
    reset_settings()
    r = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", "TForm_Proyeccion", *actions],
                       capture_output=True, text=True)
    if r.returncode != 0:
        failures.append(f"{actions}: {r.stderr.strip()}")
        return {}
    answer = {}
    for line in r.stdout.splitlines():
        key, sep, value = line.partition(": ")
        if not sep:
            key, sep, value = line.partition("=")
        answer[key] = value
    return answer


def zarvo_proj(text, datum, points):
    r = subprocess.run([os.path.join(BIN, "zarvo-coords"), "proj", text, "--datum", datum],
                       input="".join(f"{lon} {lat}\n" for lon, lat in points),
                       capture_output=True, text=True, check=True)
    return [tuple(map(float, l.split()[:2])) for l in r.stdout.splitlines() if l.strip()]


def cs2cs(definition, points):
    # Positions on the projection's own ellipsoid: no datum shift on PROJ's side.
    ellps = definition.split("+ellps=")[1].split()[0]
    r = subprocess.run(["cs2cs", "-f", "%.4f", "+proj=longlat", f"+ellps={ellps}", "+to", *definition.split()],
                       input="".join(f"{lon} {lat}\n" for lon, lat in points),
                       capture_output=True, text=True, check=True)
    return [tuple(map(float, l.split()[:2])) for l in r.stdout.splitlines() if l.strip()]


def compare(what, text, datum, definition, points, tolerance):
    ours = zarvo_proj(text, datum, points)
    peer = cs2cs(definition, points)
    if len(ours) != len(points):
        failures.append(f"{what}: {text} mapped {len(ours)} of {len(points)} points")
        return
    for p, a, b in zip(points, ours, peer):
        if abs(a[0] - b[0]) > tolerance or abs(a[1] - b[1]) > tolerance:
            failures.append(f"{what}: {p} gives {a}, cs2cs {b}")


def angle(row, value, hemispheres):
    return [f"type:{row}/EditGr2={abs(value):.6f}", f"select:{row}/ComboBoxSigno={hemispheres[value < 0]}"]


def accepted(what, a):
    if a.get("result") != "accepted" or "projection" not in a:
        failures.append(f"{what}: not accepted: {a}")
        return False
    if a.get("Coordenadas/Default_Projection") != a["projection"]:
        failures.append(f"{what}: default projection {a.get('Coordenadas/Default_Projection')!r}, "
                        f"chosen {a['projection']!r}")
    return True


random.seed(129)
for _ in range(6):
    lon0 = round(random.uniform(-30, 30), 4)
    lat0 = round(random.uniform(-40, 60), 4)
    k = round(random.uniform(0.9990, 1.0), 6)
    x0 = round(random.uniform(0, 600000), 2)
    y0 = round(random.uniform(-5000000, 1000000), 2)
    a = drive("select:ComboBoxProyecciones=~Transversal Mercator",
              *angle("FrameCoords0", lon0, (0, 1)), *angle("FrameCoords1", lat0, (0, 1)),
              f"type:EditDouble2={y0}", f"type:EditDouble3={x0}", f"type:EditDouble4={k}",
              "select:ComboBoxDatums=~WGS 84", "click:BotOk")
    what = f"TM lon0={lon0} lat0={lat0} k={k} x0={x0} y0={y0}"
    if not accepted(what, a):
        continue
    if not a.get("datum", "").startswith("0 "):
        failures.append(f"{what}: datum {a.get('datum')}")
    points = [(round(lon0 + random.uniform(-3, 3), 6), round(lat0 + random.uniform(-3, 3), 6)) for _ in range(5)]
    compare(what, a["projection"], "WGS 84",
            f"+proj=tmerc +lon_0={lon0} +lat_0={lat0} +k={k} +x_0={x0} +y_0={y0} +ellps=WGS84", points, 0.01)

for _ in range(4):
    zone = random.randint(1, 60)
    south = random.random() < 0.5
    a = drive("select:ComboBoxProyecciones=~UTM", f"type:EditInt80={zone}", f"select:ComboBoxNS1={int(south)}",
              "click:BotOk")
    what = f"UTM {zone}{'S' if south else 'N'}"
    if not accepted(what, a):
        continue
    lon_c = 6 * zone - 183
    points = [(round(lon_c + random.uniform(-2.9, 2.9), 6),
               round(random.uniform(-70, -1) if south else random.uniform(1, 70), 6)) for _ in range(5)]
    compare(what, a["projection"], "WGS 84", f"+proj=utm +zone={zone} {'+south' if south else ''} +ellps=WGS84",
            points, 0.01)

# Zone 61 is refused: the box tells the zone's row, and nothing is answered.
a = drive("select:ComboBoxProyecciones=~UTM", "type:EditInt80=61", "click:BotOk")
if not a.get("message", "").startswith("Wrong value for ") or "projection" in a:
    failures.append(f"zone 61: {a}")
if "Coordenadas/Default_Projection" in a:
    failures.append(f"zone 61 changed the default projection: {a}")

a = drive("select:ComboBoxProyecciones=~BGN (British National Grid)", "click:BotOk")
if accepted("British grid", a):
    if not a.get("datum", "").endswith(" Ord Srvy Grt Britn"):
        failures.append(f"British grid: datum {a.get('datum')}")
    points = [(round(random.uniform(-6, 1.5), 6), round(random.uniform(50, 58), 6)) for _ in range(5)]
    compare("British grid", a["projection"], "Ord Srvy Grt Britn",
            "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy", points, 0.01)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
