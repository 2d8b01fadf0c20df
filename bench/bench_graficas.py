#!/usr/bin/python3
"""bench_graficas beside matplotlib in one run: zarvo-graph drawing the chart of a
66,000-fix IGC flight with altitude, speed and vertical speed by time at 900 x 400
into a PNG, and matplotlib (Agg) plotting the same three series (read from
gpsbabel's unicsv of the same file, outside the timing) in three bands of the same
size into a PNG; and zarvo-graph old drawing its self-painted graph of altitude and
vertical speed at 900 x 300 beside matplotlib plotting those two series in two
bands of that size; each as a whole process. Prints the medians of each side, their
ratio, and the in-process figures of bench_graficas.

  /usr/bin/python3 bench/bench_graficas.py BIN [--runs N]

BIN is the bin folder of a release build. The flight is made in a temporary folder."""

import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

FIXES = 66000

PLOT = r'''
import sys, csv, math
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
t, alt, spd, var = [], [], [], []
with open(sys.argv[1]) as f:
    for r in csv.reader(f):
        t.append(float(r[0])); alt.append(float(r[1])); spd.append(float(r[2])); var.append(float(r[3]))
fig = plt.figure(figsize=(9, 4), dpi=100)
for k, ys in enumerate((alt, spd, var)):
    ax = fig.add_axes([0.06, 0.1 + 0.28 * (2 - k), 0.92, 0.27])
    ax.plot(t, ys, color="red", linewidth=1)
fig.savefig(sys.argv[2], dpi=100)
'''

PLOT_OLD = r'''
import sys, csv
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
t, alt, var = [], [], []
with open(sys.argv[1]) as f:
    for r in csv.reader(f):
        t.append(float(r[0])); alt.append(float(r[1])); var.append(float(r[3]))
fig = plt.figure(figsize=(9, 3), dpi=100)
for k, ys in enumerate((alt, var)):
    ax = fig.add_axes([0.06, 0.1 + 0.45 * (1 - k), 0.92, 0.4])
    ax.plot(t, ys, color="black", linewidth=1)
fig.savefig(sys.argv[2], dpi=100)
'''


def write_igc(path):
    """A winding flight of FIXES fixes, one a second, climbing and sinking."""
    lat, lon, heading = 45.3, 5.9, 0.3
    with open(path, "w") as f:
        f.write("AXXX001\r\nHFDTE150619\r\n")
        for i in range(FIXES):
            heading += 0.05 * math.sin(i * 0.01)
            lat += 0.00008 * math.sin(heading)
            lon += 0.00011 * math.cos(heading)
            alt = int(1000 + 500 * math.sin(i * 0.001))
            s = 36000 + i
            la, lo = abs(lat), abs(lon)
            f.write("B%02d%02d%02d%02d%05d%s%03d%05d%sA%05d%05d\r\n" % (
                s // 3600 % 24, s // 60 % 60, s % 60, int(la), round((la - int(la)) * 60000), "N",
                int(lo), round((lo - int(lo)) * 60000), "E", alt, alt))


def series(igc, out):
    """time, altitude, speed and vertical speed of each fix (gpsbabel's positions)."""
    csv_path = out + ".unicsv"
    subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", igc, "-o", "unicsv,utc=0", "-F", csv_path], check=True)
    import csv
    rows = []
    with open(csv_path) as f:
        for r in csv.DictReader(f):
            hh, mm, ss = (float(v) for v in r["Time"].split(":"))
            t = hh * 3600 + mm * 60 + ss
            if rows and t < rows[-1][0]:
                break
            rows.append((t, float(r["Latitude"]), float(r["Longitude"]), float(r["Altitude"])))
    with open(out, "w") as f:
        for i, (t, la, lo, a) in enumerate(rows):
            if i:
                p = rows[i - 1]
                d = 6371000 * math.hypot(math.radians(la - p[1]), math.radians(lo - p[2]) * math.cos(math.radians(la)))
                v, w = d / max(1, t - p[0]) * 3.6, (a - p[3]) / max(1, t - p[0])
            else:
                v = w = 0
            f.write(f"{t},{a},{v},{w}\n")


def timed(cmd, env=None):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, capture_output=True, env=env)
    return time.perf_counter() - start


def pair(args, env, name, ours_args, theirs_name, script, data, tmp):
    """Medians of zarvo-graph and of the matplotlib script, each as a whole process."""
    ours = [timed([os.path.join(args.bin, "zarvo-graph")] + ours_args + [os.path.join(tmp, name + ".png")], env)
            for _ in range(args.runs)]
    theirs = [timed(["/usr/bin/python3", script, data, os.path.join(tmp, name + "_theirs.png")])
              for _ in range(args.runs)]
    a, b = statistics.median(ours), statistics.median(theirs)
    print(f"zarvo-graph {name} (whole process): {a * 1000:.0f} ms")
    print(f"{theirs_name} (whole process): {b * 1000:.0f} ms")
    print(f"ratio ours / matplotlib: {a / b:.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        igc = os.path.join(tmp, "flight.igc")
        write_igc(igc)
        data = os.path.join(tmp, "series.csv")
        series(igc, data)
        script = os.path.join(tmp, "plot.py")
        with open(script, "w") as f:
            f.write(PLOT)
        env = dict(os.environ, ZARVOGPS_HOME=tmp)
        pair(args, env, "chart", ["chart", "--x", "time", "--fields", "6,3,10", "--size", "900x400", igc],
             "matplotlib plot", script, data, tmp)
        script_old = os.path.join(tmp, "plot_old.py")
        with open(script_old, "w") as f:
            f.write(PLOT_OLD)
        pair(args, env, "old", ["old", "--x", "time", "--fields", "6,10", "--size", "900x300", igc],
             "matplotlib two bands", script_old, data, tmp)
        out = subprocess.run([os.path.join(args.bin, "bench_graficas"), "--benchmark_format=json"],
                             check=True, capture_output=True, text=True, env=env).stdout
        for bm in json.loads(out)["benchmarks"]:
            print(f"{bm['name']} (in process): {bm['real_time']:.1f} {bm['time_unit']}")


if __name__ == "__main__":
    sys.exit(main())
