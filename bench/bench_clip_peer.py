"""Times bench_clip's cases beside GEOS (through shapely) on the same star pairs,
case by case in one run so that all figures share the machine's conditions, and
prints one table: vertices per star, our time (and an earlier build's with
--before), GEOS's time, their ratio and the result sizes of both.

usage: /usr/bin/python3 bench/bench_clip_peer.py BENCH_CLIP [--before OLD_BENCH_CLIP]
       [--filter RE] [--min-time S] [--repetitions N] [--rounds R]

BENCH_CLIP is a Release build of bench_clip; each time is the median of the
repetitions of the operation alone (the stars are built beforehand). With
--rounds, all cases are timed R times over and each cell keeps its lowest
median, for every program alike: on a shared machine that filters out the
rounds slowed down by others.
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
    """Median over the repetitions of the mean time of the operation, in ms."""
    f = getattr(a, GEOS_OPS[op])
    medians = []
    for _ in range(repetitions):
        runs, total = 0, 0.0
        while runs == 0 or total < min_time:
            t = time.perf_counter()
            r = f(b)
            total += time.perf_counter() - t
            runs += 1
        medians.append(total / runs * 1000)
    return statistics.median(medians), vertices(r)


def time_ours(bench, name, min_time, repetitions):
    """(ms, result vertices) of one bench_clip case: the median of the repetitions."""
    run = subprocess.run([bench, "--benchmark_format=json", "--benchmark_min_time=%g" % min_time,
                          "--benchmark_repetitions=%d" % repetitions, "--benchmark_filter=^%s$" % name],
                         capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(run.stdout)["benchmarks"] if b.get("run_type") != "aggregate"]
    return statistics.median(b["real_time"] for b in runs), int(runs[0]["vertices"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bench")
    ap.add_argument("--before", help="an earlier build of bench_clip, timed alongside")
    ap.add_argument("--filter", default=".", help="bench_clip's --benchmark_filter")
    ap.add_argument("--min-time", type=float, default=0.5, help="seconds per repetition")
    ap.add_argument("--repetitions", type=int, default=3)
    ap.add_argument("--rounds", type=int, default=1)
    opts = ap.parse_args()

    names = subprocess.run([opts.bench, "--benchmark_list_tests", "--benchmark_filter=" + opts.filter],
                           capture_output=True, text=True, check=True).stdout.split()
    best = {}
    for _ in range(opts.rounds):
        for name in names:
            args = dict(kv.split(":") for kv in name.split("/")[1:])
            shape, n, op = SHAPES[int(args["shape"])], int(args["n"]), OPS[int(args["op"])]
            times = {}
            if opts.before:
                times["before"] = time_ours(opts.before, name, opts.min_time, opts.repetitions)
            times["ours"] = time_ours(opts.bench, name, opts.min_time, opts.repetitions)
            times["geos"] = time_geos(star(shape, n, 0, 0, 1), star(shape, n, 30, 20, 2), op, opts.min_time,
                                      opts.repetitions)
            cell = best.setdefault((shape, op, n), {})
            for k, (ms, v) in times.items():
                cell[k] = min(cell.get(k, (ms, v)), (ms, v))
            print("timed %s: %s" % (name, " ".join("%s %.1f ms" % (k, t[0]) for k, t in times.items())),
                  file=sys.stderr, flush=True)

    head = "| shape | op | n | " + ("ours before ms | " if opts.before else "") + \
        "ours ms | GEOS ms | GEOS / ours | result vertices ours / GEOS |"
    print(head)
    print("|" + "---|" * (head.count("|") - 1))
    for (shape, op, n), cell in best.items():
        cells = [shape, op, "%gk" % (n / 1000)]
        if opts.before:
            cells.append("%.1f" % cell["before"][0])
        (ms, v), (geos_ms, geos_v) = cell["ours"], cell["geos"]
        cells += ["%.1f" % ms, "%.1f" % geos_ms, "%.2f" % (geos_ms / ms), "%d / %d" % (v, geos_v)]
        print("| " + " | ".join(cells) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
