"""The CNIG factory of zarvo-vmap on sheets written by ogr2ogr -f DGN in UTM zone 28:
the map's level-0 pieces cover the sheets' lines (shapely); river pieces of a sheet
join as shapely.ops.linemerge joins them, and the joined conversion is cached;
contour sheets go to their height layers (0 m dropped); a strip over open water is
logged and skipped; sheets listed but never met are reported; a second job reuses
the cached conversions; a missing folder stops the job."""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

try:
    from pyproj import Geod, Transformer
    from shapely import wkt
    from shapely.geometry import LineString, Point
    from shapely.ops import linemerge, nearest_points
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
UTM = Transformer.from_crs("EPSG:32628", "EPSG:4326", always_xy=True)
GEOD = Geod(ellps="WGS84")
E0, N0 = 450000.0, 3100000.0


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True, errors="replace")


def dgn(path, features):
    src = path + ".geojson"
    with open(src, "w") as f:
        json.dump({"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {"Level": lv}, "geometry": {"type": "LineString", "coordinates": c}}
            for lv, c in features]}, f)
    subprocess.run(["ogr2ogr", "-f", "DGN", "-dsco", "3D=YES", "-dsco", f"ORIGIN={E0 - 20000},{N0 - 20000},0",
                    "-dsco", "UOR_PER_SUB_UNIT=10", "-dsco", "SUB_UNITS_PER_MASTER_UNIT=10", path, src],
                   check=True, capture_output=True)
    os.remove(src)


def lonlat(coords):
    return [UTM.transform(x, y) for x, y, *_ in coords]


def metres(a, b):
    return GEOD.inv(a[0], a[1], b[0], b[1])[2]


def gap(line, pieces):
    """The farthest any vertex of the line lies from the pieces, in metres."""
    worst = 0.0
    for p in line.coords:
        q = nearest_points(pieces, Point(p))[0]
        worst = max(worst, metres(p, (q.x, q.y)))
    return worst


def level(vmap, n):
    r = run(VMAP, "dump", vmap, "--level", str(n))
    out = []
    for line in r.stdout.splitlines():
        f = line.split("\t")
        out.append((int(f[2]), f[4], wkt.loads(f[5])))
    return out


root = scratch()
folders = {k: os.path.join(root, k) for k in ("planim", "levels", "rios", "temp", "aux", "out")}
for d in folders.values():
    os.makedirs(d)
aux = folders["aux"]

# Planimetry: a road (level 12 -> layer 100) and a river in three pieces given as
# B-C, A-B, C-D (level 7 -> layer 271); a second sheet with one road.
river = [(E0 + 300 + 100 * i, N0 + 300 + 40 * (i % 3)) for i in range(13)]
road = [[E0, N0 + 1000], [E0 + 1800, N0 + 1200], [E0 + 2600, N0 + 900]]
road2 = [[E0 + 5000, N0 + 200], [E0 + 6200, N0 + 1500]]
pieces = [river[4:9], river[0:5], river[8:13]]
dgn(os.path.join(folders["planim"], "A1001A1.dgn"), [(12, road)] + [(7, [list(p) for p in c]) for c in pieces])
dgn(os.path.join(folders["planim"], "A1002A1.dgn"), [(12, road2)])
open(os.path.join(folders["planim"], "notas.txt"), "w").write("not a sheet\n")
# Altimetry: contours at 0, 150, 200 and 500 m.
contours = {h: [[E0 + 200, N0 + 2000 + h, h], [E0 + 2000, N0 + 2100 + h, h]] for h in (0, 150, 200, 500)}
dgn(os.path.join(folders["levels"], "B1001A1.dgn"), [(20, c) for c in contours.values()])

sheet = lonlat([(E0 - 100, N0 - 100), (E0 + 7000, N0 + 3000)])
lat_a, lat_b = sheet[0][1], sheet[1][1]
lon_a, lon_b = sheet[0][0], sheet[1][0]
with open(os.path.join(aux, "hojas.txt"), "w") as f:
    f.write(f"1001A1\t28\t{lat_a}\t{lat_b}\t{lon_a}\t{lon_b}\n")
    f.write("1002A1\t28\n")
    f.write(f"1003A1\t28\t{lat_a}\t{lat_b}\t{lon_a}\t{lon_b}\n")
with open(os.path.join(aux, "default.cod"), "w") as f:
    f.write("12 100\n7 271\n20 1000\n")
layers = [(100, "Carretera"), (271, "Rio"), (63, "Curva 50"), (1061, "Curva 100"), (1062, "Curva 100 b"),
          (1051, "Curva 500"), (1000, "Curva"), (1, "Costa")]
with open(os.path.join(aux, "default_cnig.vlay"), "w", newline="") as f:
    f.write("<Layers>\r\n" + "".join(
        f"  Layer{i}={ident},{name},0,16777215,1,0.0000,1.0000,0,1,0.0000,0.0000,,0,0,0\r\n"
        for i, (ident, name) in enumerate(layers)) + "</Layers>\r\n")
open(os.path.join(aux, "topo.zip"), "wb").write(b"PK\x05\x06" + b"\0" * 18)
# The base map: a coast line across the job's south.
coast = lonlat([(E0 - 3000, N0 - 500), (E0 + 9000, N0 - 400)])
with open(os.path.join(root, "costa.geojson"), "w") as f:
    json.dump({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {"Layer": "1"},
               "geometry": {"type": "LineString", "coordinates": coast}}]}, f)
subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(root, "costa.shp"),
                os.path.join(root, "costa.geojson")], check=True, capture_output=True)
r = run(VMAP, "convert", os.path.join(root, "costa.shp"), os.path.join(aux, "spain.mpv"))
check(r.returncode == 0, f"base map: {r.stderr}")

south, west = lonlat([(E0 - 4000, N0 - 2000)])[0][1], lonlat([(E0 - 4000, N0 - 2000)])[0][0]
north, east = lonlat([(E0 + 10000, N0 + 40000)])[0][1], lonlat([(E0 + 10000, N0 + 40000)])[0][0]
job = os.path.join(root, "mapa.ign_zarvo")
with open(job, "w") as f:
    for k, d in (("planim", "planim"), ("levels", "levels"), ("rios", "rios"), ("temp", "temp"),
                 ("aux", "aux"), ("output", "out")):
        f.write(f'carpeta_{k}="{folders[d]}"\n')
    f.write(f"lat1={south}\nlon1={west}\nlat2={north}\nlon2={east}\npinceladas=2\nnom_output=canarias\n")

r = run(VMAP, "factory", job)
vmap = os.path.join(folders["out"], "canarias.mpvf")
check(r.returncode == 0 and f"map {vmap}" in r.stdout, f"factory: {r.stdout[-500:]} {r.stderr[-300:]}")
check("resolution 1\n" in run(VMAP, "info", vmap).stdout, "the header gives the factory's resolution")
# The progress text follows each sheet's steps: a fresh planimetry sheet is labelled,
# its rivers joined and its conversion saved; a contour sheet only saved.
steps = [x.split("    ")[1].split(" ", 1)[1] for x in r.stdout.splitlines()
         if x.startswith("L0  ") and " (<<" in x]
check("(<<etiq) (<<rios) (<<MPV) (<<VMAP)" in steps and "(<<MPV) (<<VMAP)" in steps, f"progress: {steps}")
log = open(os.path.join(folders["out"], "canarias.txt"), encoding="utf-8", errors="replace").read()

l0 = level(vmap, 0)
by_layer = {}
for layer, name, g in l0:
    by_layer.setdefault(layer, []).append((name, g))
for want in (road, road2):
    src = LineString(lonlat(want))
    got = [g for _, g in by_layer.get(100, [])]
    check(got and gap(src, linemerge(got) if len(got) > 1 else got[0]) < 3, f"road covered: {want}")
coast_pieces = [g for _, g in by_layer.get(1, [])]
check(coast_pieces and gap(LineString(coast), linemerge(coast_pieces)) < 3, "base map on level 0")

# Rivers: the conversion holds one line, as linemerge joins the pieces.
cache = os.path.join(folders["temp"], "mpv", "A1001A1.mpv")
check(os.path.exists(cache), "conversion cached")
rows = [x.split("\t") for x in run(VMAP, "dump", cache).stdout.splitlines()]
rivers = [wkt.loads(x[4]) for x in rows if x[1] == "271"]
merged = linemerge([LineString(lonlat(c)) for c in pieces])
check(len(rivers) == 1 and merged.geom_type == "LineString", f"one joined river: {len(rivers)}")
if rivers:
    ends_ok = all(min(metres(a, b) for b in (rivers[0].coords[0], rivers[0].coords[-1])) < 1
                  for a in (merged.coords[0], merged.coords[-1]))
    check(ends_ok and len(rivers[0].coords) == 15, f"river from A to D with the junctions twice: {rivers[0]}")
river0 = [g for _, g in by_layer.get(271, [])]
check(river0 and abs(linemerge(river0).length - merged.length) < 1e-5, "joined river on level 0")

# Contours: 0 m dropped, 150 m on 63, 200 m on 1061 and 1062, 500 m also on 1051.
names = {layer: sorted({n for n, _ in v}) for layer, v in by_layer.items()}
check(names.get(63) == ["150"], f"150 m: {names.get(63)}")
check(names.get(1061) == ["200", "500"] and names.get(1062) == ["200", "500"], f"100 m lines: {names}")
check(names.get(1051) == ["500"], f"500 m copy: {names.get(1051)}")
check(not any("0" == n for v in names.values() for n in v), "no contour at 0 m")

check("No se han encotrado archivos útiles (dentro del RECT) DGN en: " in log, "open-water strip logged")
check("Hojas no encontradas PLANIM: 1003A1," in log, f"missing sheets: {log[-300:]}")
check("Tratando: A1001A1.dgn" in log and "PANIC" not in log, "sheet taken")
# Level 1 takes the sheets too (one coarse level by default); level 2 the base only.
check(any(x[0] == 100 for x in level(vmap, 1)) and not any(x[0] == 100 for x in level(vmap, 2)), "coarse levels")

before = os.path.getmtime(cache)
r = run(VMAP, "factory", job)
check(r.returncode == 0 and os.path.getmtime(cache) == before, f"second job reuses the conversion: {r.stdout[-200:]}")
check("L0  A1001A1.dgn    " in r.stdout and "(<<MPV)" not in r.stdout and "(<<VMAP)" in r.stdout,
      "a cached sheet is only transferred")

os.rmdir(folders["rios"])
r = run(VMAP, "factory", job)
check(r.returncode == 1 and "error Carpeta rios no encontrada : " in r.stdout, f"missing folder: {r.stdout[-200:]}")

finish()
