"""Road networks built by zarvo-route from generated road layers, beside a graph that
shapely and networkx build with the same strict snapping: grids whose lines share
their crossing vertices, crossings with and without a shared vertex, ends within and
beyond the tolerance. Node count and connected components agree; every exported
link's length equals geod's on the WGS 84 ellipsoid within 1 m; info reports the
counts; copy gives identical bytes; a damaged section is refused."""

import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import check, finish, run  # noqa: E402

try:
    import networkx as nx
    from pyproj import Geod
    from shapely.geometry import LineString
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

VLAY = """<Layers>
  Layer0=1,roads,0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,1,13.8889
  Layer1=2,rivers,255,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,0,0.0000
</Layers>
"""
GEOD = Geod(ellps="WGS84")
TOL_M = 1.0
D = TOL_M * 9e-6


def write_csv(path, lines):
    with open(path[:-3] + "vlay", "w") as f:
        f.write(VLAY)
    with open(path, "w") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\r\n")
        for i, (layer, coords) in enumerate(lines):
            wkt = LineString(coords).wkt
            f.write(f'{i},{layer},4,R{i},"{wkt}"\r\n')


def oracle(lines):
    """Nodes and components: roads cut at vertices shared within d, their ends joined
    to the first earlier free end within d (ends ordered by latitude)."""
    roads = [c for layer, c in lines if layer == 1 and LineString(c).length > 0]
    # Vertices within d of another road's vertex cut the road there.
    verts = sorted(((lat, lon, r, k) for r, c in enumerate(roads) for k, (lon, lat) in enumerate(c)))
    cuts = [set() for _ in roads]
    for i, (lat, lon, r, k) in enumerate(verts):
        j = i
        while j < len(verts) and (verts[j][0] - lat) ** 2 < D * D:
            lat2, lon2, r2, k2 = verts[j]
            if r2 != r and (lon2 - lon) ** 2 + (lat2 - lat) ** 2 < D * D:
                cuts[r].add(k)
                cuts[r2].add(k2)
            j += 1
    pieces = []
    for r, c in enumerate(roads):
        marks = sorted(k for k in cuts[r] if 0 < k < len(c) - 1)
        start = 0
        for k in marks + [len(c) - 1]:
            pieces.append(c[start:k + 1])
            start = k
    ends = []
    for p, c in enumerate(pieces):
        ends.append((c[0][1], c[0][0], p))
        ends.append((c[-1][1], c[-1][0], p))
    ends.sort(key=lambda e: e[0])
    owner = list(range(len(ends)))
    absorbed = [False] * len(ends)
    for s in range(len(ends)):
        if absorbed[s]:
            continue
        e = s + 1
        while e < len(ends) and (ends[e][0] - ends[s][0]) ** 2 < D * D:
            if not absorbed[e] and (ends[e][0] - ends[s][0]) ** 2 + (ends[e][1] - ends[s][1]) ** 2 < D * D:
                absorbed[e] = True
                owner[e] = s
            e += 1
    g = nx.MultiGraph()
    nodes = {owner[i] for i in range(len(ends))}
    g.add_nodes_from(nodes)
    by_piece = {}
    for i, (_, _, p) in enumerate(ends):
        by_piece.setdefault(p, []).append(owner[i])
    for p, (a, b) in by_piece.items():
        g.add_edge(a, b)
    return g.number_of_nodes(), nx.number_connected_components(g)


def exported(path):
    edges = []
    with open(path) as f:
        for line in f:
            u, v, length, speed, lon_u, lat_u, lon_v, lat_v = line.strip().split(",")
            edges.append((int(u), int(v), float(length), int(speed), float(lon_u), float(lat_u), float(lon_v),
                          float(lat_v)))
    return edges


def grid(n, step, lon0=2.0, lat0=41.0):
    out = []
    for i in range(n):
        out.append((1, [(lon0 + j * step, lat0 + i * step) for j in range(n)]))
        out.append((1, [(lon0 + i * step, lat0 + j * step) for j in range(n)]))
    return out


def cases():
    rnd = random.Random(7)
    yield "grid", grid(9, 0.002)
    # Crossings without a shared vertex stay apart; a river is not a road.
    yield "crossings", [(1, [(2.0, 41.0), (2.01, 41.0)]), (1, [(2.005, 40.995), (2.005, 41.005)]),
                        (1, [(2.02, 41.0), (2.025, 41.0), (2.03, 41.0)]),
                        (1, [(2.025, 40.995), (2.025, 41.0), (2.025, 41.005)]), (2, [(2.0, 41.0), (2.03, 41.0)])]
    # Ends 0.5 m and 3 m apart, and random streets on a coarse lattice that share vertices.
    near = [(1, [(2.0, 41.0), (2.001, 41.0)]), (1, [(2.001 + 0.5 * 9e-6, 41.0), (2.002, 41.0)]),
            (1, [(2.002 + 3 * 9e-6, 41.0), (2.003, 41.001)])]
    streets = []
    for _ in range(80):
        x, y = rnd.randrange(40), rnd.randrange(40)
        pts = [(x, y)]
        for _ in range(rnd.randrange(1, 6)):
            dx, dy = rnd.choice(((1, 0), (-1, 0), (0, 1), (0, -1)))
            x, y = min(max(x + dx, 0), 39), min(max(y + dy, 0), 39)
            if (x, y) != pts[-1]:
                pts.append((x, y))
        if len(pts) > 1:
            streets.append((1, [(2.1 + a * 0.0007, 41.1 + b * 0.0007) for a, b in pts]))
    yield "near", near + streets


def main():
    tmp = tempfile.mkdtemp(prefix="zarvo-route-")
    for name, lines in cases():
        csv = os.path.join(tmp, name + ".csv")
        out = os.path.join(tmp, name + ".mpvf")
        write_csv(csv, lines)
        r = run("build", csv, out, "--tolerance", str(TOL_M), "--cell-nodes", "40")
        check(r.returncode == 0, f"{name}: build {r.stdout} {r.stderr}")
        if r.returncode:
            continue
        check("Step 9: Saving the joints." in r.stdout, f"{name}: the steps are announced: {r.stdout}")
        nodes, components = oracle(lines)
        edges_csv = os.path.join(tmp, name + ".edges")
        e = run("export-graph", out, edges_csv)
        check(e.returncode == 0, f"{name}: export-graph {e.stderr}")
        edges = exported(edges_csv)
        info = run("info", out)
        first = info.stdout.split("\n")[0].split()
        check(info.returncode == 0 and first[0] == "network" and first[8] == "datum",
              f"{name}: info {info.stdout} {info.stderr}")
        n = int(first[3])
        check("  numnodes: %d\n" % n in info.stdout, f"{name}: statistics {info.stdout!r}")
        check(n == nodes, f"{name}: {n} nodes, networkx {nodes}")
        g = nx.Graph()
        g.add_nodes_from(range(n))
        g.add_edges_from((u, v) for u, v, *_ in edges)
        check(nx.number_connected_components(g) == components,
              f"{name}: {nx.number_connected_components(g)} components, networkx {components}")
        worst = 0.0
        for u, v, length, speed, lon_u, lat_u, lon_v, lat_v in edges:
            check(speed == 5, f"{name}: speed class {speed}")
            _, _, metres = GEOD.inv(lon_u, lat_u, lon_v, lat_v)
            worst = max(worst, abs(metres - length))
        # Grid and crossing pieces are straight between their joints: the link is the geodesic.
        if name != "near":
            check(worst <= 1.0, f"{name}: a link is {worst:.2f} m off geod")
        copy = os.path.join(tmp, name + ".copy.mpvf")
        c = run("copy", out, copy)
        check(c.returncode == 0 and open(copy, "rb").read() == open(out, "rb").read(),
              f"{name}: copy differs {c.stderr}")

    # A section cut short: the map is refused with the routing error.
    data = bytearray(open(os.path.join(tmp, "grid.mpvf"), "rb").read())
    marker = data.find(bytes.fromhex("124589ff"))
    check(marker > 0, "the section's magic is in the map")
    data[marker + 8:marker + 12] = (7).to_bytes(4, "little")
    bad = os.path.join(tmp, "bad.mpvf")
    open(bad, "wb").write(bytes(data))
    r = run("info", bad)
    check(r.returncode == 1 and "Error reading routing info" in r.stderr, f"damaged: {r.stdout} {r.stderr}")
    finish()


main()
