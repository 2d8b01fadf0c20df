#!/usr/bin/python3
"""Writing GPX, whole processes against gpsbabel doing the same conversion, in one run:
the two commands take turns, each run's CPU seconds (user + system) and peak resident
memory are taken from /usr/bin/time, and the ratios ours/gpsbabel are printed as the
minimum, median and maximum of the pair-by-pair ratios.

  zarvo-track convert FLIGHT.igc OUT.gpx   against  gpsbabel -t -i igc -o gpx
  zarvo-track convert TRACK.gpx OUT.gpx    against  gpsbabel -t -i gpx -o gpx
      (tracks of 200,000 and 1,000,000 points, one a second)
  zarvo-wpt convert WAYPOINTS.gpx OUT.gpx  against  gpsbabel -i gpx -o gpx
      (10,000 and 100,000 waypoints)
  zarvo-track info TRACK.gpx               against  gpsbabel -t -i gpx -f TRACK.gpx (read
      alone, no output) and against gpsbabel -t -i gpx -o unicsv -F /dev/null
      (a track of 500,000 points, about 50 MB: opening a large file)

  /usr/bin/python3 bench/gpx_vs_gpsbabel.py BIN [--runs N] [--only igc|gpx|wpt|info]

BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release). The input
files are made in a temporary folder and removed afterwards."""

import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile

TRACK_POINTS = (200000, 1000000)
WAYPOINTS = (10000, 100000)
OPEN_POINTS = 500000


def flight(n):
    """A winding flight of n points, one a second, around 2°E 41.5°N: (lat, lon, alt, seconds)."""
    rng = random.Random(3)
    lon, lat, heading = 1.9, 41.45, 0.3
    for i in range(n):
        heading += rng.uniform(-0.5, 0.5) * 0.4
        lon += 0.000025 * math.cos(heading)
        lat += 0.0000125 * math.sin(heading)
        if lon > 2.11 or lon < 1.89:
            heading = math.pi - heading
        if lat > 41.54 or lat < 41.46:
            heading = -heading
        yield lat, lon, 800 + 300 * math.sin(i * 0.001), 8 * 3600 + i


def write_igc(path, n):
    with open(path, "w", newline="") as f:
        f.write("AXXX001\r\nHFDTE030724\r\nHFPLTPILOT:bench\r\n")
        for lat, lon, alt, s in flight(n):
            la, lo = abs(lat), abs(lon)
            f.write(f"B{s // 3600 % 24:02d}{s // 60 % 60:02d}{s % 60:02d}"
                    f"{int(la):02d}{round((la - int(la)) * 60000):05d}N"
                    f"{int(lo):03d}{round((lo - int(lo)) * 60000):05d}E"
                    f"A{round(alt):05d}{round(alt):05d}\r\n")


def write_track_gpx(path, n):
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="bench" '
                'xmlns="http://www.topografix.com/GPX/1/1">\n<trk><name>bench</name><trkseg>\n')
        for lat, lon, alt, s in flight(n):
            d, h, m = 3 + s // 86400, s // 3600 % 24, s // 60 % 60
            f.write(f'<trkpt lat="{lat:.7f}" lon="{lon:.7f}"><ele>{alt:.1f}</ele>'
                    f"<time>2024-07-{d:02d}T{h:02d}:{m:02d}:{s % 60:02d}Z</time></trkpt>\n")
        f.write("</trkseg></trk>\n</gpx>\n")


def write_waypoints_gpx(path, n):
    rng = random.Random(1)
    symbols = ("Flag", "Summit", "Campground", "Parking Area", "Waypoint")
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">\n')
        for i in range(n):
            f.write(f'<wpt lat="{rng.uniform(-80, 80):.7f}" lon="{rng.uniform(-180, 180):.7f}">'
                    f"<ele>{rng.uniform(0, 4000):.2f}</ele><name>WPT{i:06d}</name>"
                    f"<cmt>waypoint {i} &amp; more</cmt><sym>{symbols[i % len(symbols)]}</sym></wpt>\n")
        f.write("</gpx>\n")


def run(cmd, tmp, env):
    """One run: CPU seconds (user + system) and peak resident KiB of the finished process."""
    stats = os.path.join(tmp, "time.txt")
    p = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", stats] + cmd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, env=env)
    if p.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed: {p.stderr.decode(errors='replace')}")
    with open(stats) as f:
        user, system, rss = f.read().split()[-3:]
    return float(user) + float(system), int(rss)


def compare(title, ours, theirs, runs, tmp, env):
    cpu = {"A": [], "B": []}
    rss = {"A": [], "B": []}
    for r in range(runs + 1):  # the first round warms the caches and is not counted
        for n, cmd in (("A", ours), ("B", theirs)):
            c, m = run(cmd, tmp, env)
            if r:
                cpu[n].append(c)
                rss[n].append(m)
    print(title)
    for n, cmd in (("A", ours), ("B", theirs)):
        print(f"   {n}: {' '.join(os.path.basename(c) for c in cmd)}: median CPU {statistics.median(cpu[n]):.3f} s, "
              f"peak RSS {statistics.median(rss[n]) / 1024:.1f} MiB")
    for what, v in (("CPU", cpu), ("peak RSS", rss)):
        ratios = [a / b for a, b in zip(v["A"], v["B"])]
        print(f"   A/B {what}: min {min(ratios):.2f}, median {statistics.median(ratios):.2f}, "
              f"max {max(ratios):.2f} over {runs} runs")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", choices=("igc", "gpx", "wpt", "info"))
    args = parser.parse_args()
    track = os.path.join(args.bin, "zarvo-track")
    wpt = os.path.join(args.bin, "zarvo-wpt")
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, ZARVOGPS_HOME=tmp)
        out_a, out_b = os.path.join(tmp, "ours.gpx"), os.path.join(tmp, "theirs.gpx")
        for n in TRACK_POINTS:
            for kind, write, fmt in (("igc", write_igc, "igc"), ("gpx", write_track_gpx, "gpx")):
                if args.only not in (None, kind):
                    continue
                src = os.path.join(tmp, f"track.{kind}")
                write(src, n)
                compare(f"{kind.upper()} track of {n} points written as GPX:", [track, "convert", src, out_a],
                        ["gpsbabel", "-t", "-i", fmt, "-f", src, "-o", "gpx", "-F", out_b], args.runs, tmp, env)
        if args.only in (None, "wpt"):
            for n in WAYPOINTS:
                src = os.path.join(tmp, "waypoints.gpx")
                write_waypoints_gpx(src, n)
                compare(f"GPX of {n} waypoints read and written as GPX:", [wpt, "convert", src, out_a],
                        ["gpsbabel", "-i", "gpx", "-f", src, "-o", "gpx", "-F", out_b], args.runs, tmp, env)
        if args.only in (None, "info"):
            src = os.path.join(tmp, "large.gpx")
            write_track_gpx(src, OPEN_POINTS)
            size = os.path.getsize(src) / 1e6
            compare(f"GPX track of {OPEN_POINTS} points ({size:.1f} MB) opened, against gpsbabel reading it:",
                    [track, "info", src], ["gpsbabel", "-t", "-i", "gpx", "-f", src], args.runs, tmp, env)
            compare(f"GPX track of {OPEN_POINTS} points ({size:.1f} MB) opened, against gpsbabel writing unicsv:",
                    [track, "info", src], ["gpsbabel", "-t", "-i", "gpx", "-f", src, "-o", "unicsv", "-F", os.devnull],
                    args.runs, tmp, env)


if __name__ == "__main__":
    main()
