"""The TeleAtlas factory of zarvo-vmap on a MultiNet-style delivery made with ogr2ogr
(two area folders, one table gzipped, an area-table folder): the job writes
NAME_1.vmap with its statistics and leaves 2 in "autonum.ini"; the merged tables
read by ogrinfo hold the summed feature counts; routes between junctions equal
networkx on the network lines to the metre; every generated street is found by
zarvo-vmap geocode; the settlements, the coast and border runs and the coarse roads
reach their levels; a second run reuses the prepared tables and numbers its map 2;
jobs that cannot run stop with their messages before writing; zarvo-ui hub runs a
job through the open hub."""

import os
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

try:
    import networkx as nx
    from osgeo import ogr
    sys.path.insert(0, HERE)
    from entrega_fabrica import EDITION, N, make, pos  # noqa: E402
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

BIN = sys.argv[1]
VMAP = os.path.join(BIN, "zarvo-vmap")
ROUTE = os.path.join(BIN, "zarvo-route")


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True, errors="replace")


def count(path):
    ds = ogr.Open(path)
    return ds.GetLayer(0).GetFeatureCount() if ds else -1


def level(vmap, n):
    """(layer, kind, name) of each piece of the level."""
    r = run(VMAP, "dump", vmap, "--level", str(n))
    rows = []
    for line in r.stdout.splitlines():
        f = line.split("\t")
        rows.append((int(f[2]), int(f[3]), f[4]))
    return rows


root = scratch()
job, elements, streets, towns = make(root)
work = os.path.join(root, f"temp_{EDITION}", "espanya")
out = os.path.join(root, f"output_{EDITION}")

r = run(VMAP, "factory", job)
check(r.returncode == 0, f"factory: {r.stdout} {r.stderr}")
vmap = os.path.join(out, f"espanya{EDITION}_1.vmap")
check(f"map {vmap}" in r.stdout.splitlines(), f"map line: {r.stdout[-300:]}")
check(os.path.exists(vmap) and os.path.exists(vmap[:-4] + "mpvf_stats"), "map and statistics written")
autonum = open(os.path.join(out, "autonum.ini")).read()
check("Autonum=2" in autonum, f"autonum.ini: {autonum}")

# The merged tables: the two areas' network lines, the gzipped table unpacked and kept.
src = os.path.join(root, "fuentes")
parts = count(os.path.join(src, "es1", "es1_nw.shp")) + count(os.path.join(src, "es2", "es2_nw.shp"))
check(parts == len(elements) == count(os.path.join(work, "r-nw.shp")), f"merged r-nw: {parts}")
info = run("ogrinfo", "-al", "-so", os.path.join(work, "r-nw.shp")).stdout
check(f"Feature Count: {len(elements)}" in info, "ogrinfo reads the merged table")
check(os.path.exists(os.path.join(src, "es2", "es2_nw.dbf.gz")), "the gzip source is kept")
check(os.path.exists(os.path.join(work, "r-nw.dbfok")), "classification marked")

# Routes on the main network equal networkx over the elements (whole metres).
g = nx.DiGraph()
for _, a, b, m, ow in elements:
    m = int(m + 0.5)
    if ow != "TF":
        g.add_edge(a, b, weight=m)
    if ow != "FT":
        g.add_edge(b, a, weight=m)
for a, b in (((0, 0), (N - 1, N - 1)), ((N - 1, 2), (1, 4)), ((2, 5), (5, 0))):
    want = nx.shortest_path_length(g, a, b, weight="weight")
    pa, pb = pos(*a), pos(*b)
    r = run(ROUTE, "route", vmap, f"{pa[0]},{pa[1]}", f"{pb[0]},{pb[1]}", "--metric", "distance")
    got = [float(x.split()[1]) for x in r.stdout.splitlines() if x.startswith("length ")]
    check(got and abs(got[0] - want) < 1, f"route {a}->{b}: {got} vs networkx {want}")
r = run(ROUTE, "info", vmap)
check("network 0 nodes 36 " in r.stdout and "network 1 " in r.stdout, f"two networks: {r.stdout[:200]}")
# A version-17 map (the least a job writes) carries both networks in format 7, and
# its header the factory's resolution.
check(r.stdout.count(" format 7\n") == 2, f"networks of version 17: {r.stdout[:300]}")
r = run(VMAP, "info", vmap)
check("version 17\n" in r.stdout and "resolution 0.2\n" in r.stdout, f"header: {r.stdout[:200]}")

for name in streets:
    r = run(VMAP, "geocode", vmap, "--city", "Barcelona", "--street", name)
    check(f"match {name}\t" in r.stdout, f"geocode {name}: {r.stdout} {r.stderr}")

# Level 0 holds the network, the water area, the settlements on their classes (13
# stays 13), the coast (31) and border (32) runs and the new run of a7 (34); the
# a1 outline repeats the country's and adds nothing.
l0 = level(vmap, 0)
layers = [x[0] for x in l0]
check(layers.count(3) == len(elements), f"network lines on level 0: {layers.count(3)}")
for want in (4310, 11510, 11540, 13, 31, 32, 34):
    check(want in layers, f"layer {want} on level 0")
check(33 not in layers, "a1 repeats the country outline")
# Coarse levels: the coarse roads with their names on level 1, without from level 2;
# settlements keep their names as points.
l1, l2 = level(vmap, 1), level(vmap, 2)
check((0, 4, "A-1") in l1 and (1, 4, "N-2") in l1, f"coarse roads on level 1: {l1}")
check((0, 4, "") in l2 and (11510, 9, "Vila Alta") in l2, f"level 2 names: {l2}")
check(not any(x[0] == 3 for x in l1), "network lines stay off the coarse levels")
stats = open(vmap[:-4] + "mpvf_stats", encoding="latin-1").read()
check("Capas Huerfanas: 13," in stats, "layer 13 reported as orphan")
check("   capa=31   nv=1" in stats and "Red 1:" in stats, "per-layer and network statistics")

# A second run, asking for version 22: the prepared tables are reused, the map is
# number 2 and its networks keep their own format.
kept = [os.path.join(work, "r-nw.shp"), os.path.join(src, "es1", "es1_r-nw.shp"),
        os.path.join(src, "es2", "es2_nw.dbf")]
before = [os.path.getmtime(f) for f in kept]
with open(job, "a") as f:
    f.write("version_mpvf=22\n")
symbols = os.path.join(root, "teleatlas.zip")
with zipfile.ZipFile(symbols, "w") as z:
    z.writestr("simbolos.txt", "x")
r = run(VMAP, "factory", job)
os.remove(symbols)
second = os.path.join(out, f"espanya{EDITION}_2.vmap")
check(r.returncode == 0 and os.path.exists(second), f"second run: {r.stdout}")
check([os.path.getmtime(f) for f in kept] == before, "prepared tables not made again")
r = run(ROUTE, "info", second)
check(r.stdout.count(" format 8\n") == 2, f"networks of version 22: {r.stdout[:300]}")

# Jobs that stop before writing anything.
cases = [("x.txt", "", "Solo archivos ta_creator!"),
         ("v20.ta_creator", "version_mpvf=20\nsrc1=fuentes\n", "Archivo teleatlas.zip no encontrado")]
for name, text, message in cases:
    path = os.path.join(root, name)
    open(path, "w").write(text)
    r = run(VMAP, "factory", path)
    check(r.returncode == 1 and f"error {message}" in r.stdout, f"{name}: {r.stdout}")
check(not os.path.exists(os.path.join(root, f"temp_{EDITION}", "v20")), "no work folder for a stopped job")
bare = scratch()
open(os.path.join(bare, "version.ini"), "w").write("otro=1\n")
open(os.path.join(bare, "j.ta_creator"), "w").write("src1=x\n")
r = run(VMAP, "factory", os.path.join(bare, "j.ta_creator"))
check("error Error leyendo datos de version.ini" in r.stdout, f"version.ini: {r.stdout}")

# The open hub runs the same job as a slow task: no box when it ends well, the
# failure's box otherwise (a job whose sources hold no network table).
hub_root = scratch()
hub_job = make(hub_root)[0]
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
UI = os.path.join(BIN, "zarvo-ui")
r = subprocess.run([UI, "hub", hub_job], capture_output=True, text=True, errors="replace", env=env, timeout=600)
boxes = [x for x in r.stdout.splitlines() if x.startswith("box ")]
check(r.returncode == 0 and not boxes, f"hub: {boxes} {r.stderr[-300:]}")
check(os.path.exists(os.path.join(hub_root, f"output_{EDITION}", f"espanya{EDITION}_1.vmap")), "hub wrote the map")
empty = os.path.join(hub_root, "vacio.ta_creator")
open(empty, "w").write("src1=nada\n")
r = subprocess.run([UI, "hub", empty], capture_output=True, text=True, errors="replace", env=env, timeout=600)
check(r.returncode == 1 and any("r-nw.shp" in x for x in r.stdout.splitlines() if x.startswith("box ")),
      f"hub failure box: {r.stdout[-300:]}")

finish()
