#!/usr/bin/env python3
"""A waypoint projected "1,5" km at 90 degrees from a source lies 1500 +- 2 m from it
by geod -I (WGS 84), east of it."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]

# Ring distances in kilometres (offset 1 of the ring unit).
with open(os.path.join(HOME, "gps.ini"), "w") as f:
    f.write("[Units]\nUnidad_Anillo=1\n")

with tempfile.TemporaryDirectory() as tmp:
    gpx = os.path.join(tmp, "source.gpx")
    with open(gpx, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
                '<wpt lat="45.100000" lon="9.200000"><name>SRC</name></wpt></gpx>\n')
    # The source waypoint as an OziExplorer waypoint file written by gpsbabel.
    source = os.path.join(tmp, "source.wpt")
    subprocess.run(["gpsbabel", "-i", "gpx", "-f", gpx, "-o", "ozi", "-F", source], check=True)
    out = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", "TForm_Proyectar_Waypoint", "--open", source,
                          "type:EditDistancia=1,5", "type:EditRumbo=90", "click:BotOk"],
                         capture_output=True, text=True)
    check(out.returncode == 0, f"drive: {out.stderr.strip()}")
    points = [line.split()[1:] for line in out.stdout.splitlines() if line.startswith("waypoint: ")]
    check(len(points) == 2, f"waypoints after OK: {points}")
    if len(points) == 2:
        (_, lon1, lat1), (_, lon2, lat2) = points
        g = subprocess.run(["geod", "-I", "+ellps=WGS84", "-f", "%.4f"], input=f"{lat1} {lon1} {lat2} {lon2}\n",
                           capture_output=True, text=True, check=True).stdout.split()
        az, dist = float(g[0]) % 360.0, float(g[2])
        check(abs(dist - 1500.0) <= 2.0, f"distance {dist:.2f} m")
        check(abs(az - 90.0) <= 1.0, f"azimuth {az:.2f}")
finish()
