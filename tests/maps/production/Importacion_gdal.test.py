"""The map import of zarvo-vmap beside GDAL's tools. Images written by gdal_translate
(GeoTIFF with a TFW, GeoTIFF with tags only, JPEG with a world file) give IMP files
whose corners equal gdalinfo's corners taken through cs2cs to WGS 84 within half a
pixel; a whole folder gives one IMP per image of the same extension and names the
image that fails; world files and mixed kinds are refused. Shapefiles from ogr2ogr
give MPV and MPVF maps with ogrinfo's feature counts, geometry and records (the parts
of multi-lines and multipoints as elements of their own in MPVF; a UTM file without
a PRJ in the projection given, where GDAL's transform puts it); three
files give three maps, a folder with a layer per file one map of named layers. Contours of
gdal_contour give a grid within the contour interval of the source grid inside the
contours' hull, also through an editable vector map of them; a triangulated relief
is not saved as a grid named ".3dr". A write
into a file-size limit fails with exit 1 and leaves no file."""

import json
import math
import os
import resource
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

from osgeo import gdal, ogr, osr  # noqa: E402

gdal.UseExceptions()
VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
TMP = scratch()
PIXEL = 25.0


def run(*args, limit=None):
    def limited():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    return subprocess.run([VMAP, *args], capture_output=True, text=True, errors="replace", cwd=TMP,
                          preexec_fn=limited if limit else None)


def path(*names):
    return os.path.join(TMP, *names)


def tool(*args):
    subprocess.run(args, check=True, capture_output=True, cwd=TMP)


def maps_of(r):
    return [l.split(" ", 1)[1] for l in r.stdout.splitlines() if l.startswith("map ")]


# --- Images

def image(name, x0, fmt="GTiff", options=(), srs="EPSG:23030"):
    src = gdal.GetDriverByName("MEM").Create("", 40, 30, 1, gdal.GDT_Byte)
    src.SetGeoTransform((x0, PIXEL, 0, 4480000, 0, -PIXEL))
    src.GetRasterBand(1).WriteRaster(0, 0, 40, 30, bytes((i * 7) % 251 for i in range(1200)))
    gdal.GetDriverByName("GTiff").CreateCopy(path("src.tif"), src)
    args = ["gdal_translate", "-q", "-of", fmt, "-a_srs", srs]
    for o in options:
        args += ["-co", o]
    tool(*args, "src.tif", name)
    os.remove(path("src.tif"))


def peer_corners(name):
    """UL, UR, LR, LL of gdalinfo taken by cs2cs to WGS 84, as (lon, lat)."""
    c = json.loads(subprocess.run(["gdalinfo", "-json", path(name)], capture_output=True, text=True,
                                  check=True).stdout)["cornerCoordinates"]
    pts = [c["upperLeft"], c["upperRight"], c["lowerRight"], c["lowerLeft"]]
    out = subprocess.run(["cs2cs", "-f", "%.9f", "EPSG:23030", "EPSG:4326"], capture_output=True, text=True,
                         input="".join(f"{x} {y}\n" for x, y in pts), check=True).stdout
    return [(float(l.split()[1]), float(l.split()[0])) for l in out.splitlines()]


def corners_of(r):
    out = []
    for l in r.stdout.splitlines():
        if l.startswith("corners "):
            v = [float(t) for t in l.split()[1:]]
            out.append(list(zip(v[0::2], v[1::2])))
    return out


def metres(a, b):
    dx = (a[0] - b[0]) * 111320 * math.cos(math.radians(a[1]))
    return math.hypot(dx, (a[1] - b[1]) * 110574)


def check_corners(r, name, what):
    got = corners_of(r)
    check(r.returncode == 0 and len(got) >= 1, f"{what}: imported ({r.stderr.strip()})")
    if got:
        far = max(metres(a, b) for a, b in zip(got[0], peer_corners(name)))
        check(far <= PIXEL / 2, f"{what}: corners within half a pixel of the peer's (off by {far:.2f} m)")


os.makedirs(path("img"))
image("img/a.tif", 440000, options=["TFW=YES"])
image("img/j.jpg", 440000, fmt="JPEG", options=["WORLDFILE=YES"])
image("img/t.tif", 440000)
os.makedirs(path("out"))
check_corners(run("import", "img/a.tif", "--to", "out/a.imp", "--proj", "UTM30N", "--datum", "European 1950"),
              "img/a.tif", "GeoTIFF with TFW")
check_corners(run("import", "img/j.jpg", "--to", "out/j.imp", "--proj", "UTM30N", "--datum", "European 1950"),
              "img/j.jpg", "JPEG with world file")
# The tags name the projection and datum: no arguments needed.
check_corners(run("import", "img/t.tif", "--to", "out/t.imp"), "img/t.tif", "GeoTIFF tags")

for files, message in ((["img/a.tif", "img/a.tfw"], "not TFW"), (["img/a.tfw", "img/a.tif"], "not TFW"),
                       (["img/a.tif", "img/j.jpg"], "same type")):
    r = run("import", *files, "--to", "out/refused.imp", "--proj", "UTM30N")
    check(r.returncode == 1 and message in r.stderr and not os.path.exists(path("out/refused.imp")),
          f"{files} refused with the {message} message")

# A whole folder of x.tif: every other tif or TIF beside it, the jpg left out, the
# image without georeference named at the end and the others kept.
os.makedirs(path("dir"))
for i, n in enumerate(("x.tif", "y.tif", "z.TIF")):
    image("dir/" + n, 440000 + 1000 * i, options=["TFW=YES"])
shutil.copy(path("img/j.jpg"), path("dir/w.jpg"))
with open(path("dir/bad.tif"), "wb") as f:
    f.write(b"II*\0not an image")
os.makedirs(path("dirout"))
r = run("import", "dir/x.tif", "--folder", "--to", "dirout/x.imp", "--proj", "UTM30N", "--datum", "European 1950")
made = sorted(os.path.basename(m) for m in maps_of(r))
check(made == ["x.imp", "y.imp", "z.imp"], f"folder import made {made}")
check(sorted(os.listdir(path("dirout"))) == ["x.imp", "y.imp", "z.imp"], "only the IMP files in the target folder")
check(r.returncode == 1 and "bad.tif" in r.stderr and "y.tif" not in r.stderr, "the failing image named alone")
for m, c in zip(maps_of(r), corners_of(r)):
    name = "dir/" + os.path.basename(m).replace(".imp", ".TIF" if m.endswith("z.imp") else ".tif")
    far = max(metres(a, b) for a, b in zip(c, peer_corners(name)))
    check(far <= PIXEL / 2, f"{m}: corners of its own image (off by {far:.2f} m)")

# --- Vector files

os.makedirs(path("shp"))


def shapefile(name, features, folder="shp", epsg=4326):
    d = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(path(folder, name))
    s = osr.SpatialReference()
    s.ImportFromEPSG(epsg)
    s.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    layer = d.CreateLayer(name[:-4], s, ogr.CreateGeometryFromWkt(features[0]).GetGeometryType())
    layer.CreateField(ogr.FieldDefn("NAME", ogr.OFTString))
    for i, w in enumerate(features):
        f = ogr.Feature(layer.GetLayerDefn())
        f.SetField("NAME", f"{name}-{i}")
        f.SetGeometry(ogr.CreateGeometryFromWkt(w))
        layer.CreateFeature(f)
    d = None


for k in range(3):
    shapefile(f"l{k}.shp", [f"LINESTRING (-3.7 40.4, -3.6{k} 40.45, -3.5 40.5)",
                            f"LINESTRING (-3.69 40.41, -3.5{k} 40.3)"])
    shapefile(f"p{k}.shp", [f"POLYGON ((-3.7 40.4, -3.6 40.4, -3.6 40.3{k}, -3.7 40.4))"])


def ogr_count(name):
    out = subprocess.run(["ogrinfo", "-al", "-so", path("shp", name)], capture_output=True, text=True).stdout
    return int(next(l for l in out.splitlines() if l.startswith("Feature Count:")).split(":")[1])


def ogr_points(name):
    """The vertices of every feature, in file order."""
    d = ogr.Open(path("shp", name))
    out = []
    for f in d.GetLayer(0):
        g = f.GetGeometryRef()
        ring = g.GetGeometryRef(0) if g.GetGeometryName() == "POLYGON" else g
        out.append(ring.GetPoints())
    return out


def dump_points(target, fast=False):
    """ID -> vertices of the map's polylines (a fast map's pieces by their id)."""
    args = ["dump", target] + (["--level", "0"] if fast else [])
    r = run(*args)
    out = {}
    for l in r.stdout.splitlines():
        cols = l.split("\t")
        g = ogr.CreateGeometryFromWkt(cols[-1])
        ring = g.GetGeometryRef(0) if g.GetGeometryName() == "POLYGON" else g
        out.setdefault(cols[0], []).extend(ring.GetPoints())
    return out


def same_geometry(points, source):
    """Every source vertex has a vertex of the map within 1e-5 degrees."""
    return all(any(abs(a[0] - b[0]) < 1e-5 and abs(a[1] - b[1]) < 1e-5 for b in points) for a in source)


os.makedirs(path("vec"))
r = run("import", "shp/l0.shp", "shp/l1.shp", "shp/l2.shp", "--to", "vec/t.mpv")
check(r.returncode == 0 and sorted(os.path.basename(m) for m in maps_of(r)) == ["l1.mpv", "l2.mpv", "t.mpv"],
      f"three shapefiles give three maps: {maps_of(r)} {r.stderr.strip()}")
for target, source in (("vec/t.mpv", "l0.shp"), ("vec/l1.mpv", "l1.shp"), ("vec/l2.mpv", "l2.shp")):
    got = dump_points(target)
    check(len(got) == ogr_count(source), f"{target}: ogrinfo's count {ogr_count(source)}, got {len(got)}")
    check(all(same_geometry(p, s) for p, s in zip(got.values(), ogr_points(source))), f"{target}: geometry")
    # The table comes along: each polyline keeps its record's NAME (the first file
    # too, which the import reads before the conversion to learn its extent).
    names = [l.split("\t")[-1] for l in run("dump", target, "--fields").stdout.splitlines()]
    check(names == [f"NAME={source}-{i}" for i in range(ogr_count(source))], f"{target}: the records {names}")

r = run("import", "shp/p0.shp", "--to", "vec/p.mpvf")
got = dump_points("vec/p.mpvf", fast=True)
check(r.returncode == 0 and len(got) == ogr_count("p0.shp"), f"MPVF holds ogrinfo's count ({r.stderr.strip()})")
check(all(same_geometry(p, s) for p, s in zip(got.values(), ogr_points("p0.shp"))), "MPVF geometry")

# The parts of multi-lines and multipoints are elements of their own: as one line
# they would be joined by a segment that is not in the data.
os.makedirs(path("multi"))
shapefile("ml.shp", ["MULTILINESTRING ((-3.7 40.4, -3.6 40.45), (-3.65 40.3, -3.55 40.35, -3.5 40.5))",
                     "MULTILINESTRING ((-3.71 40.41, -3.61 40.46))"], "multi")
shapefile("mp.shp", ["MULTIPOINT ((-3.7 40.4), (-3.6 40.5))", "MULTIPOINT ((-3.65 40.45))",
                     "MULTIPOINT ((-3.5 40.3), (-3.55 40.35), (-3.8 40.6))"], "multi")
for name in ("ml", "mp"):
    r = run("import", f"multi/{name}.shp", "--to", f"vec/{name}.mpvf")
    pieces = [ogr.CreateGeometryFromWkt(l.split("\t")[-1]) for l in run("dump", f"vec/{name}.mpvf", "--level", "0")
              .stdout.splitlines()]
    parts = []
    source = ogr.Open(path("multi", f"{name}.shp"))
    for f in source.GetLayer(0):
        g = f.GetGeometryRef()
        # A record of one part reads back as a plain line or point.
        parts += [g.GetGeometryRef(k).Clone() for k in range(g.GetGeometryCount())] or [g.Clone()]
    check(r.returncode == 0 and len(pieces) >= len(parts), f"{name}.mpvf: {len(pieces)} pieces of {len(parts)} parts "
          f"({r.stderr.strip()})")
    if name == "ml":
        length = sum(g.Length() for g in pieces)
        # Within the map's units (a 4096th of its extent), far below a joining segment.
        check(abs(length - sum(g.Length() for g in parts)) < 1e-3, f"multi-line pieces as long as the parts: {length}")
    else:
        points = [g.GetPoint_2D(0) for g in pieces if g.GetGeometryName() == "POINT"]
        near = all(any(abs(a[0] - b[0]) < 1e-4 and abs(a[1] - b[1]) < 1e-4 for b in points)
                   for a in (g.GetPoint_2D(0) for g in parts))
        check(len(points) == len(parts) and near, f"a point element for each point of the multipoints: {points}")

r = run("import", "shp/l0.shp", "--folder", "--all-in-one", "--layer-per-file", "--to", "vec/all.mpv")
layers = [l.split()[2] for l in r.stdout.splitlines() if l.startswith("layer ")]
check(maps_of(r) == ["vec/all.mpv"] and sorted(layers) == ["l0", "l1", "l2", "p0", "p1", "p2"],
      f"one map with a layer per file: {maps_of(r)} {layers}")
ids = {l.split()[1]: l.split()[2] for l in r.stdout.splitlines() if l.startswith("layer ")}
per_layer = {}
for l in run("dump", "vec/all.mpv").stdout.splitlines():
    per_layer[ids.get(l.split("\t")[1])] = per_layer.get(ids.get(l.split("\t")[1]), 0) + 1
check(per_layer == {f"{k}{i}": ogr_count(f"{k}{i}.shp") for k in "lp" for i in range(3)},
      f"each layer holds its file's features: {per_layer}")

# A file without a ".prj" is read in the projection the import is given.
shapefile("utm.shp", ["LINESTRING (440000 4470000, 441000 4471500, 443000 4472000)"], "multi", 32630)
os.remove(path("multi", "utm.prj"))
r = run("import", "multi/utm.shp", "--to", "vec/utm.mpv")
check(r.returncode == 1 and "utm.shp" in r.stderr, f"no projection, no degrees: refused ({r.stderr.strip()[:80]})")
r = run("import", "multi/utm.shp", "--proj", "NUTM30", "--to", "vec/utm.mpv")
got = dump_points("vec/utm.mpv")
utm, wgs = osr.SpatialReference(), osr.SpatialReference()
utm.ImportFromEPSG(32630)
wgs.ImportFromEPSG(4326)
wgs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
peer = [osr.CoordinateTransformation(utm, wgs).TransformPoint(x, y)[:2]
        for x, y in ((440000, 4470000), (441000, 4471500), (443000, 4472000))]
check(r.returncode == 0 and len(got) == 1 and same_geometry(next(iter(got.values()), []), peer),
      f"a UTM file without .prj imported with --proj: {got} against {peer} ({r.stderr.strip()})")

# --- Grids from contour lines

grid = gdal.GetDriverByName("GTiff").Create(path("g.tif"), 60, 60, 1, gdal.GDT_Float32)
grid.SetGeoTransform((440000, 50, 0, 4480000, 0, -50))
srs = osr.SpatialReference()
srs.ImportFromEPSG(32630)
grid.SetProjection(srs.ExportToWkt())
heights = [[500 + 300 * math.exp(-((i - 30) ** 2 + (j - 25) ** 2) / 300.0) + 2 * i for i in range(60)]
           for j in range(60)]
grid.GetRasterBand(1).WriteRaster(0, 0, 60, 60, b"".join(
    __import__("struct").pack("60f", *row) for row in heights))
grid = None
INTERVAL = 20
os.makedirs(path("cont"))
tool("gdal_contour", "-q", "-3d", "-i", str(INTERVAL), "-a", "ELEV", "g.tif", "cont/c.shp")
r = run("import-dem", "cont/c.shp", "--to", "out/c.hdr", "--cell", "50")
check(r.returncode == 0 and any(l.startswith("grid ") for l in r.stdout.splitlines()),
      f"contours into a grid: {r.stdout} {r.stderr}")
hull = None
contours = ogr.Open(path("cont/c.shp"))
for f in contours.GetLayer(0):
    g = f.GetGeometryRef().Clone()
    hull = g if hull is None else hull.Union(g)
hull = hull.ConvexHull()
def check_grid(dem, what):
    """The grid against the source heights inside the contours' hull."""
    made = gdal.Open(path(dem))
    t = made.GetGeoTransform()
    band = made.GetRasterBand(1)
    values = band.ReadRaster(0, 0, made.RasterXSize, made.RasterYSize, buf_type=gdal.GDT_Float32)
    values = __import__("struct").unpack(f"{made.RasterXSize * made.RasterYSize}f", values)
    worst, inside = 0.0, 0
    for row in range(made.RasterYSize):
        for col in range(made.RasterXSize):
            x, y = t[0] + (col + 0.5) * t[1], t[3] + (row + 0.5) * t[5]
            p = ogr.Geometry(ogr.wkbPoint)
            p.AddPoint_2D(x, y)
            if not hull.Contains(p):
                continue
            ci, rj = (x - 440000) / 50 - 0.5, (4480000 - y) / 50 - 0.5
            i0, j0 = min(max(int(ci), 0), 58), min(max(int(rj), 0), 58)
            fx, fy = ci - i0, rj - j0
            src = (heights[j0][i0] * (1 - fx) * (1 - fy) + heights[j0][i0 + 1] * fx * (1 - fy) +
                   heights[j0 + 1][i0] * (1 - fx) * fy + heights[j0 + 1][i0 + 1] * fx * fy)
            worst = max(worst, abs(values[row * made.RasterXSize + col] - src))
            inside += 1
    print(f"{what}: worst {worst:.2f} m over {inside} nodes")
    check(inside > 1000 and worst <= INTERVAL, f"{what} within {INTERVAL} m inside the hull: worst {worst:.1f} m "
                                               f"over {inside} nodes")


check_grid("out/c.dem", "grid")
stats = subprocess.run(["gdalinfo", "-stats", path("out/c.dem")], capture_output=True, text=True).stdout
check("Maximum=" in stats, f"gdalinfo reads the grid: {stats[-300:]}")

# The same contours without their ".prj", in the projection the import is given.
os.makedirs(path("noprj"))
for ext in ("shp", "shx", "dbf"):
    shutil.copy(path("cont", "c." + ext), path("noprj", "c." + ext))
r = run("import-dem", "noprj/c.shp", "--proj", "NUTM30", "--to", "out/np.hdr", "--cell", "50")
check(r.returncode == 0 and any(l.startswith("grid ") for l in r.stdout.splitlines()),
      f"contours without .prj into a grid with --proj: {r.stdout} {r.stderr}")
if r.returncode == 0:
    check_grid("out/np.dem", "grid of the contours without .prj")

r = run("import-dem", "cont/c.shp", "--to", "out/c.3dr")
check(r.returncode == 0 and os.path.exists(path("out/c.3dr")), "contours into a triangulated relief")
r = run("import-dem", "out/c.3dr", "--to", "out/d.3dr", "--proj", "UTM30N")
check(r.returncode == 1 and "triangulated relief" in r.stderr and not os.path.exists(path("out/d.3dr")),
      "a grid named .3dr refused")
r = run("import-dem", "out/c.3dr", "--to", "out/d.hdr", "--cell", "50", "--proj", "UTM30N")
check(r.returncode == 0 and os.path.exists(path("out/d.hdr")), f"the relief's grid ({r.stderr.strip()})")

# The level lines of an editable vector map: a grid, or a triangulated relief.
r = run("import", "cont/c.shp", "--to", "out/c.mpv")
check(r.returncode == 0, f"contours into a vector map: {r.stderr.strip()}")
r = run("import-dem", "out/c.mpv", "--to", "out/m.hdr", "--cell", "50", "--proj", "UTM30N")
check(r.returncode == 0 and any(l.startswith("grid ") for l in r.stdout.splitlines()),
      f"vector map into a grid: {r.stdout} {r.stderr}")
if r.returncode == 0:
    check_grid("out/m.dem", "grid of the vector map")
r = run("import-dem", "out/c.mpv", "--to", "out/m.3dr", "--proj", "UTM30N")
check(r.returncode == 0 and os.path.exists(path("out/m.3dr")), f"vector map into a relief: {r.stderr.strip()}")
r = run("import-dem", "vec/t.mpv", "--to", "out/n.hdr", "--proj", "UTM30N")
check(r.returncode == 1 and not os.path.exists(path("out/n.hdr")), "a vector map without levels refused")

# --- Writes into a file-size limit

shapefile("big.shp", ["LINESTRING (" + ", ".join(f"{-3.7 + i * 1e-4:.6f} {40.4 + 0.01 * math.sin(i / 50):.6f}"
                                                   for i in range(20000)) + ")"])
for target in ("lim/big.mpv", "lim/big.mpvf"):
    os.makedirs(path("lim"), exist_ok=True)
    r = run("import", "shp/big.shp", "--to", target, limit=20 * 1024)
    check(r.returncode == 1 and r.stderr.startswith("error") and os.listdir(path("lim")) == [],
          f"{target}: a write over the limit fails and leaves nothing: {os.listdir(path('lim'))}")

finish()
