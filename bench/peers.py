#!/usr/bin/python3
"""Times a runner against the peer program that does the same work, in one run: the
two commands take turns, each run's wall, user and system seconds are measured from
outside the process, and the medians and the median of the pair-by-pair ratios are
printed. The outputs are compared first.

  /usr/bin/python3 bench/peers.py BIN md5 [--runs N]   zarvo-base md5 of 1 GiB against md5sum
  /usr/bin/python3 bench/peers.py BIN proj [--runs N]  zarvo-coords proj UTM31N of 1 M points
                                                       against PROJ's cct (package proj-bin)
  /usr/bin/python3 bench/peers.py BIN api [--runs N]   1000 GetString "0" round trips of
                                                       bench_zarvo_api against a Python socket
                                                       client, both to one zarvo-config api-serve
  /usr/bin/python3 bench/peers.py BIN wpt [--runs N]   zarvo-wpt convert of 200,000 waypoints
                                                       (GPX to the own WPT file, and that file
                                                       to GPX) against gpsbabel (GPX to
                                                       OziExplorer, OziExplorer to GPX)
  /usr/bin/python3 bench/peers.py BIN rte [--runs N]   zarvo-wpt route-convert of a route of
                                                       100,000 waypoints (GPX to the own RTE
                                                       file, and that file to GPX) against
                                                       gpsbabel -r (GPX to an OziExplorer
                                                       route, that route to GPX)
  /usr/bin/python3 bench/peers.py BIN trk [--runs N]   zarvo-track convert of a track of
                                                       500,000 points (the own TRK file read
                                                       and written again) against gpsbabel
                                                       reading and writing the same points as
                                                       unicsv
  /usr/bin/python3 bench/peers.py pair 'SHELL A' 'SHELL B' [--runs N]
                                                       two shell command lines, timed as
                                                       above (the scripts *_vs_*.sh)

BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release). The input
files are made in a temporary folder and removed afterwards."""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def best(fn, runs=3):
    """The fastest of `runs` calls of fn, in milliseconds."""
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        fn()
        times.append(time.perf_counter() - t)
    return min(times) * 1000


def run(cmd, stdin_path, stdout_path):
    """One run: wall, user and system seconds of the finished process, and its peak
    resident KiB."""
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        start = time.perf_counter()
        p = subprocess.Popen(cmd, stdin=fin, stdout=fout)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{cmd[0]} failed")
    return wall, usage.ru_utime, usage.ru_stime, usage.ru_maxrss


def compare(a, b, runs, stdin_path, tmp):
    names = ("A", "B")
    times = {n: [] for n in names}
    for _ in range(runs + 1):  # the first round warms the caches and is not counted
        for n, cmd in zip(names, (a, b)):
            times[n].append(run(cmd, stdin_path, os.path.join(tmp, "out" + n)))
    for n, cmd in zip(names, (a, b)):
        wall, user, sys_, peak = (statistics.median(t[i] for t in times[n][1:]) for i in range(4))
        print(f"{n}: {' '.join(cmd)}")
        print(f"   median wall {wall:.3f} s, user {user:.3f} s, system {sys_:.3f} s, peak {peak / 1024:.1f} MiB"
              f" over {runs} runs")
    # CPU is user + system time: a peer that reads its file by system calls spends
    # in the kernel what another spends copying in user space.
    figures = (("wall", lambda t: t[0]), ("user", lambda t: t[1]), ("cpu", lambda t: t[1] + t[2]))
    for figure, value in figures:
        ratios = [value(ta) / value(tb) for ta, tb in zip(times["A"][1:], times["B"][1:]) if value(tb) > 0]
        if ratios:
            print(f"A/B {figure}: median {statistics.median(ratios):.3f} (min {min(ratios):.3f}, "
                  f"max {max(ratios):.3f})")
    return {n: t[1:] for n, t in times.items()}


def md5(args, tmp):
    data = os.path.join(tmp, "data.bin")
    with open(data, "wb") as f:
        rng = random.Random(1)
        block = rng.randbytes(1 << 20)
        for i in range(args.mib):
            f.write(block[i % 97:] + block[: i % 97])
    ours = subprocess.run([os.path.join(args.bin, "zarvo-base"), "md5", data], capture_output=True, text=True)
    theirs = subprocess.run(["md5sum", data], capture_output=True, text=True)
    if ours.stdout.strip().lower() != theirs.stdout.split()[0]:
        sys.exit("the digests differ")
    compare([os.path.join(args.bin, "zarvo-base"), "md5", data], ["md5sum", data], args.runs, os.devnull, tmp)


def proj(args, tmp):
    points = os.path.join(tmp, "points.txt")
    rng = random.Random(1)
    with open(points, "w") as f:
        for _ in range(args.points):
            f.write(f"{rng.uniform(0, 6):.7f} {rng.uniform(0, 80):.7f}\n")
    ours = [os.path.join(args.bin, "zarvo-coords"), "proj", "UTM31N"]
    theirs = ["cct", "-z", "0", "-t", "0", "+proj=utm", "+zone=31", "+ellps=WGS84"]
    compare(ours, theirs, args.runs, points, tmp)
    with open(os.path.join(tmp, "outA")) as fa, open(os.path.join(tmp, "outB")) as fb:
        for la, lb in zip(fa, fb):
            xa, ya = map(float, la.split()[:2])
            xb, yb = map(float, lb.split()[:2])
            if abs(xa - xb) > 0.001 or abs(ya - yb) > 0.001:
                sys.exit(f"the outputs differ: {la.strip()} / {lb.strip()}")


def api(args, tmp):
    import json
    import signal
    import socket
    run = os.path.join(tmp, "run")
    os.makedirs(run, mode=0o700)
    env = dict(os.environ, ZARVOGPS_HOME=tmp, XDG_RUNTIME_DIR=run)
    server = subprocess.Popen([os.path.join(args.bin, "zarvo-config"), "api-serve", "--no-window"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    server.stderr.readline()  # "serving ..."
    path = os.path.join(run, "zarvogps", "api2")
    try:
        bench = subprocess.run([os.path.join(args.bin, "bench_zarvo_api"), "--benchmark_format=json",
                                f"--benchmark_repetitions={args.runs}"], env=env, capture_output=True, text=True,
                               check=True)
        rows = [b for b in json.loads(bench.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
        if any(b.get("server") != 1 for b in rows):
            sys.exit("bench_zarvo_api did not use the running server")
        ours = [b["real_time"] * b["iterations"] / 1e6 for b in rows]  # seconds per 1000 (µs per trip × 1000)
        theirs = []
        for _ in range(args.runs):
            start = time.perf_counter()
            for _ in range(1000):
                with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as s:
                    s.connect(path)
                    s.send(b"F|0\n")
                    if s.recv(1000) != b"G|hello world!":
                        sys.exit("the Python client got another answer")
            theirs.append(time.perf_counter() - start)
    finally:
        server.send_signal(signal.SIGTERM)
        server.wait()
    print(f"A: bench_zarvo_api, 1000 x ZarvoGPSPort_GetString(\"0\"): median {statistics.median(ours):.3f} s "
          f"(min {min(ours):.3f}, max {max(ours):.3f}) over {args.runs} runs")
    print(f"B: Python SOCK_SEQPACKET client, 1000 x F|0: median {statistics.median(theirs):.3f} s "
          f"(min {min(theirs):.3f}, max {max(theirs):.3f}) over {args.runs} runs")
    print(f"A/B: {statistics.median(ours) / statistics.median(theirs):.3f}")


def wpt(args, tmp):
    gpx = os.path.join(tmp, "big.gpx")
    rng = random.Random(1)
    with open(gpx, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">\n')
        for i in range(args.waypoints):
            f.write(f'<wpt lat="{rng.uniform(-80, 80):.7f}" lon="{rng.uniform(-180, 180):.7f}">'
                    f"<ele>{rng.uniform(0, 4000):.2f}</ele><name>WPT{i:06d}</name><cmt>waypoint {i}</cmt></wpt>\n")
        f.write("</gpx>\n")
    ours, theirs = os.path.join(tmp, "ours.wpt"), os.path.join(tmp, "ozi.wpt")
    zarvo = os.path.join(args.bin, "zarvo-wpt")
    print(f"GPX of {args.waypoints} waypoints read and written as a waypoint file:")
    compare([zarvo, "convert", gpx, ours], ["gpsbabel", "-i", "gpx", "-f", gpx, "-o", "ozi", "-F", theirs], args.runs,
            os.devnull, tmp)
    print("that waypoint file read and written as GPX:")
    compare([zarvo, "convert", ours, os.path.join(tmp, "ours.gpx")],
            ["gpsbabel", "-i", "ozi", "-f", theirs, "-o", "gpx", "-F", os.path.join(tmp, "theirs.gpx")], args.runs,
            os.devnull, tmp)


def rte(args, tmp):
    gpx = os.path.join(tmp, "route.gpx")
    rng = random.Random(1)
    lat, lon = 41.45, 1.9
    with open(gpx, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">\n<rte>\n')
        for i in range(args.route_points):
            lat += rng.uniform(-0.0002, 0.0002)
            lon += rng.uniform(-0.0002, 0.0002)
            f.write(f'<rtept lat="{lat:.7f}" lon="{lon:.7f}"><name>R{i:06d}</name></rtept>\n')
        f.write("</rte>\n</gpx>\n")
    ours, theirs = os.path.join(tmp, "ours.rte"), os.path.join(tmp, "ozi.rte")
    zarvo = os.path.join(args.bin, "zarvo-wpt")
    print(f"GPX route of {args.route_points} waypoints read and written as a route file:")
    compare([zarvo, "route-convert", gpx, ours], ["gpsbabel", "-r", "-i", "gpx", "-f", gpx, "-o", "ozi", "-F", theirs],
            args.runs, os.devnull, tmp)
    print("that route file read and written as GPX:")
    compare([zarvo, "route-convert", ours, os.path.join(tmp, "ours.gpx")],
            ["gpsbabel", "-r", "-i", "ozi", "-f", theirs, "-o", "gpx", "-F", os.path.join(tmp, "theirs.gpx")],
            args.runs, os.devnull, tmp)


def trk(args, tmp):
    ours, csv = os.path.join(tmp, "track.trk"), os.path.join(tmp, "track.csv")
    rng = random.Random(2)
    lat, lon = 41.45, 1.9
    with open(ours, "w", encoding="latin-1", newline="") as t, open(csv, "w") as c:
        t.write("G  WGS 84\r\nU  1\r\n")
        c.write("No,Latitude,Longitude,Altitude,Date,Time\n")
        for i in range(args.track_points):
            lat += rng.uniform(-0.0001, 0.0001)
            lon += rng.uniform(-0.0001, 0.0001)
            h, m, s = i // 3600 % 24, i // 60 % 60, i % 60
            alt = 800 + (i % 500)
            t.write(f"T  A {lat:.10f}\u00baN {lon:.10f}\u00baE 03-JUL-24 {h:02d}:{m:02d}:{s:02d} s {alt:.1f}\r\n")
            c.write(f"{i + 1},{lat:.6f},{lon:.6f},{alt:.1f},2024/07/03,{h:02d}:{m:02d}:{s:02d}\n")
    zarvo = os.path.join(args.bin, "zarvo-track")
    print(f"track of {args.track_points} points read and written again:")
    compare([zarvo, "convert", ours, os.path.join(tmp, "out.trk")],
            ["gpsbabel", "-t", "-i", "unicsv,utc=0", "-f", csv, "-o", "unicsv,utc=0", "-F", os.path.join(tmp, "out.csv")],
            args.runs, os.devnull, tmp)


def main():
    if sys.argv[1:2] == ["pair"]:
        pair = argparse.ArgumentParser(description="times two shell command lines in turn")
        pair.add_argument("what")
        pair.add_argument("a")
        pair.add_argument("b")
        pair.add_argument("--runs", type=int, default=5)
        args = pair.parse_args()
        with tempfile.TemporaryDirectory() as tmp:
            compare(["sh", "-c", args.a], ["sh", "-c", args.b], args.runs, os.devnull, tmp)
        return
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin")
    parser.add_argument("what", choices=("md5", "proj", "api", "wpt", "rte", "trk"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--mib", type=int, default=1024, help="size of the md5 input")
    parser.add_argument("--points", type=int, default=1000000, help="points of the proj input")
    parser.add_argument("--waypoints", type=int, default=200000, help="waypoints of the wpt input")
    parser.add_argument("--route-points", type=int, default=100000, help="waypoints of the rte input")
    parser.add_argument("--track-points", type=int, default=500000, help="points of the trk input")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        {"md5": md5, "proj": proj, "api": api, "wpt": wpt, "rte": rte, "trk": trk}[args.what](args, tmp)


if __name__ == "__main__":
    main()
