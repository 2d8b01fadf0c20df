"""Editable vector maps beside GDAL.

Shapefiles that ogr2ogr writes from generated GeoJSON (lines and multi-lines,
polygons with holes and multi-polygons, points; text, whole, real and date
columns) give zarvo-vmap info the counts and columns of ogrinfo, and dump --fields
the values of ogr2ogr -f CSV and the geometry (shapely Hausdorff within the
program's single-precision coordinates). A shapefile converted to a zone and back
keeps its features and values for ogrinfo, its .prj names the export datum and a
stale table beside the target is replaced. DXF and DGN files that ogr2ogr writes
read with the same element count and vertices."""

import csv
import json
import os
import random
import subprocess
import sys
import tempfile

try:
    from osgeo import ogr
    from shapely import wkt as shapely_wkt
except ImportError:
    sys.exit(77)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

ogr.UseExceptions()
RUNNER = os.path.join(sys.argv[1], "zarvo-vmap")
# Positions are single-precision floats: about 4e-6 degrees apart at 41 degrees.
TOLERANCIA = 1e-5


def run(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def ogr2ogr(*args):
    subprocess.run(["ogr2ogr", *args], check=True, capture_output=True)


def features(kind, rng, n):
    out = []
    for i in range(n):
        x, y = 2 + rng.uniform(0, 1), 41 + rng.uniform(0, 1)
        if kind == "lines":
            pts = [[x + 0.01 * k, y + rng.uniform(-0.01, 0.01)] for k in range(rng.randint(2, 6))]
            g = ({"type": "LineString", "coordinates": pts} if i % 3 else
                 {"type": "MultiLineString", "coordinates": [pts, [[x, y + 0.1], [x + 0.05, y + 0.12]]]})
        elif kind == "polygons":
            outer = [[x, y], [x + 0.1, y], [x + 0.1, y + 0.1], [x, y + 0.1], [x, y]]
            hole = [[x + 0.02, y + 0.02], [x + 0.02, y + 0.05], [x + 0.05, y + 0.05], [x + 0.05, y + 0.02],
                    [x + 0.02, y + 0.02]]
            far = [[x + 0.3, y], [x + 0.4, y], [x + 0.4, y + 0.1], [x + 0.3, y]]
            g = ({"type": "Polygon", "coordinates": [outer, hole]} if i % 2 else
                 {"type": "MultiPolygon", "coordinates": [[outer, hole], [far]]})
        else:
            g = {"type": "Point", "coordinates": [x, y]}
        props = {"name": f"item {i}, \"q\"" if i % 4 == 0 else f"item{i}", "count": rng.randint(-9999, 99999),
                 "value": round(rng.uniform(-1000, 1000), 3),
                 "day": f"20{10 + i % 15}-{1 + i % 12:02d}-{1 + i % 28:02d}"}
        if i % 5 == 4:
            props["value"] = None
        out.append({"type": "Feature", "properties": props, "geometry": g})
    return {"type": "FeatureCollection", "features": out}


def ogr_summary(path):
    ds = ogr.Open(path)
    layer = ds.GetLayer(0)
    d = layer.GetLayerDefn()
    return layer.GetFeatureCount(), [d.GetFieldDefn(i).GetName() for i in range(d.GetFieldCount())]


def info(path):
    code, out, err = run("info", path)
    check(code == 0, f"info {path}: {err}")
    return dict(line.split(" ", 1) for line in out.splitlines() if " " in line)


def dump(path):
    code, out, err = run("dump", path, "--fields")
    check(code == 0, f"dump {path}: {err}")
    rows = []
    for line in out.splitlines():
        cols = line.split("\t")
        rows.append((cols[4], dict(c.split("=", 1) for c in cols[5:])))
    return rows


def same_value(a, b):
    if a == b:
        return True
    try:
        return abs(float(a) - float(b)) < 1e-9
    except ValueError:
        return a.replace("/", "") == b.replace("-", "").replace("/", "")


def compare_shapefile(shp, csv_path, what):
    n, fields = ogr_summary(shp)
    i = info(shp)
    check(int(i.get("polylines", -1)) == n, f"{what}: polylines {i.get('polylines')} against {n}")
    check(i.get("fields") == ",".join(fields), f"{what}: fields {i.get('fields')} against {fields}")
    ours = dump(shp)
    with open(csv_path, newline="") as f:
        theirs = list(csv.DictReader(f))
    check(len(ours) == len(theirs), f"{what}: {len(ours)} rows against {len(theirs)}")
    for k, ((geometry, values), row) in enumerate(zip(ours, theirs)):
        for name in fields:
            if not same_value(values.get(name, ""), row[name]):
                check(False, f"{what} row {k} {name}: {values.get(name)!r} against {row[name]!r}")
        a = shapely_wkt.loads(geometry)
        b = shapely_wkt.loads(row["WKT"])
        check(a.hausdorff_distance(b) < TOLERANCIA, f"{what} row {k}: geometry {a.hausdorff_distance(b)} apart")


def main():
    rng = random.Random(70)
    with tempfile.TemporaryDirectory() as tmp:
        for kind in ("lines", "polygons", "points"):
            src = os.path.join(tmp, f"{kind}.geojson")
            with open(src, "w") as f:
                json.dump(features(kind, rng, 40), f)
            shp = os.path.join(tmp, f"{kind}.shp")
            ogr2ogr("-f", "ESRI Shapefile", shp, src)
            ogr2ogr("-f", "CSV", os.path.join(tmp, f"{kind}.csv"), shp, "-lco", "GEOMETRY=AS_WKT")
            compare_shapefile(shp, os.path.join(tmp, f"{kind}.csv"), kind)

            # Through a zone and back, over a stale table of the target's name.
            zna = os.path.join(tmp, f"{kind}_z.zna")
            back = os.path.join(tmp, f"{kind}_back.shp")
            with open(os.path.join(tmp, f"{kind}_back.dbf"), "w") as f:
                f.write("stale")
            code, _, err = run("convert", shp, zna)
            check(code == 0, f"{kind} to zone: {err}")
            check(info(zna).get("version") == "27", f"{kind}: zone version")
            code, _, err = run("convert", zna, back, "--datum", "WGS 84")
            check(code == 0, f"{kind} back: {err}")
            ogr2ogr("-f", "CSV", os.path.join(tmp, f"{kind}_back.csv"), back, "-lco", "GEOMETRY=AS_WKT")
            with open(os.path.join(tmp, f"{kind}.csv"), newline="") as a, \
                    open(os.path.join(tmp, f"{kind}_back.csv"), newline="") as b:
                ra, rb = list(csv.DictReader(a)), list(csv.DictReader(b))
            check(len(ra) == len(rb), f"{kind} back: {len(rb)} features against {len(ra)}")
            for k, (x, y) in enumerate(zip(ra, rb)):
                for name in x:
                    if name == "WKT":
                        d = shapely_wkt.loads(x[name]).hausdorff_distance(shapely_wkt.loads(y[name]))
                        check(d < TOLERANCIA, f"{kind} back row {k}: geometry {d} apart")
                    elif not same_value(x[name], y[name]):
                        check(False, f"{kind} back row {k} {name}: {y[name]!r} against {x[name]!r}")
            srs = subprocess.run(["gdalsrsinfo", "-o", "wkt1", os.path.join(tmp, f"{kind}_back.prj")],
                                 capture_output=True, text=True).stdout
            check("WGS" in srs and "84" in srs, f"{kind}: the .prj names {srs[:80]!r}")

        # The export datum is the one named: positions move to it and the .prj says it.
        ed50 = os.path.join(tmp, "ed50.shp")
        code, _, err = run("convert", os.path.join(tmp, "points.shp"), ed50, "--datum", "European 1950")
        check(code == 0, f"export on ED50: {err}")
        srs = subprocess.run(["gdalsrsinfo", "-o", "wkt1", os.path.join(tmp, "ed50.prj")],
                             capture_output=True, text=True).stdout
        check("1950" in srs or "ED50" in srs or "International" in srs, f"ED50 .prj: {srs[:120]!r}")
        # The datasets stay referenced while their features are read.
        da, db = ogr.Open(os.path.join(tmp, "points.shp")), ogr.Open(ed50)
        fa, fb = da.GetLayer(0).GetNextFeature(), db.GetLayer(0).GetNextFeature()
        a, b = fa.GetGeometryRef(), fb.GetGeometryRef()
        shift = ((a.GetX() - b.GetX()) ** 2 + (a.GetY() - b.GetY()) ** 2) ** 0.5
        check(1e-4 < shift < 1e-2, f"ED50 export moved the point by {shift} degrees")

        # DXF and DGN of the lines: the same elements and vertices.
        lines = os.path.join(tmp, "lines.geojson")
        for driver, ext in (("DXF", "dxf"), ("DGN", "dgn")):
            out = os.path.join(tmp, f"lines.{ext}")
            ogr2ogr("-f", driver, out, lines)
            ds = ogr.Open(out)
            theirs = []
            for layer in ds:
                for ft in layer:
                    g = ft.GetGeometryRef()
                    if g is not None:
                        theirs.append(shapely_wkt.loads(g.ExportToWkt()))
            ours = [shapely_wkt.loads(g) for g, _ in dump(out)]
            check(len(ours) == len(theirs), f"{ext}: {len(ours)} elements against {len(theirs)}")
            for k, (a, b) in enumerate(zip(ours, theirs)):
                check(a.hausdorff_distance(b) < TOLERANCIA, f"{ext} element {k}: {a.hausdorff_distance(b)} apart")

        # Bad input: an unknown file kind and a missing file fail with a reason.
        code, _, err = run("info", os.path.join(tmp, "none.shp"))
        check(code != 0 and err.strip(), "a missing shapefile fails with its reason")
        code, _, err = run("convert", os.path.join(tmp, "points.shp"), os.path.join(tmp, "x.dwg"))
        check(code != 0 and "DWG files are not available" in err, f"DWG export: {err}")
    finish()


if __name__ == "__main__":
    main()
