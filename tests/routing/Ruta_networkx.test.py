"""Road routes found by zarvo-route on a generated grid of streets with three speed
classes, given as a shapefile, beside networkx on the graph GDAL reads from the same
shapefile (geodesic lengths on WGS 84): the distance and the travel time equal the
peer's within what the network's spherical whole-metre links explain; a street
cut off from the grid gives the no-route text; gpsbabel reads the route's waypoints
in order (their legs sum to the route's length); places on one street segment;
places on two streets that join the same crossings;
snapping; the re-routing thread refuses a request while one is in hand; the self-test
writes its waypoint file."""

import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import check, finish, run, scratch  # noqa: E402

try:
    import networkx as nx
    from osgeo import ogr
    from pyproj import Geod
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

GEOD = Geod(ellps="WGS84")
N, STEP, LON0, LAT0 = 24, 0.002, 2.0, 41.0
SPEEDS = (8.3333, 13.8889, 27.7778)
NO_ROUTE = "No road route was found between these points"


def fields(out):
    return {k: v for k, _, v in (line.partition(" ") for line in out.splitlines())}


tmp = scratch()
csv = os.path.join(tmp, "grid.csv")
rnd = random.Random(7)
with open(csv[:-3] + "vlay", "w") as f:
    f.write("<Layers>\n")
    for i, v in enumerate(SPEEDS):
        f.write(f"  Layer{i}={i + 1},roads{i},0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,1,{v}\n")
    f.write("</Layers>\n")
with open(csv, "w") as f:
    f.write("ID,LAYER,KIND,NAME,WKT\r\n")
    k = 0
    for i in range(N):
        row = ", ".join(f"{LON0 + j * STEP:.4f} {LAT0 + i * STEP:.4f}" for j in range(N))
        col = ", ".join(f"{LON0 + i * STEP:.4f} {LAT0 + j * STEP:.4f}" for j in range(N))
        for wkt in (row, col):
            f.write(f'{k},{rnd.randint(1, 3)},4,Street {k},"LINESTRING ({wkt})"\r\n')
            k += 1
    # A street apart from the grid, 2 km east.
    f.write(f'{k},1,4,Apart,"LINESTRING (2.07 41.01, 2.072 41.01)"\r\n')
# The streets as a shapefile (ogr2ogr from the table, its layers named by a ".PRT"
# description and the layer file beside it): the network is built from it, and the
# peer graph is the one GDAL reads from the same file, a node at every vertex.
shp = os.path.join(tmp, "grid.shp")
subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", shp, csv, "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                "KEEP_GEOM_COLUMNS=NO", "-oo", "AUTODETECT_TYPE=YES", "-a_srs", "EPSG:4326"], check=True)
with open(os.path.join(tmp, "grid.PRT"), "w") as f:
    f.write("layers\n*.layerid=LAYER\n")
mpvf = os.path.join(tmp, "grid.mpvf")
r = run("build", shp, mpvf)
check(r.returncode == 0, f"build: {r.stderr}")

g = nx.Graph()
fuente = ogr.Open(shp)
for feature in fuente.GetLayer(0):
    speed = SPEEDS[feature.GetField("LAYER") - 1]
    line = feature.GetGeometryRef().GetPoints()
    for p, q in zip(line, line[1:]):
        u, v = (round(p[0], 7), round(p[1], 7)), (round(q[0], 7), round(q[1], 7))
        length = GEOD.inv(u[0], u[1], v[0], v[1])[2]
        if not g.has_edge(u, v) or g[u][v]["length"] > length:
            g.add_edge(u, v, length=length, time=length / speed)
grid = max(nx.connected_components(g), key=len)
apart = next(n for n in g if n not in grid)

# The network measures its links on a sphere and keeps whole metres: up to 0.35 %
# below the geodesic here, and half a metre a link. A route that took another path
# would be a link (some 170 m) off.
def near(got, want, links, speed=1.0):
    return abs(got - want) <= 0.0035 * want + 0.5 * links / speed


nodes = sorted(grid)
for _ in range(40):
    a, b = rnd.sample(nodes, 2)
    path = nx.dijkstra_path(g, a, b, weight="length")
    want = nx.path_weight(g, path, "length")
    r = run("route", mpvf, f"{a[0]},{a[1]}", f"{b[0]},{b[1]}", "--metric", "distance")
    got = fields(r.stdout)
    check(r.returncode == 0 and near(float(got.get("length", -1)), want, len(path) - 1),
          f"distance {a}->{b}: {r.stdout} {r.stderr} want {want:.3f} over {len(path) - 1} links")
    path = nx.dijkstra_path(g, a, b, weight="time")
    want = nx.path_weight(g, path, "time")
    r = run("route", mpvf, f"{a[0]},{a[1]}", f"{b[0]},{b[1]}", "--metric", "time")
    got = fields(r.stdout)
    check(r.returncode == 0 and near(float(got.get("time", -1)), want, len(path) - 1, min(SPEEDS)),
          f"time {a}->{b}: {r.stdout} {r.stderr} want {want:.4f} s")

r = run("route", mpvf, f"{nodes[0][0]},{nodes[0][1]}", f"{apart[0]},{apart[1]}")
check(r.returncode == 1 and r.stdout.strip() == f"error {NO_ROUTE}", f"cut off: {r.stdout} {r.stderr}")

# The route as GPX: gpsbabel gives its waypoints in order, whose legs are its streets.
gpx = os.path.join(tmp, "route.gpx")
r = run("route", mpvf, f"{LON0 + 0.0005:.4f},{LAT0:.4f}", f"{LON0 + 10 * STEP:.4f},{LAT0 + 7 * STEP + 0.001:.4f}",
        "--metric", "distance", "--gpx", gpx)
length = float(fields(r.stdout).get("length", -1))
b = subprocess.run(["gpsbabel", "-r", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"], capture_output=True,
                   text=True)
rows = [line.split(",") for line in b.stdout.splitlines()[1:] if line]
pts = [(float(x[2]), float(x[1])) for x in rows]
legs = sum(GEOD.inv(p[0], p[1], q[0], q[1])[2] for p, q in zip(pts, pts[1:]))
# Waypoints stay only where the route turns, and the route runs along the streets
# between them; link lengths are whole metres (half a metre a link, 40 m a link).
check(r.returncode == 0 and b.returncode == 0 and len(pts) >= 3 and abs(legs - length) < 0.5 * length / 40,
      f"gpsbabel: {len(pts)} waypoints, legs {legs:.1f} m, route {length:.1f} m {r.stderr} {b.stderr}")
# The ends where the route joins the streets: the start's nearest vertex at most.
near = lambda p, lon, lat: GEOD.inv(p[0], p[1], lon, lat)[2] < 45  # noqa: E731
check(pts and near(pts[0], LON0 + 0.0005, LAT0) and near(pts[-1], LON0 + 10 * STEP, LAT0 + 7 * STEP + 0.001),
      f"gpsbabel ends: {pts[:1]} {pts[-1:]}")

# Places on one segment: less than 0.9 of it apart the route stays as it was, farther
# it is the street between them.
seg = lambda t: f"{LON0 + 3 * STEP + t * STEP:.5f},{LAT0 + STEP:.4f}"  # noqa: E731
r = run("route", mpvf, seg(0.3), seg(0.6))
got = fields(r.stdout)
check(r.returncode == 0 and got.get("pass") == "0" and float(got.get("length", -1)) == 0, f"near: {r.stdout}")
r = run("route", mpvf, seg(0.04), seg(0.96))
got = fields(r.stdout)
want = GEOD.inv(LON0 + 3.04 * STEP, LAT0 + STEP, LON0 + 3.96 * STEP, LAT0 + STEP)[2]
check(r.returncode == 0 and abs(float(got.get("length", -1)) - want) < 1.5, f"same street: {r.stdout} want {want}")

r = run("snap", mpvf, seg(0.5))
w = r.stdout.split()
check(len(w) == 9 and w[0] == "position" and 3.4 < float(w[1]) < 3.6 and abs(float(w[8]) - (LAT0 + STEP)) < 1e-5,
      f"snap road: {r.stdout}")
r = run("snap", mpvf, f"{LON0 + STEP:.4f},{LAT0 + STEP:.4f}")
w = r.stdout.split()
check(len(w) == 4 and w[0] == "node" and abs(float(w[2]) - (LON0 + STEP)) < 1e-5 and abs(float(w[3]) - (LAT0 + STEP)) < 1e-5,
      f"snap node: {r.stdout}")
r = run("snap", mpvf, "10.0,50.0")
check(r.stdout.strip() == "none", f"snap far: {r.stdout}")

# Two streets join the same two crossings, one straight and one bent; the start on
# one and the destination on the other, either way round: the route is networkx's
# shortest over the streets with both places put in.
A, M, B = (2.1, 41.1), (2.102, 41.102), (2.104, 41.1)
par = os.path.join(tmp, "par.csv")
with open(csv[:-3] + "vlay") as f, open(par[:-3] + "vlay", "w") as g:
    g.write(f.read())
with open(par, "w") as f:
    f.write("ID,LAYER,KIND,NAME,WKT\r\n")
    f.write(f'0,1,4,Straight,"LINESTRING ({A[0]} {A[1]}, {B[0]} {B[1]})"\r\n')
    f.write(f'1,1,4,Bent,"LINESTRING ({A[0]} {A[1]}, {M[0]} {M[1]}, {B[0]} {B[1]})"\r\n')
par_map = os.path.join(tmp, "par.mpvf")
r = run("build", par, par_map)
check(r.returncode == 0, f"build parallel: {r.stderr}")
dist = lambda p, q: GEOD.inv(p[0], p[1], q[0], q[1])[2]  # noqa: E731
for s, e in (((2.103, 41.1), (2.103, 41.101)), ((2.1006, 41.1), (2.1036, 41.1004)),
             ((2.1034, 41.1), (2.1006, 41.1006))):
    h = nx.Graph()
    h.add_weighted_edges_from([(A, s, dist(A, s)), (s, B, dist(s, B))])
    bent = [A, e, M, B] if e[0] < M[0] else [A, M, e, B]
    h.add_weighted_edges_from((p, q, dist(p, q)) for p, q in zip(bent, bent[1:]))
    want = nx.dijkstra_path_length(h, s, e)
    for x, y in ((s, e), (e, s)):
        r = run("route", par_map, f"{x[0]},{x[1]}", f"{y[0]},{y[1]}", "--metric", "distance")
        got = fields(r.stdout)
        check(r.returncode == 0 and abs(float(got.get("length", -1)) - want) < 2.0,
              f"parallel {x}->{y}: {r.stdout} {r.stderr} want {want:.1f}")

# Re-routing: a request while one is in hand is refused; a start far from every
# road fails with its reason.
positions = os.path.join(tmp, "positions.csv")
with open(positions, "w") as f:
    f.write(f"{LON0 + 0.0003:.4f},{LAT0 + 3 * STEP:.4f},90,0\n{LON0:.4f},{LAT0:.4f}\n5.0,45.0\n")
r = run("reroute", mpvf, gpx, positions)
lines = r.stdout.splitlines()
check(r.returncode == 0 and len(lines) == 5 and lines[:2] == ["request 0 accepted", "request 1 refused"]
      and lines[2].startswith("result 0 length ") and lines[3] == "request 2 accepted"
      and lines[4] == "error Not found any reference at start!", f"reroute: {r.stdout} {r.stderr}")

out = os.path.join(tmp, "debug")
os.makedirs(out)
r = run("selftest", mpvf, "--count", "6", "--out", out)
check(r.returncode == 0 and r.stdout.startswith("ok ") and os.path.exists(os.path.join(out, "wpt_test_100.wpt")),
      f"selftest: {r.stdout} {r.stderr}")
finish()
