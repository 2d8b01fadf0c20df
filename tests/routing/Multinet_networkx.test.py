"""A MultiNet-style delivery made with ogr2ogr from generated GeoJSON (junctions,
network elements with one-ways, a manoeuvre, administrative areas of orders 0, 1
and 8, a street table), built by zarvo-route build-multinet: the node count is the
network junctions', the open links and their lengths are the elements' as networkx
reads them, shortest distances over the exported graph equal networkx's on the
elements to the metre, the id tables are written beside the map, and zarvo-vmap
geocode finds every generated street."""

import heapq
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import BIN, check, finish  # noqa: E402

try:
    import networkx as nx
    from entrega_multinet import N, delivery, jid, pos
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)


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
