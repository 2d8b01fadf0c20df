"""Manoeuvres of road routes on junctions built from polylines: a T, a crossroads
(straight on along the same name, and a turn), a four-exit roundabout left at the third
exit, a motorway exit and a narrow fork; gpsbabel reads the route's waypoints in the
order the manoeuvre list gives them and the route's length is networkx's shortest
path on the exported links; the alternatives at a node are its open links; the tables'
guidance files ship with the program (WAVs mono and at least 0.2 s, symbols readable by
Pillow)."""

import csv
import io
import math
import os
import subprocess
import sys
import wave
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import check, finish, HERE, run, scratch  # noqa: E402

try:
    import networkx as nx
    from PIL import Image
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

SOURCE = os.environ.get("ZARVO_SOURCE_DIR", os.path.join(HERE, "..", ".."))
# Layer ids with their routing class: road, motorway, roundabout, ramp (class 8 is category 0).
LAYERS = {1: (1, 13.9), 2: (2, 33.3), 3: (3, 8.3), 4: (8, 16.7)}
D = 0.001  # about 111 m of latitude
X, Y = 2.0, 41.0


def build(tmp, name, lines):
    """lines: (layer, road name, [(lon, lat), ...]). Two short streets apart keep
    the junction's roads off the map's border, whose cells the map writer leaves
    lines lying on its right edge out of."""
    lines = lines + [(1, "Apart", [(X - 0.01, Y - 0.01), (X - 0.0099, Y - 0.01)]),
                     (1, "Apart", [(X + 0.01, Y + 0.01), (X + 0.0101, Y + 0.01)])]
    base = os.path.join(tmp, name)
    with open(base + ".vlay", "w") as f:
        f.write("<Layers>\n")
        for i, (lid, (cls, v)) in enumerate(LAYERS.items()):
            f.write(f"  Layer{i}={lid},roads{lid},0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,{cls},{v}\n")
        f.write("</Layers>\n")
    with open(base + ".csv", "w") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\r\n")
        for k, (layer, road, pts) in enumerate(lines):
            wkt = ", ".join(f"{x:.6f} {y:.6f}" for x, y in pts)
            f.write(f'{k},{layer},4,{road},"LINESTRING ({wkt})"\r\n')
    r = run("build", base + ".csv", base + ".mpvf")
    check(r.returncode == 0, f"build {name}: {r.stderr}")
    return base + ".mpvf"


def maneuvers(mpvf, a, b, gpx=None):
    args = ["route", mpvf, f"{a[0]:.6f},{a[1]:.6f}", f"{b[0]:.6f},{b[1]:.6f}", "--metric", "distance",
            "--maneuvers"]
    if gpx:
        args += ["--gpx", gpx]
    r = run(*args)
    wpts = [line[4:].split("\t") for line in r.stdout.splitlines() if line.startswith("wpt ")]
    length = next((float(line.split()[1]) for line in r.stdout.splitlines() if line.startswith("length ")), -1)
    return r, wpts, length


def codes(wpts):
    return [int(w[1]) for w in wpts]


def arc(cx, cy, r, a0, a1, n=6):
    """Points of an arc from angle a0 to a1 (degrees, anticlockwise from east)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


tmp = scratch()
W, E, S, N = (X - D, Y), (X + D, Y), (X, Y - D), (X, Y + D)

cases = []
# T: the side road from the west ends on the north-south road.
t = build(tmp, "t", [(1, "Side", [W, (X, Y)]), (1, "Main", [S, (X, Y), N])])
cases += [("T left", t, W, N, [401, 302, 402]), ("T right", t, W, S, [401, 201, 402])]
# Crossroads: straight on along "High" gives no instruction, a turn onto "Cross" does.
x = build(tmp, "x", [(1, "High", [W, (X, Y), E]), (1, "Cross", [S, (X, Y), N])])
cases += [("cross straight", x, W, E, [401, 402]), ("cross left", x, W, N, [401, 302, 402])]
# A roundabout of radius 50 m run anticlockwise from the south arm; its last quarter
# (west to south) swings far out, so the third exit (west) is reached anticlockwise.
R = 0.00045
ring = [arc(X, Y, R, -90, 0), arc(X, Y, R, 0, 90), arc(X, Y, R, 90, 180),
        [(X - R, Y), (X - 6 * R, Y - R), (X - 6 * R, Y - 6 * R), (X, Y - 6 * R), (X, Y - R)]]
rb = build(tmp, "rb", [(3, "Ring", p) for p in ring] + [
    (1, "South", [S, (X, Y - R)]), (1, "East", [(X + R, Y), E]), (1, "North", [(X, Y + R), N]),
    (1, "West", [(X - R, Y), W])])
cases.append(("roundabout", rb, S, W, [401, 507, 504, 402]))
# Motorway exit: the ramp leaves 25 degrees to the right of the motorway.
ramp_end = (X + D * math.sin(math.radians(25)), Y + D * math.cos(math.radians(25)))
mw = build(tmp, "mw", [(2, "A1", [S, (X, Y), N]), (4, "Exit 3", [(X, Y), ramp_end])])
cases.append(("motorway exit", mw, S, ramp_end, [401, 701, 402]))
# Fork: two branches 15 degrees apart on an ordinary layer.
fr, fl = [(X + s * D * math.sin(math.radians(7.5)), Y + D * math.cos(math.radians(7.5))) for s in (1, -1)]
fk = build(tmp, "fk", [(1, "Stem", [S, (X, Y)]), (1, "Right", [(X, Y), fr]), (1, "Left", [(X, Y), fl])])
cases += [("fork right", fk, S, fr, [401, 200, 402]), ("fork left", fk, S, fl, [401, 301, 402])]

for name, mpvf, a, b, want in cases:
    gpx = os.path.join(tmp, name.replace(" ", "_") + ".gpx")
    r, wpts, length = maneuvers(mpvf, a, b, gpx)
    check(r.returncode == 0 and codes(wpts) == want, f"{name}: {codes(wpts)} want {want} {r.stdout} {r.stderr}")
    # The manoeuvres' symbols and voices are named by the tables.
    for w in wpts:
        check(w[2] == "none" or "navigation.zip/" in w[2], f"{name}: symbol {w}")
    # gpsbabel lists the same waypoint names in order.
    b_ = subprocess.run(["gpsbabel", "-r", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"], capture_output=True,
                        text=True)
    rows = list(csv.DictReader(io.StringIO(b_.stdout)))
    check(b_.returncode == 0 and [row.get("Name", "") for row in rows] == [w[0] for w in wpts],
          f"{name}: gpsbabel {[row.get('Name') for row in rows]} vs {[w[0] for w in wpts]} {b_.stderr}")
    # The on-road total is the shortest path over the exported links.
    edges = os.path.join(tmp, "edges.csv")
    run("export-graph", mpvf, edges)
    g = nx.DiGraph()
    pos = {}
    for line in open(edges):
        u, v, ln, _, lu, au, lv, av = line.split(",")
        pos[int(u)], pos[int(v)] = (float(lu), float(au)), (float(lv), float(av))
        g.add_edge(int(u), int(v), length=float(ln))
    near = lambda p: min(pos, key=lambda n: (pos[n][0] - p[0]) ** 2 + (pos[n][1] - p[1]) ** 2)  # noqa: E731
    want_len = nx.dijkstra_path_length(g, near(a), near(b), weight="length")
    check(abs(length - want_len) < 1.0, f"{name}: length {length} want {want_len}")

# The roundabout's entry speaks its exit.
r, wpts, _ = maneuvers(rb, S, W)
check(len(wpts) == 4 and wpts[1][3].split() and wpts[1][3].split()[-1].endswith("RbExit3.wav"), f"voices {wpts}")

# Alternatives at the crossroads' centre: one per open link, as the exported graph has.
r = run("snap", x, f"{X},{Y}")
centre = int(r.stdout.split()[1])
run("export-graph", x, os.path.join(tmp, "x.csv"))
open_links = sum(1 for line in open(os.path.join(tmp, "x.csv")) if int(line.split(",")[0]) == centre)
r = run("alternatives", x, f"{X},{Y}")
alts = [line.split("\t") for line in r.stdout.splitlines() if line.startswith("alt ")]
check(r.returncode == 0 and len(alts) == open_links == 4, f"alternatives {len(alts)} vs {open_links}: {r.stdout}")
check(sorted(a[1] for a in alts) == ["Cross", "Cross", "High", "High"], f"alternative names {alts}")
check(all(abs(float(a[2]) - (0.111 if a[1] == "Cross" else 0.084)) < 0.003 and a[3] == "50" for a in alts),
      f"alternative km and speed {alts}")
r = run("alternatives", x, "10.0,50.0")
check(r.stdout.strip() == "none", f"alternatives far: {r.stdout}")

# Every file the tables name ships with the program.
r = run("maneuver", "402")
symbol_path = r.stdout.split()[1]
folder = symbol_path[:symbol_path.index("navigation.zip")]
with zipfile.ZipFile(os.path.join(folder, "navigation.zip")) as z:
    for row in csv.DictReader(open(os.path.join(SOURCE, "data", "navigation", "simbolos.csv"))):
        try:
            Image.open(io.BytesIO(z.read(row["name"] + ".bmp"))).load()
        except Exception as e:  # noqa: BLE001
            check(False, f"symbol {row['name']}: {e}")
for row in csv.DictReader(open(os.path.join(SOURCE, "data", "navigation", "voces.csv"))):
    path = os.path.join(folder, "sounds", "current", row["file"])
    try:
        with wave.open(path) as w:
            check(w.getnchannels() == 1 and w.getnframes() / w.getframerate() >= 0.2, f"voice {path}")
    except (OSError, wave.Error) as e:
        check(False, f"voice {path}: {e}")
# Each code's symbol and voices are among them.
for code in [100, 200, 201, 202, 203, 301, 302, 303, 304, 401, 402, 505, 512, 600, 700, 701, 702, 704, 705, 801,
             802]:
    r = run("maneuver", str(code))
    lines = dict(line.split(" ", 1) for line in r.stdout.splitlines())
    files = [p for p in [lines.get("voice", "none")] + lines.get("sounds", "").split() if p != "none"]
    for p in files:
        check(os.path.isfile(p), f"maneuver {code}: {p} missing")
r = run("maneuver", "401")
check("voice none" in r.stdout and "start.bmp" in r.stdout, f"401: {r.stdout}")
r = run("maneuver", "600")
check("symbol none" in r.stdout and "then.wav" in r.stdout, f"600: {r.stdout}")
finish()
