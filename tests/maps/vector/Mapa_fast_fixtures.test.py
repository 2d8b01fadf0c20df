"""Fast vector map fixtures of versions 12, 20 and 22 read back by zarvo-vmap: the
pieces that dump lists for each level cover their source line within one cell unit
(shapely's Hausdorff distance), their lengths add up to the sources' within 0.5 % and
each line's within the rounding of its vertices to cell units; named points
come back within one unit; pick, near, cell-export and cache-stats answer. Damaged copies (cut, flipped header bytes, huge counts and
sizes) give "error:" and exit 1, never a signal."""

import csv
import os
import subprocess
import sys
import tempfile
from collections import defaultdict

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

from shapely import wkt as shapely_wkt  # noqa: E402
from shapely.geometry import MultiLineString  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
FIXTURE = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "tools", "zarvo-vmap", "mpvf_fixture.py")
# Extent and grids of the fixture writer.
LON, LAT = 0.4, 0.3
GRIDS = [(2, 2), (8, 6)]
MAX_UNIT = 4093 - 2


def run(*args):
    return subprocess.run([VMAP, *args], capture_output=True, text=True, errors="replace")


def fixture(folder, version, *extra):
    out = os.path.join(folder, "F%d%s" % (version, "_".join(extra).replace("-", "")))
    subprocess.run(["/usr/bin/python3", FIXTURE, "--version", str(version), *extra, out], check=True)
    return out


def sources(csv_file):
    with open(csv_file, newline="") as f:
        return {int(r["ID"]): r for r in csv.DictReader(f)}


def check_level(base, version, level, src):
    columns, rows = GRIDS[level]
    # One cell unit in degrees, the larger axis (Mercator stretches latitude a little).
    unit = max(LON / columns, LAT / rows * 1.001) / MAX_UNIT
    r = run("dump", base + ".mpvf", "--level", str(level))
    check(r.returncode == 0, f"v{version} dump --level {level}: {r.stderr}")
    pieces = defaultdict(list)
    for line in r.stdout.splitlines():
        ident, cell, _layer, kind, name, geom = line.split("\t")
        pieces[(int(ident), int(kind), name)].append(shapely_wkt.loads(geom))
    lines = {k: v for k, v in pieces.items() if k[1] == 4}
    worst, length_worst, total_src, total_got = 0.0, 0.0, 0.0, 0.0
    for ident, s in src.items():
        if s["KIND"] != "4":
            continue
        geom = shapely_wkt.loads(s["WKT"])
        got = lines.get((ident, 4, s["NAME"]))
        check(got is not None, f"v{version} level {level}: no piece of line {ident}")
        if got is None:
            continue
        cover = MultiLineString([list(g.coords) for g in got])
        worst = max(worst, geom.hausdorff_distance(cover) / unit)
        # A line's own length may differ by its vertices' rounding to cell units (a
        # unit is some metres on the coarse level): two units a vertex at most.
        verts = len(geom.coords)
        length_worst = max(length_worst, (abs(cover.length - geom.length) - 2 * unit * verts) / geom.length)
        total_src += geom.length
        total_got += cover.length
    total = abs(total_got - total_src) / total_src
    check(worst <= 1.0, f"v{version} level {level}: pieces {worst:.3f} cell units from their source")
    check(total <= 0.005, f"v{version} level {level}: lengths add up {total:.4%} off")
    check(length_worst <= 0, f"v{version} level {level}: a line's length off by more than its rounding")
    points = {k[2]: v[0] for k, v in pieces.items() if k[1] == 9}
    far = 0.0
    for s in src.values():
        if s["KIND"] == "9":
            p = points.get(s["NAME"])
            check(p is not None, f"v{version} level {level}: point {s['NAME']} missing")
            if p is not None:
                far = max(far, p.distance(shapely_wkt.loads(s["WKT"])) / unit)
    check(far <= 1.0, f"v{version} level {level}: points {far:.3f} cell units off")
    print(f"v{version} level {level}: {len(lines)} lines, Hausdorff {worst:.3f} units, "
          f"lengths {total:.5%} off, points {far:.3f} units")


def check_queries(folder, base, version, src):
    """pick on a vertex of a named line, near a named point, the cell export."""
    ident, s = next((i, r) for i, r in src.items() if r["KIND"] == "4" and r["NAME"])
    lon, lat = shapely_wkt.loads(s["WKT"]).coords[1]
    r = run("pick", base + ".mpvf", f"{lon},{lat}", "--mpp", "5")
    check(r.returncode == 0 and r.stdout.startswith(f"hit 1 {s['NAME']} "), f"v{version} pick: {r.stdout}{r.stderr}")
    check(run("pick", base + ".mpvf", "1.0,40.0", "--mpp", "5").stdout == "hit none\n", f"v{version} pick outside")
    p = next(r for r in src.values() if r["KIND"] == "9")
    plon, plat = shapely_wkt.loads(p["WKT"]).coords[0]
    r = run("near", base + ".mpvf", f"{plon},{plat}", "--layer", "11500")
    near = [l.split(" ", 3) for l in r.stdout.splitlines()]
    check(r.returncode == 0 and 0 < len(near) <= 50 and near[0][3] == p["NAME"], f"v{version} near: {r.stdout[:200]}")
    out = os.path.join(folder, f"export{version}")
    os.makedirs(out, exist_ok=True)
    r = run("cell-export", base + ".mpvf", f"{lon},{lat}", out)
    check(r.returncode == 0 and r.stdout.endswith("roundtrip ok\n"), f"v{version} cell-export: {r.stdout}{r.stderr}")
    with open(os.path.join(out, "floatcoords.mp"), newline="") as f:
        check(f"Label={s['NAME']}\r\n" in f.read(), f"v{version} cell-export lacks {s['NAME']}")
    r = run("cache-stats", base + ".mpvf", "--walk", "100")
    check(r.stdout == "cells 48 loaded 100 dropped 0\n", f"v{version} cache-stats: {r.stdout}{r.stderr}")


def check_damaged(folder, version):
    for kind in ("cut", "flip", "count", "cells", "archive"):
        if kind == "archive" and version < 20:
            continue
        base = fixture(folder, version, "--damage", kind)
        failed = False
        for args in (["info", base + ".mpvf"], ["dump", base + ".mpvf", "--level", "1"]):
            r = run(*args)
            check(r.returncode in (0, 1), f"v{version} {kind} {args[0]}: exit {r.returncode} {r.stderr[-300:]}")
            if r.returncode == 1:
                check(r.stderr.startswith("error:") or "\nerror:" in r.stderr,
                      f"v{version} {kind} {args[0]}: {r.stderr[-200:]}")
                failed = True
        check(failed, f"v{version} {kind}: the damaged copy was read without an error")


with tempfile.TemporaryDirectory() as folder:
    for version in (12, 20, 22):
        base = fixture(folder, version)
        src = sources(base + ".csv")
        info = run("info", base + ".mpvf")
        check(info.returncode == 0 and info.stdout.startswith(f"version {version}\n"), f"info v{version}: {info}")
        check("level 1 cells 8 6 threshold 0\n" in info.stdout, f"info v{version}: {info.stdout}")
        for level in (0, 1):
            check_level(base, version, level, src)
        check_queries(folder, base, version, src)
        check_damaged(folder, version)
    # The ".vmap" extension in any case opens the same way.
    os.rename(base + ".mpvf", base + ".VMap")
    check(run("info", base + ".VMap").returncode == 0, "a .VMap file does not open")
finish()
