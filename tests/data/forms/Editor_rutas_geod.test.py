"""The route editor's leg table against PROJ and gpsbabel.

A random route written by gpsbabel as an OziExplorer route: every leg distance and
bearing of zarvo-ui route-edit agree with geod -I +ellps=WGS84 between the same points
within 0.5 % and 1 degree (the route measures on a sphere). Moving point 2 up and
saving as GPX gives gpsbabel -r the route with points 1 and 2 swapped and the same
count."""

import os
import random
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-ui")
GPX10 = "{http://www.topografix.com/GPX/1/0}"


def gpsbabel_route(fmt, path):
    out = subprocess.run(["gpsbabel", "-r", "-i", fmt, "-f", path, "-o", "gpx,gpxver=1.0", "-F", "-"], check=True,
                         capture_output=True).stdout
    rte = next(ET.fromstring(out).iter(GPX10 + "rte"))
    return [(p.find(GPX10 + "name").text or "", float(p.get("lat")), float(p.get("lon")))
            for p in rte.iter(GPX10 + "rtept")]


def route_edit(path, *args):
    out = subprocess.run([RUNNER, "route-edit", path, *args], capture_output=True, text=True)
    check(out.returncode == 0, f"route-edit {args}: {out.stderr.strip()}")
    lines = out.stdout.splitlines()
    columns = lines[0].removeprefix("columns: ").split("\t")
    rows = [line.split("\t") for line in lines[1:] if not line.startswith("totals: ")]
    totals = [line for line in lines if line.startswith("totals: ")]
    return columns, rows, totals


def number(text):
    m = re.search(r"-?\d+(?:[.,]\d+)?", text)
    return float(m.group(0).replace(",", ".")) if m else None


def metres_per_unit(header):
    unit = re.search(r"\[(.*)\]", header)
    unit = unit.group(1) if unit else "m"
    return {"m": 1.0, "Km": 1000.0, "Mi": 1609.344, "nm": 1852.0, "ft": 0.3048}[unit]


def geod(points):
    """Azimuth (0..360) and distance in metres of each leg on the WGS 84 ellipsoid."""
    text = "".join(f"{a[1]:.7f} {a[2]:.7f} {b[1]:.7f} {b[2]:.7f}\n" for a, b in zip(points, points[1:]))
    out = subprocess.run(["geod", "-I", "+ellps=WGS84", "-f", "%.6f"], input=text, check=True,
                         capture_output=True, text=True).stdout
    legs = []
    for line in out.splitlines():
        az, _, dist = line.split()[:3]
        legs.append((float(az) % 360.0, float(dist)))
    return legs


def main():
    rng = random.Random(46)
    with tempfile.TemporaryDirectory() as tmp:
        root = ET.Element("gpx", version="1.1", creator="test", xmlns="http://www.topografix.com/GPX/1/1")
        rte = ET.SubElement(root, "rte")
        ET.SubElement(rte, "name").text = "LEGS"
        lat, lon = 44.0, 6.0
        for i in range(12):
            lat += rng.uniform(-0.5, 0.5)
            lon += rng.uniform(-0.5, 0.5)
            p = ET.SubElement(rte, "rtept", lat=f"{lat:.6f}", lon=f"{lon:.6f}")
            ET.SubElement(p, "name").text = f"P{i:02d}"
        source = os.path.join(tmp, "source.gpx")
        ET.ElementTree(root).write(source, encoding="utf-8", xml_declaration=True)
        ozi = os.path.join(tmp, "legs.rte")
        subprocess.run(["gpsbabel", "-r", "-i", "gpx", "-f", source, "-o", "ozi", "-F", ozi], check=True)
        points = gpsbabel_route("ozi", ozi)

        columns, rows, totals = route_edit(ozi)
        check(len(rows) == len(points) + 1, f"{len(rows)} rows for {len(points)} points")
        check(all(c == "" for c in rows[-1]), f"last row not empty: {rows[-1]}")
        check(len(totals) == 1 and len(totals[0]) > len("totals: "), f"totals line: {totals}")
        scale = metres_per_unit(columns[2])
        for i, (want_az, want_d) in enumerate(geod(points), start=1):
            row = rows[i]
            check(row[1] == points[i][0], f"row {i}: name {row[1]!r}, expected {points[i][0]!r}")
            d = number(row[2])
            az = number(row[4])
            check(d is not None and abs(d * scale - want_d) <= 0.005 * want_d,
                  f"leg {i}: {row[2]} ({columns[2]}), geod {want_d:.1f} m")
            diff = abs(((az if az is not None else 1e9) - want_az + 180.0) % 360.0 - 180.0)
            check(diff <= 1.0, f"leg {i}: bearing {row[4]}, geod {want_az:.2f}")
        check(rows[0][2] == "" and rows[0][4] == "", f"first row has a leg: {rows[0]}")

        # Point 2 (row 1) moved up, saved as GPX.
        saved = os.path.join(tmp, "moved.gpx")
        _, moved, _ = route_edit(ozi, "--select", "1", "--up", "--save", saved)
        check([r[1] for r in moved[:2]] == [points[1][0], points[0][0]], f"table after the move: {moved[:2]}")
        back = gpsbabel_route("gpx", saved)
        want = [points[1], points[0]] + points[2:]
        check(len(back) == len(points), f"{len(back)} points saved, expected {len(points)}")
        for g, w in zip(back, want):
            check(g[0] == w[0] and abs(g[1] - w[1]) < 1e-5 and abs(g[2] - w[2]) < 1e-5, f"saved {g}, expected {w}")
    finish()


main()
