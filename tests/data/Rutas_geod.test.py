"""Route distances, FAI distances and areas of zarvo-wpt route against GeographicLib
and PROJ.

Random routes (legs of 1 to 300 km anywhere but near the poles): every leg and the
total agree with GeodSolve on a sphere of 6371000 m (-e 6371000 0) within 1e-6 of
their length, for the positions as the route holds them. With --fai the FAI distance
is the total less the cylinders (2500 m at the ends, twice 400 m at each turnpoint).
The area of routes inside one UTM zone is the shoelace area of their PROJ (cs2cs) UTM
coordinates times 0.9996 squared, within 1e-6. A route file whose legs carry "p"
lines measures those legs along their vertices (GeodSolve over each vertex pair)."""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-wpt")


def zarvo_routes(*args):
    out = subprocess.run([RUNNER, "route", *args], capture_output=True, text=True)
    check(out.returncode == 0, f"route {args}: {out.stderr.strip()}")
    routes = []
    for line in out.stdout.splitlines():
        f = line.split("\t")
        if f[0] == "route":
            routes.append({"total": float(f[3]), "fai": float(f[4]), "area": float(f[5]), "points": []})
        else:
            routes[-1]["points"].append({"lat": float(f[1]), "lon": float(f[2]), "radius": float(f[4]),
                                         "leg": float(f[5]), "vertices": int(f[6])})
    return routes


def geodsolve(pairs):
    """Great-circle lengths on the 6371 km sphere of (lat1, lon1, lat2, lon2) pairs."""
    text = "".join(f"{a:.9f} {b:.9f} {c:.9f} {d:.9f}\n" for a, b, c, d in pairs)
    out = subprocess.run(["GeodSolve", "-i", "-e", "6371000", "0", "-p", "9"], input=text, check=True,
                         capture_output=True, text=True).stdout
    return [float(line.split()[2]) for line in out.splitlines()]


def utm(points, zone, south):
    text = "".join(f"{p['lon']:.9f} {p['lat']:.9f}\n" for p in points)
    proj = ["+proj=utm", f"+zone={zone}", "+datum=WGS84"] + (["+south"] if south else [])
    out = subprocess.run(["cs2cs", "+proj=longlat", "+datum=WGS84", "+to", *proj, "-f", "%.6f"], input=text,
                         check=True, capture_output=True, text=True).stdout
    return [tuple(map(float, line.split()[:2])) for line in out.splitlines()]


def near(got, want, what, relative=1e-6):
    check(abs(got - want) <= relative * abs(want) + 1e-3, f"{what}: {got:.6f}, expected {want:.6f}")


def write_gpx(path, routes):
    root = ET.Element("gpx", version="1.1", creator="test", xmlns="http://www.topografix.com/GPX/1/1")
    for points in routes:
        rte = ET.SubElement(root, "rte")
        for i, (lat, lon) in enumerate(points):
            ET.SubElement(ET.SubElement(rte, "rtept", lat=f"{lat:.7f}", lon=f"{lon:.7f}"), "name").text = f"P{i}"
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)


def random_route(rng):
    lat, lon = rng.uniform(-70, 70), rng.uniform(-179, 179)
    points = [(lat, lon)]
    for _ in range(rng.randint(2, 12)):
        d = rng.uniform(0.01, 2.7)
        a = rng.uniform(0, 2 * math.pi)
        lat = max(-75, min(75, lat + d * math.cos(a)))
        lon = (lon + d * math.sin(a) + 180) % 360 - 180
        points.append((lat, lon))
    return points


def small_route(rng):
    """Inside one UTM zone: around the middle of a random zone."""
    zone = rng.randint(1, 60)
    south = rng.random() < 0.5
    clat = rng.uniform(5, 60) * (-1 if south else 1)
    clon = zone * 6 - 183
    points = [(clat + rng.uniform(-1, 1), clon + rng.uniform(-2, 2)) for _ in range(rng.randint(3, 9))]
    return points, zone, south


def main():
    rng = random.Random(5)
    with tempfile.TemporaryDirectory() as tmp:
        sources = [random_route(rng) for _ in range(40)]
        # The route reader takes the first route of a GPX file: one file per route.
        for k, points in enumerate(sources):
            path = os.path.join(tmp, f"r{k}.gpx")
            write_gpx(path, [points])
            for r in zarvo_routes(path) + zarvo_routes("--fai", path):
                p = r["points"]
                legs = geodsolve([(a["lat"], a["lon"], b["lat"], b["lon"]) for a, b in zip(p, p[1:])])
                for i, (a, want) in enumerate(zip(p, legs)):
                    near(a["leg"], want, f"route {k} leg {i}")
                near(r["total"], sum(legs), f"route {k} total")
                cylinders = sum(q["radius"] * (1 if i in (0, len(p) - 1) else 2) for i, q in enumerate(p))
                if p[0]["radius"] > 0:
                    check(p[0]["radius"] == 2500 and p[1]["radius"] == 400, f"route {k}: FAI radii")
                near(r["fai"], r["total"] - cylinders, f"route {k} FAI")

        for k in range(30):
            points, zone, south = small_route(rng)
            path = os.path.join(tmp, f"a{k}.gpx")
            write_gpx(path, [points])
            r = zarvo_routes(path)[0]
            xy = utm(r["points"], zone, south)
            area = sum((y + py) / 2 * (x - px) for (x, y), (px, py) in zip(xy, xy[-1:] + xy[:-1]))
            near(r["area"], area * 0.9996 * 0.9996, f"area {k} (zone {zone}{'S' if south else 'N'})")

        # Legs along their "p" lines.
        vertices = [(41.0, 2.0), (41.05, 2.1), (41.02, 2.2), (41.1, 2.25)]
        lines = ["G  WGS 84", "U  1", "R  255,along,1,1",
                 "W  A A 41.0N 2.0E 27-MAR-62 00:00:00 -9999 ",
                 *[f"p  A {lat}N {lon}E 0.000000" for lat, lon in vertices],
                 "W  B A 41.1N 2.25E 27-MAR-62 00:00:00 -9999 ",
                 "W  C A 41.2N 2.2E 27-MAR-62 00:00:00 -9999 "]
        path = os.path.join(tmp, "along.rte")
        with open(path, "w", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n\r\n\r\n")
        r = zarvo_routes(path)[0]
        p = r["points"]
        check(p[0]["vertices"] == 4 and p[1]["vertices"] == 0, f"along: vertices {[q['vertices'] for q in p]}")
        # Positions are held as floats.
        held = [tuple(struct.unpack("f", struct.pack("f", c))[0] for c in v) for v in vertices]
        along = sum(geodsolve([(a[0], a[1], b[0], b[1]) for a, b in zip(held, held[1:])]))
        near(p[0]["leg"], along, "leg along its p lines")
        direct = geodsolve([(p[1]["lat"], p[1]["lon"], p[2]["lat"], p[2]["lon"])])[0]
        near(r["total"], along + direct, "total along the p lines")
    finish()


main()
