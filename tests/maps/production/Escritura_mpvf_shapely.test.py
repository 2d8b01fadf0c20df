"""Fast vector maps written by zarvo-vmap write-mpvf and read back by its dump, beside
shapely: generated lines (one of them over 2047 points inside one cell), polygons
with holes and points. Level 0's pieces cover each source within one cell unit,
lengths add up within 0.5 %, areas within 1 %; in every cell the pieces equal
shapely's intersection of the source with the cell within one unit, and every
polygon piece is hole-free. The fixture writer's map and ours of one source give
the same pieces; banded writing gives the same cells as writing at once; the totals
of write-mpvf, the ".mpvf_stats" file and mpvf-stats agree; a write into a
file-size limit fails with exit 1 and leaves no file; the layer lookup reads one cell
after a statistics scan."""

import math
import os
import random
import re
import subprocess
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "common"))
sys.path.insert(0, os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "tools", "zarvo-vmap"))
from comprobaciones import check, finish, scratch  # noqa: E402
from mpvf_fixture import mercator  # noqa: E402

from shapely import wkt as shapely_wkt  # noqa: E402
from shapely.geometry import LineString, MultiLineString, Point, Polygon, box  # noqa: E402
from shapely.ops import transform, unary_union  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
FIXTURE = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "tools", "zarvo-vmap", "mpvf_fixture.py")
EXTENT = (2.0, 41.3, 2.4, 41.6)
UNITS = 4093 - 2


def run(*args):
    return subprocess.run([VMAP, *args], capture_output=True, text=True, errors="replace")


def to_xy(g):
    return transform(lambda x, y, z=None: mercator(x, y), g)


def sources(seed):
    """(id, kind, geometry in degrees) of lines, polygons with holes and points."""
    rnd = random.Random(seed)
    lon1, lat1, lon2, lat2 = EXTENT
    out = [(1, 9, Point(lon1, lat1)), (2, 9, Point(lon2, lat2))]
    for i in range(60):
        lon, lat = rnd.uniform(lon1 + 0.02, lon2 - 0.02), rnd.uniform(lat1 + 0.02, lat2 - 0.02)
        heading, pts = rnd.uniform(0, 2 * math.pi), [(lon, lat)]
        for _ in range(rnd.choice((2, 5, 20, 60))):
            heading += rnd.uniform(-0.5, 0.5)
            lon = min(max(lon + 0.006 * math.cos(heading), lon1 + 1e-4), lon2 - 1e-4)
            lat = min(max(lat + 0.006 * math.sin(heading), lat1 + 1e-4), lat2 - 1e-4)
            pts.append((lon, lat))
        out.append((100 + i, 4, LineString(pts)))
    # 5000 points zigzagging inside one cell.
    zig = [(2.05 + 0.02 * (k % 2), 41.35 + 0.00001 * k) for k in range(5000)]
    out.append((500, 4, LineString(zig)))
    # Rings with holes: one across every cell with a hole inside a cell and one
    # across a border; smaller ones inside cells.
    big = Polygon([(2.01, 41.31), (2.39, 41.32), (2.37, 41.59), (2.03, 41.58)],
                  [[(2.05, 41.35), (2.09, 41.35), (2.09, 41.39), (2.05, 41.39)],
                   [(2.25, 41.42), (2.29, 41.42), (2.29, 41.48), (2.25, 41.48)]])
    out.append((600, 3, big))
    for i in range(12):
        c = Point(rnd.uniform(lon1 + 0.05, lon2 - 0.05), rnd.uniform(lat1 + 0.05, lat2 - 0.05))
        r = rnd.uniform(0.01, 0.04)
        out.append((700 + i, 3, c.buffer(r, 16).difference(c.buffer(r / 3, 8))))
    for i in range(30):
        out.append((900 + i, 9, Point(rnd.uniform(lon1, lon2), rnd.uniform(lat1, lat2))))
    return out


# Layer 1, of lines, is a road layer: its pieces keep their source's id. Pieces of
# the other layers are known by their names.
VLAY = """<Layers>
  Layer0=1,lines,0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,1,0.0000
  Layer1=2,areas,255,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,0,0.0000
  Layer2=3,places,0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,0,0.0000
  Layer3=11500,places,0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,0,0.0000
</Layers>
"""


def write_vlay(csv_path):
    with open(csv_path[:-3] + "vlay", "w") as f:
        f.write(VLAY)


def write_csv(path, src):
    write_vlay(path)
    with open(path, "w") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\r\n")
        for ident, kind, g in src:
            f.write('%d,%d,%d,N%d,"%s"\r\n' % (ident, 1 if kind == 4 else 2 if kind == 3 else 3, kind, ident,
                                               shapely_wkt.dumps(g, rounding_precision=9)))


def dump(path, level=0):
    """Pieces in Mercator by id, and by (id, cell)."""
    r = run("dump", path, "--level", str(level))
    check(r.returncode == 0, f"dump {path}: {r.stderr}")
    by_id, by_cell = defaultdict(list), defaultdict(list)
    for line in r.stdout.splitlines():
        ident, cell, _layer, kind, name, geom = line.split("\t")
        g = to_xy(shapely_wkt.loads(geom))
        key = int(ident) if kind == "4" else name
        by_id[key].append((int(kind), g))
        by_cell[(key, cell)].append(g)
    return by_id, by_cell, r.stdout


def cells(columns, rows):
    x1, y1 = mercator(EXTENT[0], EXTENT[1])
    x2, y2 = mercator(EXTENT[2], EXTENT[3])
    w, h = (x2 - x1) / columns, (y2 - y1) / rows
    return {f"{c},{r}": box(x1 + c * w, y1 + r * h, x1 + (c + 1) * w, y1 + (r + 1) * h)
            for c in range(columns) for r in range(rows)}, max(w, h) / UNITS


def near(a, b, unit):
    """Two line sets or two areas within one unit of each other."""
    if a.is_empty or b.is_empty:
        return a.is_empty and b.is_empty
    if a.geom_type in ("Polygon", "MultiPolygon") or b.geom_type in ("Polygon", "MultiPolygon"):
        return a.buffer(unit * 1.01).contains(b) and b.buffer(unit * 1.01).contains(a)
    return a.hausdorff_distance(b) <= unit * 1.01


def lines_of(geoms):
    return MultiLineString([list(g.coords) for g in geoms])


def check_map(path, src, columns, rows):
    grid, unit = cells(columns, rows)
    by_id, by_cell, _ = dump(path)
    total_src = total_got = 0.0
    for ident, kind, g in src:
        g = to_xy(g)
        if kind != 4:
            ident = "N%d" % ident
        got = by_id.get(ident, [])
        check(got and all(k == kind for k, _ in got), f"source {ident}: pieces {[k for k, _ in got]} of kind {kind}")
        if not got:
            continue
        if kind == 4:
            cover = lines_of([p for _, p in got])
            check(near(cover, g, unit), f"line {ident}: {cover.hausdorff_distance(g) / unit:.2f} units off")
            total_src += g.length
            total_got += cover.length
        elif kind == 3:
            check(all(len(p.interiors) == 0 for _, p in got), f"polygon {ident}: a piece with a hole")
            cover = unary_union([p for _, p in got])
            check(near(cover, g, unit), f"polygon {ident}: pieces do not cover it within a unit")
            check(abs(cover.area - g.area) <= 0.01 * g.area, f"polygon {ident}: area {cover.area / g.area:.4f}")
        else:
            check(got[0][1].distance(g) <= unit, f"point {ident}: moved {got[0][1].distance(g) / unit:.2f} units")
        if kind == 9:
            continue
        for name, cell in grid.items():
            want = g.intersection(cell)
            have = by_cell.get((ident, name), [])
            if kind == 4:
                want_lines = [p for p in getattr(want, "geoms", [want]) if p.geom_type == "LineString" and p.length > unit]
                if not want_lines:
                    continue
                ok = bool(have) and near(lines_of(have), MultiLineString([list(p.coords) for p in want_lines]), unit)
            else:
                if want.area < unit * unit * 10:
                    continue
                ok = bool(have) and near(unary_union(have), want, unit)
            check(ok, f"source {ident} in cell {name}: pieces differ from the intersection")
    check(abs(total_got - total_src) <= 0.005 * total_src, f"line lengths add up {total_got / total_src:.4f}")


def totals(text):
    return re.findall(r"level (\d+) cells (\d+) (\d+) polylines (\d+) points (\d+)", text)


def main():
    tmp = scratch()
    src = sources(7)
    csv_path = os.path.join(tmp, "src.csv")
    write_csv(csv_path, src)
    out = os.path.join(tmp, "ours.mpvf")
    levels = "3:3:0:0.5,1:1:0.5:1000"
    r = run("write-mpvf", csv_path, out, "--levels", levels)
    check(r.returncode == 0, f"write-mpvf: {r.stderr}")
    check_map(out, src, 3, 3)
    written = totals(r.stdout)
    check(len(written) == 2 and r.stdout.startswith("levels 2"), f"write-mpvf printed {r.stdout}")
    check(int(re.search(r"bytes (\d+)", r.stdout).group(1)) == os.path.getsize(out), "bytes differ from the file")

    # The totals of the three reports.
    s = run("mpvf-stats", out)
    check(s.returncode == 0 and totals(s.stdout) == written, f"mpvf-stats {s.stdout} against {written}")
    with open(out[:-4] + "mpvf_stats", newline="") as f:
        text = f.read()
    stats = re.findall(r"ncapa=(\d+).*?tot_vectors      =(\d+)\r\n  tot_punts        =(\d+)", text, re.S)
    check([(a, b, c) for a, b, c in stats] == [(w[0], w[3], w[4]) for w in written], f"mpvf_stats {stats}")

    # The layer lookup reads level 0 in order before a scan, the one cell after it.
    before = run("layer-lookup", out, "2")
    after = run("layer-lookup", out, "2", "--after-stats")
    hit = re.match(r"level 0 cell (\d),(\d)\ncells-read (\d+)\n", before.stdout)
    check(hit is not None and 1 <= int(hit.group(3)) <= 9, f"layer-lookup {before.stdout} {before.stderr}")
    check(after.stdout.startswith(before.stdout.split("\n")[0]) and after.stdout.endswith("cells-read 1\n"),
          f"layer-lookup after the scan: {after.stdout}")
    check(run("layer-lookup", out, "999").stdout == "none\ncells-read 9\n", "a missing layer reads all of level 0")

    # Bands: the same cells.
    banded = os.path.join(tmp, "bands.mpvf")
    r = run("write-mpvf", csv_path, banded, "--levels", levels, "--bands", "3")
    check(r.returncode == 0 and totals(r.stdout) == written, f"--bands 3: {r.stdout} {r.stderr}")
    for level in (0, 1):
        check(sorted(dump(banded, level)[2].splitlines()) == sorted(dump(out, level)[2].splitlines()),
              f"level {level}: banded cells differ")

    # The fixture writer's file and ours of the same source.
    base = os.path.join(tmp, "F22")
    subprocess.run(["/usr/bin/python3", FIXTURE, "--version", "22", "--lines", "150", base], check=True)
    write_vlay(base + ".csv")
    mine = os.path.join(tmp, "mine.mpvf")
    r = run("write-mpvf", base + ".csv", mine, "--levels", "2:2:0:0.002")
    check(r.returncode == 0, f"write-mpvf of the fixture source: {r.stderr}")
    theirs, _, _ = dump(base + ".mpvf")
    ours, _, _ = dump(mine)
    _, unit = cells(2, 2)
    check(sorted(map(str, theirs)) == sorted(map(str, ours)), "the two maps hold different ids")
    worst = 0.0
    for ident, pieces in theirs.items():
        if pieces[0][0] == 4 and ident in ours:
            a, b = lines_of([p for _, p in pieces]), lines_of([p for _, p in ours[ident]])
            worst = max(worst, a.hausdorff_distance(b) / unit)
        elif ident in ours:
            worst = max(worst, pieces[0][1].distance(ours[ident][0][1]) / unit)
    # Each map rounds each axis to half of its own unit: one unit apart on each axis.
    check(worst <= math.sqrt(2) * 1.001, f"fixture and ours {worst:.2f} cell units apart")

    # A file-size limit: exit 1, no map and no temporary left.
    limited = os.path.join(tmp, "limited.mpvf")
    r = subprocess.run(["bash", "-c", f'ulimit -f 8; exec "{VMAP}" write-mpvf "{csv_path}" "{limited}"'],
                       capture_output=True, text=True)
    check(r.returncode == 1 and "error" in r.stderr, f"under ulimit: rc {r.returncode} {r.stderr}")
    check(not any(n.startswith("limited") for n in os.listdir(tmp)), f"left behind: {os.listdir(tmp)}")
    finish()


main()
