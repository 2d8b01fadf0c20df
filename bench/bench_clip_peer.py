"""Runs bench_clip and times GEOS (through shapely) on the same star pairs in the
same run, then prints one table: vertices per star, our time, GEOS's time and
their ratio, per shape and operation, with the result sizes of both.

usage: /usr/bin/python3 bench/bench_clip_peer.py BENCH_CLIP [--before JSON] [--json OUT]

BENCH_CLIP is the Release build of bench_clip. --before adds the times of an
earlier bench_clip JSON output (--benchmark_format=json) as a column; --json
keeps this run's bench_clip output.
"""

import argparse
import json
import math
import statistics
import subprocess
import sys
import time

from shapely.geometry import Polygon

SHAPES = ["smooth", "spiky"]
OPS = ["difference", "intersection", "xor", "union"]
GEOS_OPS = {"difference": "difference", "intersection": "intersection",
            "xor": "symmetric_difference", "union": "union"}


def star(shape, n, cx, cy, seed):
    """The star of bench_clip.cpp, vertex by vertex."""
    s, pts = seed, []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 75 + 15 * math.sin(7 * a + seed)
        if shape == "spiky":
            s = (s * 1664525 + 1013904223) % 2**32
            r = 50 + 50 * (s >> 8) / 16777216.0
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Polygon(pts)


def vertices(g):
    """Vertex count as our clipper writes it: no closing repeat."""
    parts = getattr(g, "geoms", [g])
    return sum(len(r.coords) - 1 for p in parts if not p.is_empty
               for r in [p.exterior, *p.interiors])


def time_geos(a, b, op, min_time, repetitions):
    """Median of repeated runs of the operation alone, in milliseconds."""
    f = getattr(a, GEOS_OPS[op])
    times, total = [], 0.0
    while len(times) < repetitions or total < min_time * repetitions:
        t = time.perf_counter()
        r = f(b)
        times.append(time.perf_counter() - t)
        total += times[-1]
    return statistics.median(times) * 1000, vertices(r)


def our_times(doc):
    """{(shape, n, op): (ms, result vertices)} from bench_clip JSON: the median
    over the repetitions."""
    runs = {}
    for b in doc["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        args = dict(kv.split(":") for kv in b["run_name"].split("/")[1:])
        key = (SHAPES[int(args["shape"])], int(args["n"]), OPS[int(args["op"])])
        runs.setdefault(key, []).append((b["real_time"], int(b.get("vertices", 0))))
    return {k: (statistics.median(t for t, _ in v), v[0][1]) for k, v in runs.items()}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bench")
    ap.add_argument("--before")
    ap.add_argument("--json")
    ap.add_argument("--min-time", type=float, default=0.5, help="seconds per measurement")
    ap.add_argument("--repetitions", type=int, default=3)
    opts = ap.parse_args()

    run = subprocess.run([opts.bench, "--benchmark_format=json", "--benchmark_min_time=%g" % opts.min_time,
                          "--benchmark_repetitions=%d" % opts.repetitions],
                         capture_output=True, text=True, check=True)
    if opts.json:
        with open(opts.json, "w") as f:
            f.write(run.stdout)
    ours = our_times(json.loads(run.stdout))
    before = our_times(json.load(open(opts.before))) if opts.before else {}

    head = "| shape | op | n | " + ("ours before ms | " if before else "") + \
        "ours ms | GEOS ms | GEOS / ours | result vertices ours / GEOS |"
    print(head)
    print("|" + "---|" * (head.count("|") - 1))
    for shape in SHAPES:
        for op in OPS:
            for n in sorted({k[1] for k in ours if k[0] == shape and k[2] == op}):
                a, b = star(shape, n, 0, 0, 1), star(shape, n, 30, 20, 2)
                geos_ms, geos_v = time_geos(a, b, op, opts.min_time, opts.repetitions)
                ms, v = ours[(shape, n, op)]
                cells = [shape, op, "%dk" % (n // 1000)]
                if before:
                    cells.append("%.1f" % before[(shape, n, op)][0])
                cells += ["%.1f" % ms, "%.1f" % geos_ms, "%.2f" % (geos_ms / ms), "%d / %d" % (v, geos_v)]
                print("| " + " | ".join(cells) + " |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
