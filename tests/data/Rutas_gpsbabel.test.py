"""zarvo-wpt against gpsbabel on route files.

The shared OziExplorer and Magellan route files (ozi.rte: two routes of 2
waypoints; magellan.rte: two routes of 11 and 3 waypoints, whose sentences carry
icons other than "a") read as gpsbabel -r reads them. Random GPX routes go through
gpsbabel into OziExplorer, Magellan and Magellan SD (magellanx) route files: what
zarvo-wpt route reads from each is the original routes, waypoint names and positions
(within 2e-5 degrees; route names where the format keeps them). gpsbabel reads the
GPX and Magellan (magellanx) files that zarvo-wpt route-convert writes as zarvo-wpt
does, an accented name as its device name; the own RTE file reads back as it was
written."""

import os
import random
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-wpt")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
FIXTURES = os.path.join(TESTDATA, "gpsbabel")
GPX10 = "{http://www.topografix.com/GPX/1/0}"
TOLERANCE = 2e-5


def zarvo_routes(*args):
    """zarvo-wpt route: a list of (name, [(waypoint, lat, lon, ...)])."""
    out = subprocess.run([RUNNER, "route", *args], capture_output=True, text=True)
    check(out.returncode == 0, f"route {args}: {out.stderr.strip()}")
    routes = []
    for line in out.stdout.splitlines():
        f = line.split("\t")
        if f[0] == "route":
            routes.append((f[1], []))
        else:
            routes[-1][1].append((f[0], float(f[1]), float(f[2])) + tuple(f[3:]))
    return routes


def gpsbabel_routes(fmt, path):
    """gpsbabel's reading of the routes of a file, as zarvo_routes gives them."""
    out = subprocess.run(["gpsbabel", "-r", "-i", fmt, "-f", path, "-o", "gpx,gpxver=1.0", "-F", "-"],
                         check=True,
                         capture_output=True).stdout
    routes = []
    for r in ET.fromstring(out).iter(GPX10 + "rte"):
        name = r.find(GPX10 + "name")
        points = [(p.find(GPX10 + "name").text or "", float(p.get("lat")), float(p.get("lon")))
                  for p in r.iter(GPX10 + "rtept")]
        routes.append((name.text if name is not None else "", points))
    return routes


def same_points(what, got, want):
    check(len(got) == len(want), f"{what}: {len(got)} waypoints, expected {len(want)}")
    for g, w in zip(got, want):
        check(g[0] == w[0], f"{what}: name {g[0]!r}, expected {w[0]!r}")
        check(abs(g[1] - w[1]) <= TOLERANCE and abs(g[2] - w[2]) <= TOLERANCE,
              f"{what} {w[0]}: {g[1]:.7f} {g[2]:.7f}, expected {w[1]:.7f} {w[2]:.7f}")


def same_routes(what, got, want, names):
    check(len(got) == len(want), f"{what}: {len(got)} routes, expected {len(want)}")
    for i, (g, w) in enumerate(zip(got, want)):
        if names:
            check(g[0] == w[0], f"{what} route {i}: name {g[0]!r}, expected {w[0]!r}")
        same_points(f"{what} route {i}", g[1], w[1])


def random_routes(rng, count, first):
    """count routes of distinct waypoint names (a Magellan file names each once)."""
    routes = []
    n = first
    for r in range(count):
        points = []
        for _ in range(rng.randint(2, 40)):
            points.append((f"W{n:04d}", round(rng.uniform(-80, 80), 6), round(rng.uniform(-179.9, 179.9), 6)))
            n += 1
        routes.append((f"ROUTE{r}", points))
    return routes


def write_gpx(path, routes):
    root = ET.Element("gpx", version="1.1", creator="test", xmlns="http://www.topografix.com/GPX/1/1")
    for name, points in routes:
        rte = ET.SubElement(root, "rte")
        ET.SubElement(rte, "name").text = name
        for wname, lat, lon in points:
            ET.SubElement(ET.SubElement(rte, "rtept", lat=f"{lat:.6f}", lon=f"{lon:.6f}"), "name").text = wname
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)


def device_name(name):
    plain = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode()
    return plain.upper()


def main():
    # The shared files.
    for fmt, name, sizes in (("ozi", "ozi.rte", [2, 2]), ("magellan", "magellan.rte", [11, 3])):
        path = os.path.join(FIXTURES, name)
        got = zarvo_routes(path)
        check([len(r[1]) for r in got] == sizes, f"{name}: routes of {[len(r[1]) for r in got]}")
        same_routes(name, got, gpsbabel_routes(fmt, path), False)

    rng = random.Random(23)
    with tempfile.TemporaryDirectory() as tmp:
        # Random routes through gpsbabel's writers.
        routes = random_routes(rng, 6, 0)
        source = os.path.join(tmp, "source.gpx")
        write_gpx(source, routes)
        for fmt, names in (("ozi", False), ("magellan", False), ("magellanx", True)):
            path = os.path.join(tmp, f"by-{fmt}.rte")
            subprocess.run(["gpsbabel", "-r", "-i", "gpx", "-f", source, "-o", fmt, "-F", path], check=True)
            same_routes(f"gpsbabel {fmt}", zarvo_routes(path), routes, names)

        # Our files read by gpsbabel, one route each, an accented name among them.
        for k in range(4):
            name, points = random_routes(rng, 1, 100 * (k + 1))[0]
            points[1] = ("Ñandú Peak" if k % 2 else "Águila", points[1][1], points[1][2])
            source = os.path.join(tmp, f"one{k}.gpx")
            write_gpx(source, [(name, points)])
            ours = zarvo_routes(source)
            same_points(f"GPX {k} read", ours[0][1], points)
            gpx, magellan, rte = (os.path.join(tmp, f"out{k}.{e}") for e in ("gpx", "mgn.rte", "rte"))
            for args in (["route-convert", source, gpx], ["route-convert", "--magellan", source, magellan],
                         ["route-convert", source, rte]):
                out = subprocess.run([RUNNER, *args], capture_output=True, text=True)
                check(out.returncode == 0, f"{args}: {out.stderr.strip()}")
            same_routes(f"gpsbabel reads our GPX {k}", gpsbabel_routes("gpx", gpx), [("out%d" % k, ours[0][1])],
                        True)
            # The device file names the route as it was named: after the file it came from.
            device = [(device_name(p[0]),) + p[1:3] for p in ours[0][1]]
            same_routes(f"gpsbabel reads our Magellan {k}", gpsbabel_routes("magellanx", magellan),
                        [(f"one{k}", device)], True)
            back = zarvo_routes(rte)
            check(len(back) == 1 and back[0][0] == f"out{k}.rte", f"RTE {k}: {[r[0] for r in back]}")
            check(back[0][1] == ours[0][1], f"RTE {k} reads back as written")
    finish()


main()
