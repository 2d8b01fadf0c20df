#!/usr/bin/python3
"""bench_track's file openings against gpsbabel in one run: opening an IGC flight of
66,000 fixes and a GPX track of about 50 MB, and gpsbabel converting each of the same
files to GPX (-t -i igc|gpx -o gpx). Prints the medians, the ratios and the peak
memory of each side (our peak from a run of one benchmark alone).

  /usr/bin/python3 bench/bench_track.py BIN [--runs N]

BIN is the bin folder of a release build. The files are made in a temporary folder."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(cmd, env=None):
    start = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{cmd[0]} failed")
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0, out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bench = os.path.join(args.bin, "bench_track")
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, ZARVO_BENCH_TRACK=tmp, ZARVOGPS_HOME=tmp)
        _, _, out = timed([bench, "--benchmark_filter=BM_Abre_(IGC|GPX)$", "--benchmark_format=json",
                           f"--benchmark_repetitions={args.runs}"], env)
        rows = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "aggregate" and
                b.get("aggregate_name") == "median"]
        ours = {b["run_name"]: b["real_time"] / 1000.0 for b in rows}
        for name, path, fmt in (("BM_Abre_IGC", "flight.igc", "igc"), ("BM_Abre_GPX", "track.gpx", "gpx")):
            file = os.path.join(tmp, path)
            _, peak, _ = timed([bench, f"--benchmark_filter={name}$", "--benchmark_min_time=0.01"], env)
            theirs, peaks = [], []
            for _ in range(args.runs + 1):
                wall, rss, _ = timed(["gpsbabel", "-t", "-i", fmt, "-f", file, "-o", "gpx", "-F",
                                      os.path.join(tmp, "out.gpx")])
                theirs.append(wall)
                peaks.append(rss)
            t = statistics.median(theirs[1:])
            size = os.path.getsize(file) / 1e6
            print(f"{path} ({size:.1f} MB): ours {ours[name]:.4f} s, peak {peak:.0f} MiB (whole bench program); "
                  f"gpsbabel to GPX {t:.3f} s, peak {max(peaks):.0f} MiB; gpsbabel/ours {t / ours[name]:.1f}x")


main()
