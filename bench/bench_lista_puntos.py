#!/usr/bin/python3
"""bench_lista_puntos against gpsbabel in one run: the point table of a
500,000-point flight until its first paint and a jump to its last row, beside
gpsbabel writing the text of every point of a GPX track of the same size
(-t -i gpx -o unicsv), the work a table that fills every row up front does.

  /usr/bin/python3 bench/bench_lista_puntos.py BIN [--runs N]

BIN is the bin folder of a release build."""

import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

POINTS = 500000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([os.path.join(args.bin, "bench_lista_puntos"), "--benchmark_format=json",
                              f"--benchmark_repetitions={args.runs}"],
                             capture_output=True, text=True, check=True, env=dict(os.environ, ZARVOGPS_HOME=tmp)).stdout
        runs = {}
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") == "iteration":
                runs.setdefault(b["run_name"], []).append(b["real_time"])
        ours = {name: statistics.median(times) for name, times in runs.items()}
        gpx = os.path.join(tmp, "t.gpx")
        with open(gpx, "w") as f:
            f.write('<?xml version="1.0"?><gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>')
            for i in range(POINTS):
                f.write(f'<trkpt lat="{41.45 + i * 1e-7:.7f}" lon="{1.9 + i * 2e-7:.7f}"><ele>800</ele>'
                        f"<time>2024-07-03T{8 + i // 3600 % 16:02d}:{i // 60 % 60:02d}:{i % 60:02d}Z</time></trkpt>")
            f.write("</trkseg></trk></gpx>\n")
        peer = []
        for _ in range(args.runs):
            start = time.perf_counter()
            subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", os.devnull], check=True)
            peer.append((time.perf_counter() - start) * 1000)
    for name, ms in sorted(ours.items()):
        print(f"{name}: {ms:.1f} ms")
    print(f"gpsbabel -t -i gpx -o unicsv ({POINTS} points): {statistics.median(peer):.1f} ms")


if __name__ == "__main__":
    main()
