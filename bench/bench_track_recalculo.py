#!/usr/bin/python3
"""Track recalculation beside gpsbabel's track computations, in one run.

  /usr/bin/python3 bench/bench_track_recalculo.py BIN [--points N] [--runs N]

BIN is the bin folder of a release build. bench_track_recalculo times the
recalculation of tracks of 62,500 to 500,000 points (and its growth); gpsbabel reads
a GPX track of as many points with and without "-x track,speed,course" (speeds and
courses from the neighbouring points, the nearest work it has to a recalculation),
and the difference of the medians is its computing time."""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def gpx(path, n):
    rng = random.Random(5)
    lat, lon, alt = 41.45, 1.9, 1500.0
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>\n')
        for i in range(n):
            lat += rng.uniform(-0.00005, 0.00005)
            lon += rng.uniform(-0.0001, 0.0001)
            alt += rng.uniform(-2, 2)
            h, m, s = (i // 3600) % 24, (i // 60) % 60, i % 60
            f.write(f'<trkpt lat="{lat:.7f}" lon="{lon:.7f}"><ele>{alt:.1f}</ele>'
                    f"<time>2024-07-{3 + i // 86400:02d}T{h:02d}:{m:02d}:{s:02d}Z</time></trkpt>\n")
        f.write("</trkseg></trk></gpx>\n")


def median_seconds(cmd, runs):
    times = []
    for _ in range(runs + 1):  # the first run warms the caches
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times[1:])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin")
    parser.add_argument("--points", type=int, default=500000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bench = os.path.join(args.bin, "bench_track_recalculo")
    with tempfile.TemporaryDirectory() as tmp:
        r = subprocess.run([bench, "--benchmark_filter=BM_Recalculo"], capture_output=True, text=True,
                           env=dict(os.environ, ZARVOGPS_HOME=tmp))
        if r.returncode != 0:
            sys.exit(r.stderr)
        print(r.stdout)
        track = os.path.join(tmp, "track.gpx")
        gpx(track, args.points)
        base = ["gpsbabel", "-t", "-i", "gpx", "-f", track]
        leer = median_seconds(base + ["-o", "unicsv", "-F", os.devnull], args.runs)
        calcular = median_seconds(base + ["-x", "track,speed,course", "-o", "unicsv", "-F", os.devnull], args.runs)
        print(f"gpsbabel, {args.points} points: read and written {leer:.3f} s, with speeds and courses "
              f"{calcular:.3f} s, computing {calcular - leer:.3f} s (medians of {args.runs} runs)")


main()
