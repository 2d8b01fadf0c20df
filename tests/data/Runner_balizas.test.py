"""zarvo-wpt line, near, dump and extent on small inputs: one waypoint line read and
written back in each form, the proximity test of a file, a file with a bad line (what
was read, then the error, exit 1) and the extent of a file without waypoints."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-wpt")
DEG = "\u00ba"


def run(*args):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True)


def main():
    p = run("line", "wpt", f"W  A1 A 41.5{DEG}N 2.25{DEG}E 27-MAR-62 00:00:00 812.5 Big rock\nw Flag,2,2.5,0,255,1,3,,40.0,")
    out = p.stdout.splitlines()
    check(p.returncode == 0 and out[0] == "A1\t41.500000000\t2.250000000\t812.50\tFlag\tBig rock\t", f"line wpt: {out}")
    check(out[1:] == [f"W  A1____ A 41.5000000000{DEG}N 2.2500000000{DEG}E 27-MAR-62 00:00:00 812.500000 Big rock",
                      "w Flag,2,2.5,0,255,1,3,,40.0,"], f"line wpt written back: {out[1:]}")
    p = run("line", "ozi", "1,GCEBB,35.972033,-87.134700,,0,1,3,0,65535,Heaven,0,0,0,-777,6,0,17")
    check(p.returncode == 0 and p.stdout.startswith("GCEBB\t35.97203"), f"line ozi: {p.stdout!r}")
    check("\t-\tAirport\tHeaven\t" in p.stdout, f"line ozi: no altitude, OziExplorer symbol 0: {p.stdout!r}")
    p = run("line", "mark", "m,M1,desc,A,41.5N,2.25E,300,Flag,3")
    check(p.returncode == 0 and p.stdout.startswith("M1\t41.500000000\t2.250000000\t300.00\tFlag\tdesc"),
          f"line mark: {p.stdout!r}")
    p = run("line", "wpt", "W  short")
    check(p.returncode == 1 and p.stderr.strip() == "error: Error in WPT file", f"line wpt short: {p.stderr!r}")

    with tempfile.TemporaryDirectory() as tmp:
        wpt = os.path.join(tmp, "near.wpt")
        with open(wpt, "w", encoding="utf-8", newline="") as f:
            f.write("G  WGS 84\r\nU  1\r\n")
            f.write(f"W  Far A 41.5{DEG}N 2.01{DEG}E 27-MAR-62 00:00:00 0 far\r\nw Waypoint,0,0.0,0,0,1,39,,2000.0,\r\n")
            f.write("a /tmp/far.wav,0\r\n")
            f.write(f"W  Near A 41.5{DEG}N 2.001{DEG}E 27-MAR-62 00:00:00 0 near\r\na /tmp/near.wav,0\r\n")
            f.write(f"W  Mute A 41.5{DEG}N 2.0{DEG}E 27-MAR-62 00:00:00 0 no attachment\r\n")
        for lon, want in (("2.0005", "Near"), ("2.006", "Far"), ("2.05", "none")):
            p = run("near", wpt, lon, "41.5")
            check(p.stdout.strip() == want, f"near {lon}: {p.stdout.strip()!r}, expected {want}")

        bad = os.path.join(tmp, "bad.wpt")
        with open(bad, "w", newline="") as f:
            f.write(f"U  1\r\nW  Good A 1{DEG}N 2{DEG}E 27-MAR-62 00:00:00 5 d\r\nW  bad\r\n")
        p = run("dump", bad)
        check(p.returncode == 1 and p.stdout.splitlines()[0] == "# 1 waypoints", f"dump bad: {p.stdout!r}")
        check(p.stderr.strip() == "error: Error in WPT file (line 3): W  bad", f"dump bad: {p.stderr!r}")

        empty = os.path.join(tmp, "empty.gpx")
        with open(empty, "w") as f:
            f.write("<gpx></gpx>")
        p = run("extent", empty)
        check(p.returncode == 0 and p.stdout.strip() == "none", f"extent of no waypoints: {p.stdout!r}")
        p = run("dump", os.path.join(tmp, "missing.wpt"))
        check(p.returncode == 1 and "missing.wpt" in p.stderr, f"dump missing: {p.stderr!r}")
    finish()


main()
