"""Whole processes, one run: zarvo-route route on a generated street grid (N x N
crossing streets, about 4 N^2 links) beside networkx's dijkstra_path_length on the
graph the map exports, same random node pairs. Prints the build, then per query the
mean wall time of each and whether the lengths agree.
Usage: ruta_vs_networkx.py BIN_DIR [N] [PAIRS]"""

import os
import random
import subprocess
import sys
import tempfile
import time

import networkx as nx

BIN = sys.argv[1]
N = int(sys.argv[2]) if len(sys.argv) > 2 else 500
PAIRS = int(sys.argv[3]) if len(sys.argv) > 3 else 20
ROUTE = os.path.join(BIN, "zarvo-route")

with tempfile.TemporaryDirectory() as tmp:
    csv = os.path.join(tmp, "grid.csv")
    with open(csv[:-3] + "vlay", "w") as f:
        f.write("<Layers>\n  Layer0=1,roads,0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,1,13.8889\n</Layers>\n")
    with open(csv, "w") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\r\n")
        for i in range(N):
            row = ", ".join(f"{2.0 + j * 0.001:.4f} {41.0 + i * 0.001:.4f}" for j in range(N))
            col = ", ".join(f"{2.0 + i * 0.001:.4f} {41.0 + j * 0.001:.4f}" for j in range(N))
            f.write(f'{2 * i},1,4,S,"LINESTRING ({row})"\r\n{2 * i + 1},1,4,S,"LINESTRING ({col})"\r\n')
    mpvf = os.path.join(tmp, "grid.mpvf")
    t = time.time()
    subprocess.run([ROUTE, "build", csv, mpvf, "--cell-nodes", "20000"], check=True, capture_output=True)
    print(f"build {time.time() - t:.1f} s")
    edges = os.path.join(tmp, "edges.csv")
    subprocess.run([ROUTE, "export-graph", mpvf, edges], check=True)
    t = time.time()
    g = nx.DiGraph()
    for line in open(edges):
        u, v, length = line.split(",")[:3]
        g.add_edge(int(u), int(v), weight=float(length))
    carga = time.time() - t
    print(f"links {g.number_of_edges()} nodes {g.number_of_nodes()} networkx load {carga:.1f} s")
    rnd = random.Random(5)
    nodes = list(g.nodes)
    ours = peer = 0.0
    agree = 0
    for _ in range(PAIRS):
        a, b = rnd.sample(nodes, 2)
        t = time.time()
        r = subprocess.run([ROUTE, "route", mpvf, f"#{a}", f"#{b}", "--metric", "distance"], capture_output=True,
                           text=True)
        ours += time.time() - t
        got = dict(line.split(" ", 1) for line in r.stdout.splitlines())
        t = time.time()
        want = nx.dijkstra_path_length(g, a, b)
        peer += time.time() - t
        agree += abs(float(got.get("length", -1)) - want) < 1.0
    print(f"zarvo-route route (whole process) {ours / PAIRS * 1e6:.0f} us/query")
    print(f"networkx dijkstra_path_length {peer / PAIRS * 1e6:.0f} us/query (+{carga:.1f} s load once)")
    print(f"lengths agree {agree}/{PAIRS}")
