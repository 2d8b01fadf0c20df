"""zarvo-view doc against gpsbabel's unicsv reading of the same files.

Each file goes into the document's set of its kind; the extent of the open data lies
within 2e-5 degrees of the extent of what gpsbabel reads, and the numbers of
waypoints and route points are those gpsbabel counts. Several files go into one
document together, a file that cannot be read fails with "error: " and exit 1, and
--set writes a setting before the files are opened, into the settings
folder, where the next run finds it.
"""

import csv
import io
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-view")
DATA = os.environ["ZARVO_TESTDATA"]
TOLERANCE = 2e-5

# file, gpsbabel format, gpsbabel kind switch, our set
FILES = [
    ("gpsbabel/27GLQKF3.igc", "igc", "-t", "tracks"),
    ("flights/tri.igc", "igc", "-t", "tracks"),
    ("gpsbabel/20070813_short.plt", "ozi", "-t", "tracks"),
    ("gpsbabel/ozi.wpt", "ozi", "-w", "waypoints"),
    ("gpsbabel/ozi.rte", "ozi", "-r", "routes"),
]


def doc(*args, home=None):
    """One run in a settings folder of its own (or the one given, kept between runs)."""
    with tempfile.TemporaryDirectory() as fresh:
        env = dict(os.environ, ZARVOGPS_HOME=home or fresh)
        return subprocess.run([RUNNER, "doc", *args], capture_output=True, text=True, encoding="latin-1", env=env)


def gpsbabel(path, fmt, kind):
    out = subprocess.run(["gpsbabel", kind, "-i", fmt, "-f", path, "-o", "unicsv", "-F", "-"],
                         capture_output=True, text=True, check=True, encoding="latin-1").stdout
    rows = list(csv.DictReader(io.StringIO(out)))
    lons = [float(r["Longitude"]) for r in rows]
    lats = [float(r["Latitude"]) for r in rows]
    return len(rows), (min(lons), min(lats), max(lons), max(lats))


def parse(stdout):
    sets, extent = [], None
    for line in stdout.splitlines():
        words = line.split(" ", 3)
        if words[0] == "extent":
            extent = None if words[1] == "none" else tuple(float(w) for w in line.split()[1:5])
        else:
            sets.append((words[0], int(words[1]), int(words[2])))
    return sets, extent


def near(a, b):
    return a is not None and all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


for name, fmt, kind, kind_set in FILES:
    path = os.path.join(DATA, name)
    p = doc(path)
    check(p.returncode == 0, f"doc {name}: exit {p.returncode} {p.stderr}")
    sets, extent = parse(p.stdout)
    count, theirs = gpsbabel(path, fmt, kind)
    check(near(extent, theirs), f"{name}: extent {extent} against gpsbabel {theirs}")
    check(all(s[0] == kind_set for s in sets) and sets, f"{name}: sets {sets}")
    if kind != "-t":
        ours = sum(s[2] for s in sets)
        check(ours == count, f"{name}: {ours} points against gpsbabel's {count}")

# All five in one document: the union of the extents.
paths = [os.path.join(DATA, f[0]) for f in FILES]
p = doc(*paths)
check(p.returncode == 0, f"doc of all files: exit {p.returncode} {p.stderr}")
sets, extent = parse(p.stdout)
boxes = [gpsbabel(os.path.join(DATA, f[0]), f[1], f[2])[1] for f in FILES]
union = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
check(near(extent, union), f"all files: extent {extent} against {union}")
check([s[0] for s in sets] == ["tracks"] * 3 + ["waypoints", "routes", "routes"], f"all files: sets {sets}")

# A file that cannot be read, and one of no set's kind.
for bad in ["/nonexistent/x.igc", os.path.join(DATA, "README.md")]:
    p = doc(bad)
    check(p.returncode == 1 and p.stderr.startswith("error: "), f"doc {bad}: exit {p.returncode} {p.stderr!r}")

# The settings: with the track centring off a track alone is still fitted (the second
# pass ignores the settings), while beside waypoints and routes it is left out. The
# setting stays written in the settings folder for the next run; an unknown setting
# is refused.
track = os.path.join(DATA, FILES[0][0])
with tempfile.TemporaryDirectory() as home:
    p = doc("--set", "Vistas/Centrar_Tracks=0", track, home=home)
    check(p.returncode == 0 and near(parse(p.stdout)[1], gpsbabel(track, "igc", "-t")[1]),
          f"--set Vistas/Centrar_Tracks=0: {p.returncode} {p.stdout} {p.stderr}")
    p = doc(*paths, home=home)
    rest = boxes[3:]
    union = (min(b[0] for b in rest), min(b[1] for b in rest), max(b[2] for b in rest), max(b[3] for b in rest))
    check(p.returncode == 0 and near(parse(p.stdout)[1], union),
          f"track centring off, all files: {p.stdout} against {union}")
p = doc("--set", "Vistas/No_Such_Key=1", track)
check(p.returncode == 1 and "unknown setting" in p.stderr, f"unknown setting: {p.returncode} {p.stderr!r}")

finish()
