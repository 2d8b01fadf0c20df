#!/usr/bin/python3
"""Opening a raw NMEA log of about 100 MB as a track (bench_registros) against gpsbabel
reading the same log to GPX, in one run: bench_registros writes the log into a
temporary folder and times its own opening; gpsbabel is then timed on that file
(wall, user and system seconds from outside the process, the median of the runs).

  /usr/bin/python3 bench/bench_registros.py BIN [--runs N]

BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release)."""

import argparse
import os
import statistics
import subprocess
import tempfile
import time


def timed(cmd):
    start = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{cmd[0]} failed")
    return wall, usage.ru_utime, usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zarvo_bench_registros_") as tmp:
        log = os.path.join(tmp, "log.nmea")
        env = dict(os.environ, ZARVO_NMEA_LOG=log, ZARVOGPS_HOME=tmp)
        subprocess.run([os.path.join(args.bin, "bench_registros")], env=env, check=True)
        print(f"log: {os.path.getsize(log) / 2**20:.1f} MiB")
        cmd = ["gpsbabel", "-t", "-i", "nmea", "-f", log, "-o", "gpx", "-F", os.path.join(tmp, "out.gpx")]
        runs = [timed(cmd) for _ in range(args.runs)]
        wall, user, sys_ = (statistics.median(r[i] for r in runs) for i in range(3))
        print(f"{' '.join(cmd)}")
        print(f"   median wall {wall:.3f} s, user {user:.3f} s, system {sys_:.3f} s over {args.runs} runs")


if __name__ == "__main__":
    main()
