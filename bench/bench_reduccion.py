#!/usr/bin/python3
"""Point reduction of a track of 100,000 points to 1000, timed in one run: bench_reduccion
(the reduction alone, in memory), then zarvo-track edit reduce (reading and writing the
own TRK file included) against gpsbabel -x simplify,count=1000 (reading and writing GPX),
taking turns through bench/peers.py's timing. Both outputs are checked for 1000 points.

  /usr/bin/python3 bench/bench_reduccion.py BIN [--runs N]   (gpsbabel takes over a minute a run)

BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release)."""

import argparse
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import compare  # noqa: E402

N = 100000


def puntos():
    for i in range(N):
        yield 41.45 + 0.02 * math.sin(i * 0.0021) + i * 1e-7, 1.9 + i * 2e-6 + 0.003 * math.cos(i * 0.017), i


def escribe(tmp):
    trk, gpx = os.path.join(tmp, "in.trk"), os.path.join(tmp, "in.gpx")
    with open(trk, "w", encoding="utf-8", newline="") as f:
        f.write("G  WGS 84\r\nU  1\r\n")
        for lat, lon, i in puntos():
            s = 8 * 3600 + i
            f.write(f"T  A {lat:.10f}\u00baN {lon:.10f}\u00baE {3 + s // 86400:02d}-JUL-24 "
                    f"{s % 86400 // 3600:02d}:{s % 3600 // 60:02d}:{s % 60:02d} s 900.0\r\n")
    with open(gpx, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="bench"><trk><trkseg>\n')
        for lat, lon, i in puntos():
            s = 8 * 3600 + i
            f.write(f'<trkpt lat="{lat:.10f}" lon="{lon:.10f}"><ele>900</ele>'
                    f'<time>2024-07-{3 + s // 86400:02d}T{s % 86400 // 3600:02d}:{s % 3600 // 60:02d}:{s % 60:02d}Z'
                    '</time></trkpt>\n')
        f.write("</trkseg></trk></gpx>\n")
    return trk, gpx


def main():
    p = argparse.ArgumentParser()
    p.add_argument("bin")
    p.add_argument("--runs", type=int, default=1)
    args = p.parse_args()
    subprocess.run([os.path.join(args.bin, "bench_reduccion")], check=True)
    with tempfile.TemporaryDirectory() as tmp:
        trk, gpx = escribe(tmp)
        ours_out, peer_out = os.path.join(tmp, "out.trk"), os.path.join(tmp, "out.gpx")
        ours = [os.path.join(args.bin, "zarvo-track"), "edit", "reduce", trk, ours_out, "1000"]
        peer = ["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-x", "simplify,count=1000", "-o", "gpx", "-F", peer_out]
        for cmd in (ours, peer):
            subprocess.run(cmd, check=True)
        with open(ours_out, encoding="utf-8") as f:
            n_ours = sum(1 for linea in f if linea.startswith("T "))
        with open(peer_out, encoding="utf-8") as f:
            n_peer = f.read().count("<trkpt ")
        if n_ours != 1000 or n_peer != 1000:
            sys.exit(f"point counts {n_ours} and {n_peer}, not 1000")
        compare(ours, peer, args.runs, os.devnull, tmp)


if __name__ == "__main__":
    main()
