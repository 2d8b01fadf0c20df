"""Track from a route (zarvo-view route-to-track) against PROJ's geod.

The first route of the OziExplorer route file ozi.rte becomes a track whose points
are the route's points, timed from the start at 10 m/s: every time step equals
geod's length of the leg on the 6371000 m sphere divided by 10 m/s, within 0.5 %,
here and on a longer zigzag route. The track saved by the output's extension (GPX)
reads back in gpsbabel with the same positions and times. A route file with a single
point gives a single point; a missing route file exits 1 with an error.
zarvo-view subtrack finds the part of a track between a route's ends, each route
point matched within 300 m (gpsbabel writes the track), and says "no part" when a
route point lies farther."""

import datetime
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
TESTDATA = os.environ["ZARVO_TESTDATA"]


def route_to_track(route, out):
    r = subprocess.run([RUNNER, "route-to-track", route, out], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def parse(stdout):
    lines = stdout.splitlines()
    check(lines and lines[0].startswith("points "), f"first line: {lines[:1]}")
    n = int(lines[0].split()[1])
    points = []
    for line in lines[1:]:
        lon, lat, alt, when = line.split()
        t = datetime.datetime.strptime(when, "%Y-%m-%dT%H:%M:%S.%fZ").replace(tzinfo=datetime.timezone.utc)
        points.append((float(lon), float(lat), float(alt), t))
    check(len(points) == n, f"{n} points announced, {len(points)} printed")
    return points


def geod(pairs):
    """Lengths on the 6371000 m sphere of (lat1, lon1, lat2, lon2) pairs."""
    text = "".join(f"{a:.9f} {b:.9f} {c:.9f} {d:.9f}\n" for a, b, c, d in pairs)
    out = subprocess.run(["geod", "+a=6371000", "+es=0", "-I", "-f", "%.6f"], input=text, check=True,
                         capture_output=True, text=True).stdout
    return [float(line.split()[2]) for line in out.splitlines()]


def check_steps(points, what):
    pairs = [(p[1], p[0], q[1], q[0]) for p, q in zip(points, points[1:])]
    if not pairs:
        return
    for (p, q), length in zip(zip(points, points[1:]), geod(pairs)):
        step = (q[3] - p[3]).total_seconds()
        want = length / 10.0
        check(abs(step - want) <= 0.005 * want, f"{what}: step {step:.3f} s, geod {length:.3f} m / 10 m/s = {want:.3f} s")


with tempfile.TemporaryDirectory() as tmp:
    ozi = os.path.join(TESTDATA, "gpsbabel", "ozi.rte")
    before = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(seconds=5)
    code, out, err = route_to_track(ozi, os.path.join(tmp, "ozi.gpx"))
    check(code == 0, f"route-to-track ozi.rte: {err.strip()}")
    points = parse(out)
    check(len(points) == 2, f"ozi.rte's first route has 2 points, the track {len(points)}")
    check(points and points[0][3] >= before, "the track starts now")
    check(points and abs(points[0][1] - -34.445850) < 1e-5 and abs(points[0][0] - -58.523720) < 1e-5,
          f"first point {points[:1]}")
    check_steps(points, "ozi.rte")

    # gpsbabel reads the saved GPX track back with the same positions and times (whole
    # seconds).
    csv = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", os.path.join(tmp, "ozi.gpx"), "-o", "unicsv,utc=0",
                          "-F", "-"], capture_output=True, text=True)
    rows = [r.split(",") for r in csv.stdout.splitlines()[1:]]
    check(len(rows) == len(points), f"gpsbabel reads {len(rows)} points of the saved track")
    for row, p in zip(rows, points):
        t = datetime.datetime.strptime(row[3] + " " + row[4], "%Y/%m/%d %H:%M:%S").replace(
            tzinfo=datetime.timezone.utc)
        check(abs(float(row[1]) - p[1]) < 1e-5 and abs(float(row[2]) - p[0]) < 1e-5
              and abs((t - p[3]).total_seconds()) < 1, f"gpsbabel's {row} against {p}")

    # A longer route, legs of 200 m to 40 km in a zigzag, in the own route format
    # through a GPX route the route reader takes.
    gpx = os.path.join(tmp, "zigzag.gpx")
    pts = [(45.0 + 0.0018 * i * i, 6.0 + 0.02 * (i % 2) + 0.05 * i) for i in range(12)]
    with open(gpx, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" '
                'xmlns="http://www.topografix.com/GPX/1/1"><rte>')
        for i, (lat, lon) in enumerate(pts):
            f.write(f'<rtept lat="{lat:.7f}" lon="{lon:.7f}"><ele>{100 + i}</ele><name>P{i}</name></rtept>')
        f.write("</rte></gpx>\n")
    code, out, err = route_to_track(gpx, os.path.join(tmp, "zigzag.trk"))
    check(code == 0, f"route-to-track zigzag: {err.strip()}")
    points = parse(out)
    check(len(points) == 12, f"zigzag: {len(points)} points")
    check(all(abs(p[2] - (100 + i)) < 0.01 for i, p in enumerate(points)), "zigzag: route altitudes kept")
    check_steps(points, "zigzag")
    check(os.path.exists(os.path.join(tmp, "zigzag.trk")), "zigzag.trk saved")

    # One route point: one track point.
    one = os.path.join(tmp, "one.gpx")
    with open(one, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" '
                'xmlns="http://www.topografix.com/GPX/1/1"><rte><rtept lat="45" lon="6"><name>A</name>'
                '</rtept></rte></gpx>\n')
    code, out, err = route_to_track(one, os.path.join(tmp, "one.trk"))
    check(code == 0, f"route-to-track one point: {err.strip()}")
    check(len(parse(out)) == 1, "one route point gives one track point")

    code, out, err = route_to_track(os.path.join(tmp, "missing.rte"), os.path.join(tmp, "x.trk"))
    check(code == 1 and err.startswith("error: "), f"missing route: exit {code}, {err.strip()}")

    # A track of 40 points 100 m apart along 45 N, written by gpsbabel from unicsv.
    csv = os.path.join(tmp, "recto.csv")
    with open(csv, "w") as f:
        f.write("lat,lon,ele,utc_d,utc_t\n")
        for i in range(40):
            f.write(f"45.0,{6.0 + i * 100 / 78710.0:.7f},500,2024/05/01,10:{i // 60:02d}:{i % 60:02d}\n")
    track = os.path.join(tmp, "recto.gpx")
    subprocess.run(["gpsbabel", "-i", "unicsv", "-f", csv, "-x", "transform,trk=wpt,del", "-o", "gpx",
                    "-F", track], check=True, capture_output=True)

    def subtrack(points):
        rte = os.path.join(tmp, "tramo.gpx")
        with open(rte, "w") as f:
            f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" '
                    'xmlns="http://www.topografix.com/GPX/1/1"><rte>')
            for i, (lat, lon) in enumerate(points):
                f.write(f'<rtept lat="{lat:.7f}" lon="{lon:.7f}"><name>R{i}</name></rtept>')
            f.write("</rte></gpx>\n")
        r = subprocess.run([RUNNER, "subtrack", track, rte], capture_output=True, text=True)
        return r.returncode, r.stdout.strip(), r.stderr.strip()

    east = lambda i: 6.0 + i * 100 / 78710.0  # noqa: E731
    code, out, err = subtrack([(45.0002, east(7)), (45.0, east(18)), (45.0, east(31))])
    check(code == 0 and out == "first 7 last 31", f"subtrack: {code} {out!r} {err}")
    code, out, err = subtrack([(45.0, east(7)), (45.004, east(20))])  # about 445 m north
    check(code == 1 and err == "error: no part", f"subtrack too far: {code} {out!r} {err!r}")

finish()
