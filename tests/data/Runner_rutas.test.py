"""zarvo-wpt follow, and the route subcommands' answers to bad arguments.

A route of three marks 5.5 km apart northwards (default arrival radius 400 m):
a position 500 m before the first mark does not start the following (progress -1,
distance -1, answer 0), one 300 m before it starts it (progress 0.001, answer 1);
100 m before the second mark, inside its radius but not across its passing line, it
is not passed; 19 m before it, it is. Missing or bad arguments fail with a usage or
an error text."""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-wpt")
METRES_DEGREE = 6371000 * math.pi / 180


def run(*args, stdin=""):
    return subprocess.run([RUNNER, *args], input=stdin, capture_output=True, text=True)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        route = os.path.join(tmp, "north.rte")
        marks = [41.0, 41.05, 41.1]
        with open(route, "w", newline="") as f:
            f.write("G  WGS 84\r\nU  1\r\n")
            for i, lat in enumerate(marks):
                f.write(f"W  M{i} A {lat}N 2.0E 27-MAR-62 00:00:00 -9999 \r\n")
        positions = [marks[0] - 500 / METRES_DEGREE, marks[0] - 300 / METRES_DEGREE,
                     marks[1] - 100 / METRES_DEGREE, marks[1] - 19 / METRES_DEGREE]
        out = run("follow", route, stdin="".join(f"2.0 {lat:.9f}\n" for lat in positions))
        check(out.returncode == 0, f"follow: {out.stderr.strip()}")
        rows = [line.split("\t") for line in out.stdout.splitlines()]
        check(len(rows) == 4, f"follow: {out.stdout!r}")
        if len(rows) == 4:
            check(rows[0] == ["-1.0000", "-1.000", "0"], f"500 m before the start: {rows[0]}")
            check(rows[1] == ["0.0010", "0.001", "1"], f"300 m before the start: {rows[1]}")
            check(rows[2][0].startswith("0.") and rows[2][2] == "0", f"100 m before the second mark: {rows[2]}")
            leg = (marks[1] - marks[0]) * METRES_DEGREE
            check(abs(float(rows[2][1]) - (leg - 100)) < 3, f"100 m before: distance {rows[2][1]}")
            check(rows[3][0].startswith("1.") and rows[3][2] == "1", f"19 m before the second mark: {rows[3]}")
            check(abs(float(rows[3][1]) - leg) < 3, f"19 m before: distance {rows[3][1]}")

        for args, stdin, text in ((["follow"], "", "usage"), (["follow", route], "2.0 x\n", "bad line"),
                                  (["route"], "", "usage"), (["route", os.path.join(tmp, "none.rte")], "", "error"),
                                  (["route-convert", route], "", "usage"),
                                  (["route-draw", route, "--proj", "UTM31N"], "", "usage")):
            out = run(*args, stdin=stdin)
            check(out.returncode == 1 and text in out.stderr, f"{args}: {out.returncode} {out.stderr.strip()}")
    finish()


main()
