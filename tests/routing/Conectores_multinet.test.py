"""A junction split in two by a short connector element (PJ 2) in a MultiNet-style
delivery, built by zarvo-route build-multinet into a map file and routed from it:
the route from the north arm to the far junction turns once, sharp left, where it
enters the junction; with the element an ordinary road (PJ 0) the same route turns
left there. gpsbabel reads the route's waypoints in the same order, the turn at the
junction's first node."""

import csv
import io
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import check, finish, run, scratch  # noqa: E402

try:
    from entrega_multinet import feature, write
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

# A cross of four arms at junction 2 (west 1, east 3, north 4, south 5), and a long
# road from junction 3 to junction 7 far north-east; element 2 joins 2 and 3.
POS = {1: (2.000, 41.000), 2: (2.003, 41.000), 3: (2.006, 41.000), 4: (2.003, 41.003), 5: (2.003, 40.997),
       7: (2.5, 41.5)}
ENDS = {1: (1, 2), 2: (2, 3), 3: (2, 4), 4: (2, 5), 6: (3, 7)}


def jid(j):
    return 100000000000000 + j


def delivery(folder, pj, metres):
    write(folder, "jc", [feature({"ID": jid(j), "FEATTYP": 4120, "JNCTTYP": 4 if j == 7 else 0},
                                 {"type": "Point", "coordinates": p}) for j, p in POS.items()])
    nw = []
    for e, (a, b) in ENDS.items():
        connector = e == 2
        nw.append(feature({"ID": 100000000000000 + 1000 + e, "F_JNCTID": jid(a), "T_JNCTID": jid(b), "FEATTYP": 4110,
                           "FRC": 2, "FOW": 3, "KPH": 50, "TOLLRD": "", "ONEWAY": "",
                           "PJ": pj if connector else 0, "METERS": metres if connector else 250, "RDCOND": 0},
                          {"type": "LineString", "coordinates": [POS[a], POS[b]]}))
    write(folder, "r-nw", nw)
    write(folder, "mn", [feature({"ID": 0, "FEATTYP": 0, "JNCTID": 0, "BIFTYP": 0})], False)
    write(folder, "mp", [feature({"ID": 0, "SEQNR": 0, "TRPELID": 0})], False)


tmp = scratch()
for pj, metres, want in ((0, 250, [401, 302, 402]), (2, 20, [401, 303, 402])):
    src = os.path.join(tmp, f"entrega{pj}")
    os.makedirs(src, exist_ok=True)
    delivery(src, pj, metres)
    mpvf = os.path.join(tmp, f"cruce{pj}.mpvf")
    r = run("build-multinet", src, mpvf)
    check(r.returncode == 0, f"PJ {pj}: build-multinet {r.stdout} {r.stderr}")
    gpx = os.path.join(tmp, f"ruta{pj}.gpx")
    a, b = POS[4], POS[7]
    r = run("route", mpvf, f"{a[0]},{a[1]}", f"{b[0]},{b[1]}", "--metric", "distance", "--maneuvers", "--gpx", gpx)
    wpts = [line[4:].split("\t") for line in r.stdout.splitlines() if line.startswith("wpt ")]
    codes = [int(w[1]) for w in wpts]
    check(r.returncode == 0 and codes == want, f"PJ {pj}: manoeuvres {codes} want {want} {r.stdout} {r.stderr}")
    b_ = subprocess.run(["gpsbabel", "-r", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"], capture_output=True,
                        text=True)
    rows = list(csv.DictReader(io.StringIO(b_.stdout)))
    # gpsbabel names the unnamed turn itself.
    names = [row.get("Name", "") for row in rows]
    check(b_.returncode == 0 and len(names) == len(wpts) and all(not w[0] or w[0] == n for w, n in zip(wpts, names)),
          f"PJ {pj}: gpsbabel {[row.get('Name') for row in rows]} vs {[w[0] for w in wpts]} {b_.stderr}")
    # The one turn is told at the junction's first node, where the route enters it.
    if len(rows) == 3:
        lon, lat = float(rows[1]["Longitude"]), float(rows[1]["Latitude"])
        check(abs(lon - POS[2][0]) < 1e-4 and abs(lat - POS[2][1]) < 1e-4,
              f"PJ {pj}: the turn at {lon},{lat}, not at the junction's first node")
finish()
