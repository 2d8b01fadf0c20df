"""A MultiNet-style delivery made with ogr2ogr from generated GeoJSON (junctions,
network elements with one-ways, a manoeuvre, administrative areas of orders 0, 1
and 8, a street table), built by zarvo-route build-multinet: the node count is the
network junctions', the open links and their lengths are the elements' as networkx
reads them, shortest distances over the exported graph equal networkx's on the
elements to the metre, the id tables are written beside the map, and zarvo-vmap
geocode finds every generated street."""

import heapq
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
from comprobaciones import check, finish  # noqa: E402

try:
    import networkx as nx
    from pyproj import Geod
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

BIN = sys.argv[1]
GEOD = Geod(ellps="WGS84")
N = 6
STEP = 0.002
LON0, LAT0 = 2.1, 41.3


def jid(i, j):
    return 100000000000000 + i * 100 + j


def pos(i, j):
    return (LON0 + i * STEP, LAT0 + j * STEP)


def write(folder, name, features, geometry=True):
    src = os.path.join(folder, name + ".geojson")
    with open(src, "w") as f:
        json.dump({"type": "FeatureCollection", "features": features}, f)
    args = ["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(folder, name + ".shp"), src]
    if not geometry:
        args[3] = os.path.join(folder, name + ".dbf")
        args += ["-nlt", "NONE"]
    subprocess.run(args, check=True, capture_output=True)
    os.remove(src)


def feature(props, geom=None):
    return {"type": "Feature", "properties": props, "geometry": geom}


def delivery(folder):
    jc = [feature({"ID": jid(i, j), "FEATTYP": 4120, "JNCTTYP": 2},
                  {"type": "Point", "coordinates": pos(i, j)}) for i in range(N) for j in range(N)]
    # A junction that is not of the network kind.
    jc.append(feature({"ID": jid(50, 50), "FEATTYP": 4199, "JNCTTYP": 2},
                      {"type": "Point", "coordinates": pos(N + 1, N + 1)}))
    write(folder, "jc", jc)
    elements, streets, k = [], [], 0
    for i in range(N):
        for j in range(N):
            for di, dj in ((1, 0), (0, 1)):
                a, b = (i, j), (i + di, j + dj)
                if b[0] >= N or b[1] >= N:
                    continue
                k += 1
                pa, pb = pos(*a), pos(*b)
                metres = round(GEOD.inv(pa[0], pa[1], pb[0], pb[1])[2], 2)
                oneway = "FT" if k % 7 == 0 else "TF" if k % 11 == 0 else ""
                elements.append((k, a, b, metres, oneway))
                if dj == 0:
                    streets.append((k, f"Carrer {j}"))
    nw = [feature({"ID": 2000000000 + k, "F_JNCTID": jid(*a), "T_JNCTID": jid(*b), "FEATTYP": 4110,
                   "FRC": 3, "FOW": 3, "KPH": 50, "TOLLRD": "", "ONEWAY": ow, "PJ": 0, "METERS": m,
                   "RDCOND": 1},
                  {"type": "LineString", "coordinates": [pos(*a), pos(*b)]}) for k, a, b, m, ow in elements]
    write(folder, "r-nw", nw)
    write(folder, "mn", [feature({"ID": 1, "FEATTYP": 2103, "JNCTID": jid(1, 1), "BIFTYP": 0})], False)
    write(folder, "mp", [feature({"ID": 1, "SEQNR": 1, "TRPELID": 2000000001}),
                         feature({"ID": 1, "SEQNR": 2, "TRPELID": 2000000002})], False)
    box = {"type": "Polygon", "coordinates": [[(LON0 - 0.01, LAT0 - 0.01), (LON0 + 0.03, LAT0 - 0.01),
                                                (LON0 + 0.03, LAT0 + 0.03), (LON0 - 0.01, LAT0 + 0.03),
                                                (LON0 - 0.01, LAT0 - 0.01)]]}
    orders = {"ORDER00": "ESP", "ORDER01": "CAT", "ORDER08": "BCN"}
    for level, name in ((0, "Espanya"), (1, "Catalunya"), (8, "Barcelona")):
        props = {"ID": level + 1, "NAME": name}
        for o in range(level + 1):
            props[f"ORDER{o:02d}"] = orders.get(f"ORDER{o:02d}", "")
        write(folder, f"a{level}", [feature(props, box)])
    gc = [feature({"ID": 2000000000 + k, "NAME": name, "NAMEPREFIX": "", "NAMESUFFIX": "",
                   "L_F_ADD": 1, "L_T_ADD": 9, "L_ORDER00": "ESP", "L_ORDER01": "CAT",
                   "L_ORDER08": "BCN"}) for k, name in streets]
    write(folder, "prueba_GC", gc, False)
    return elements, sorted({name for _, name in streets})


def dijkstra(edges, source):
    dist, heap = {source: 0.0}, [(0.0, source)]
    while heap:
        d, u = heapq.heappop(heap)
        if d > dist[u]:
            continue
        for v, w in edges.get(u, ()):
            if d + w < dist.get(v, float("inf")):
                dist[v] = d + w
                heapq.heappush(heap, (d + w, v))
    return dist


with tempfile.TemporaryDirectory() as tmp:
    src = os.path.join(tmp, "entrega")
    os.mkdir(src)
    elements, names = delivery(src)
    out_dir = os.path.join(tmp, "mapa")
    os.mkdir(out_dir)
    out = os.path.join(out_dir, "red.mpvf")
    r = subprocess.run([os.path.join(BIN, "zarvo-route"), "build-multinet", src, out],
                       capture_output=True, text=True, errors="replace")
    check(r.returncode == 0, f"build-multinet: {r.stderr}")
    counts = [ln for ln in r.stdout.splitlines() if ln.startswith("nodes ")]
    check(counts and counts[-1].split()[1] == str(N * N), f"node count: {counts}")

    # The network holds whole metres.
    g = nx.DiGraph()
    for _, a, b, m, ow in elements:
        m = math.floor(m + 0.5)
        if ow != "TF":
            g.add_edge(pos(*a), pos(*b), weight=m)
        if ow != "FT":
            g.add_edge(pos(*b), pos(*a), weight=m)
    edges_csv = os.path.join(tmp, "edges.csv")
    r = subprocess.run([os.path.join(BIN, "zarvo-route"), "export-graph", out, edges_csv],
                       capture_output=True, text=True)
    check(r.returncode == 0, f"export-graph: {r.stderr}")
    key = {}
    for n in g.nodes:
        key[(round(n[0], 5), round(n[1], 5))] = n
    ours = {}
    count = 0
    bad = []
    with open(edges_csv) as f:
        for line in f:
            u, v, length, _, lu, au, lv, av = line.strip().split(",")
            a = key.get((round(float(lu), 5), round(float(au), 5)))
            b = key.get((round(float(lv), 5), round(float(av), 5)))
            count += 1
            if a is None or b is None or not g.has_edge(a, b) or g[a][b]["weight"] != float(length):
                bad.append(line.strip())
            ours.setdefault(a, []).append((b, float(length)))
    check(count == g.number_of_edges() and not bad, f"links {count} vs {g.number_of_edges()}, wrong {bad[:3]}")
    for source in (pos(0, 0), pos(N - 1, 2)):
        theirs = nx.single_source_dijkstra_path_length(g, source)
        mine = dijkstra(ours, source)
        worst = max(abs(theirs[t] - mine.get(t, float("inf"))) for t in theirs)
        check(worst == 0, f"distances from {source} differ by {worst} m")

    jc_table = open(os.path.join(out_dir, "TablaJC64.txt"), "rb").read().split(b"\r\n")
    check(len(jc_table) == N * N + 1 and jc_table[0].startswith(str(jid(0, 0)).encode() + b"\t"),
          f"TablaJC64.txt: {jc_table[:2]}")
    check(os.path.exists(os.path.join(out_dir, "TablaNW64.txt")), "TablaNW64.txt written")

    for name in names:
        r = subprocess.run([os.path.join(BIN, "zarvo-vmap"), "geocode", out, "--city", "Barcelona",
                            "--street", name], capture_output=True, text=True, errors="replace")
        check(r.returncode == 0 and f"match {name}\t" in r.stdout, f"geocode {name}: {r.stdout} {r.stderr}")

finish()
