"""zarvo-route build beside networkx in one run: the same generated grids of 10,000,
100,000 and 1,000,000 two-point road segments (CSV with a routable layer), each
built by the whole runner process and by a Python process that snaps the ends and
builds the networkx graph; wall time and peak memory of both (the kernel's count of each process).
Usage: bench_red_peer.py BUILD/bin [SIZES...]"""

import os
import subprocess
import sys
import tempfile
import time

VLAY = """<Layers>
  Layer0=1,roads,0,4294967295,1,0.0000,-1.0000,-1,1,0.0000,0.0000,,0,1,13.8889
</Layers>
"""
PEER = r"""
import sys, csv, networkx as nx
g = nx.Graph()
with open(sys.argv[1]) as f:
    next(f)
    for row in csv.reader(f):
        pts = row[4][len("LINESTRING ("):-1].split(", ")
        a, b = (tuple(round(float(v) / 9e-6) for v in p.split()) for p in (pts[0], pts[-1]))
        g.add_edge(a, b)
print("nodes", g.number_of_nodes(), "edges", g.number_of_edges())
"""


def grid(path, n):
    side = int((n / 2) ** 0.5) + 1
    with open(path[:-3] + "vlay", "w") as f:
        f.write(VLAY)
    with open(path, "w") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\r\n")
        k = 0
        for i in range(side):
            for j in range(side):
                for axis in (0, 1):
                    if k == n:
                        return
                    x, y = 2.0 + j * 0.001, 41.0 + i * 0.001
                    x2, y2 = (x, y + 0.001) if axis else (x + 0.001, y)
                    f.write(f'{k},1,4,R,"LINESTRING ({x:.6f} {y:.6f}, {x2:.6f} {y2:.6f})"\r\n')
                    k += 1


def timed(cmd):
    """Wall seconds, peak MiB of the process and its last output line."""
    t = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    out = p.stdout.read()
    _, _, use = os.wait4(p.pid, 0)
    wall = time.monotonic() - t
    return wall, use.ru_maxrss / 1024, out.strip().split("\n")[-1]


def main():
    bindir = sys.argv[1]
    sizes = [int(s) for s in sys.argv[2:]] or [10000, 100000, 1000000]
    tmp = tempfile.mkdtemp(prefix="bench-red-")
    peer = os.path.join(tmp, "peer.py")
    open(peer, "w").write(PEER)
    print("| polylines | zarvo-route build | networkx |")
    print("|---|---|---|")
    for n in sizes:
        src = os.path.join(tmp, f"g{n}.csv")
        grid(src, n)
        a = timed([os.path.join(bindir, "zarvo-route"), "build", src, os.path.join(tmp, f"g{n}.mpvf")])
        b = timed(["/usr/bin/python3", peer, src])
        print(f"| {n} | {a[0]:.2f} s, {a[1]:.0f} MiB ({a[2]}) | {b[0]:.2f} s, {b[1]:.0f} MiB ({b[2]}) |", flush=True)


if __name__ == "__main__":
    main()
