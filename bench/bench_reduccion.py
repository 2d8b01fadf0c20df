#!/usr/bin/python3
"""Point reduction and track length of a track of 1,000,000 points, whole processes
timed in one run: bench_reduccion first (the reduction alone, in memory), then

  reduction: zarvo-track edit reduce IN.trk OUT.trk 1000 (reading the own TRK file,
    recalculating, reducing and writing) against shapely's simplify (python3-shapely)
    reading the same coordinates as text with numpy, simplifying the line at the
    tolerance that leaves about 1000 points and writing them as text;
  length: zarvo-track stats IN.trk 112 (reading, recalculating, the track length)
    against pyproj's Geod.line_length (python3-pyproj) on the same text coordinates.

The two commands of a comparison take turns; the first round warms the caches and is
not counted. Each line gives our CPU time (user + system) over the peer's as the
median with its minimum and maximum over the runs, and the same for wall time.

  /usr/bin/python3 bench/bench_reduccion.py BIN [--runs N] [--points N]

BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release)."""

import argparse
import math
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import run  # noqa: E402

OBJETIVO = 1000

PEER_REDUCE = """
import sys
import numpy as np
from shapely.geometry import LineString
a = np.loadtxt(sys.argv[1])
s = LineString(a[:, ::-1]).simplify(float(sys.argv[2]), preserve_topology=False)
np.savetxt(sys.argv[3], np.asarray(s.coords)[:, ::-1], fmt="%.10f")
"""

PEER_LENGTH = """
import sys
import numpy as np
from pyproj import Geod
a = np.loadtxt(sys.argv[1])
print(f"{Geod(ellps='WGS84').line_length(a[:, 1], a[:, 0]):.6f}")
"""


def puntos(n):
    for i in range(n):
        yield 41.45 + 0.02 * math.sin(i * 0.0021) + i * 1e-7, 1.9 + i * 2e-6 + 0.003 * math.cos(i * 0.017), i


def escribe(tmp, n):
    trk, txt = os.path.join(tmp, "in.trk"), os.path.join(tmp, "in.txt")
    with open(trk, "w", encoding="utf-8", newline="") as f, open(txt, "w") as t:
        f.write("G  WGS 84\r\nU  1\r\n")
        for lat, lon, i in puntos(n):
            s = 8 * 3600 + i
            f.write(f"T  A {lat:.10f}\u00baN {lon:.10f}\u00baE {3 + s // 86400:02d}-JUL-24 "
                    f"{s % 86400 // 3600:02d}:{s % 3600 // 60:02d}:{s % 60:02d} s 900.0\r\n")
            t.write(f"{lat:.10f} {lon:.10f}\n")
    return trk, txt


def tolerancia(txt):
    """The simplify tolerance (degrees) that leaves about OBJETIVO points."""
    import numpy as np
    from shapely.geometry import LineString
    linea = LineString(np.loadtxt(txt)[:, ::-1])
    lo, hi = 0.0, 1.0
    for _ in range(40):
        medio = (lo + hi) / 2
        if len(linea.simplify(medio, preserve_topology=False).coords) > OBJETIVO:
            lo = medio
        else:
            hi = medio
    return hi


def compara(nombre, ours, peer, runs, tmp):
    tiempos = {"ours": [], "peer": []}
    for _ in range(runs + 1):
        for lado, cmd in (("ours", ours), ("peer", peer)):
            tiempos[lado].append(run(cmd, os.devnull, os.path.join(tmp, "out-" + lado)))
    a, b = tiempos["ours"][1:], tiempos["peer"][1:]
    for titulo, medida in (("CPU", lambda t: t[1] + t[2]), ("wall", lambda t: t[0])):
        r = [medida(x) / medida(y) for x, y in zip(a, b)]
        print(f"{nombre}: ours/peer {titulo} median {statistics.median(r):.3f} (min {min(r):.3f}, max {max(r):.3f}); "
              f"ours {statistics.median(medida(x) for x in a):.3f} s, peer {statistics.median(medida(y) for y in b):.3f} s"
              f" over {runs} runs")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("bin")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--points", type=int, default=1000000)
    args = p.parse_args()
    try:
        import pyproj  # noqa: F401
        import shapely  # noqa: F401
    except ImportError as e:
        sys.exit(f"the peers need python3-shapely and python3-pyproj: {e}")
    subprocess.run([os.path.join(args.bin, "bench_reduccion")], check=True)
    zarvo = os.path.join(args.bin, "zarvo-track")
    with tempfile.TemporaryDirectory() as tmp:
        os.environ["ZARVOGPS_HOME"] = tmp
        trk, txt = escribe(tmp, args.points)
        ours_out, peer_out = os.path.join(tmp, "out.trk"), os.path.join(tmp, "out.txt")
        reduce_ours = [zarvo, "edit", "reduce", trk, ours_out, str(OBJETIVO)]
        reduce_peer = [sys.executable, "-c", PEER_REDUCE, txt, repr(tolerancia(txt)), peer_out]
        for cmd in (reduce_ours, reduce_peer):
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        with open(ours_out, encoding="utf-8") as f:
            n_ours = sum(1 for linea in f if linea.startswith("T "))
        with open(peer_out) as f:
            n_peer = sum(1 for _ in f)
        if n_ours != OBJETIVO or abs(n_peer - OBJETIVO) > OBJETIVO // 10:
            sys.exit(f"point counts {n_ours} and {n_peer}, not {OBJETIVO}")
        print(f"{args.points} points reduced: ours {n_ours}, shapely {n_peer}")
        compara("reduction", reduce_ours, reduce_peer, args.runs, tmp)

        length_ours = [zarvo, "stats", trk, "112"]
        length_peer = [sys.executable, "-c", PEER_LENGTH, txt]
        ours = float(subprocess.run(length_ours, check=True, capture_output=True, text=True).stdout.split("\t")[1])
        peer = float(subprocess.run(length_peer, check=True, capture_output=True, text=True).stdout)
        print(f"track length: ours {ours:.3f} m (sphere of 6371 km), pyproj {peer:.3f} m (WGS 84), "
              f"{100 * (ours - peer) / peer:+.4f} %")
        compara("length", length_ours, length_peer, args.runs, tmp)


if __name__ == "__main__":
    main()
