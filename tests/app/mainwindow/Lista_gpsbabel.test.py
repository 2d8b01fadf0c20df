#!/usr/bin/python3
"""zarvo-ui list 3 on waypoint files of the shared test data: the waypoint names of the
list are gpsbabel's (unicsv) in the same order, and the list's HTML page passes
xmllint --html with one row per waypoint plus the header row."""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DATA = os.path.join(os.environ["ZARVO_TESTDATA"], "gpsbabel")
CASES = [("ozi.wpt", "ozi"), ("geocaching.loc", "geo")]

if not shutil.which("gpsbabel") or not shutil.which("xmllint"):
    sys.exit(77)

fails = 0
with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, ZARVOGPS_HOME=tmp)
    for name, fmt in CASES:
        source = os.path.join(DATA, name)
        page = os.path.join(tmp, name + ".html")
        out = subprocess.run([os.path.join(BIN, "zarvo-ui"), "list", "3", source, "--html", page],
                             capture_output=True, text=True, env=env, timeout=300)
        if out.returncode != 0:
            print(f"FAIL {name}: exit {out.returncode}\n{out.stderr}")
            fails += 1
            continue
        lines = out.stdout.splitlines()
        header = next(i for i, l in enumerate(lines) if l.startswith("Symbol\t") or "\tName\t" in l)
        column = lines[header].split("\t").index("Name")
        ours = [l.split("\t")[column] for l in lines[header + 1:]]
        peer = subprocess.run(["gpsbabel", "-i", fmt, "-f", source, "-o", "unicsv", "-F", "-"],
                              capture_output=True, text=True, check=True).stdout
        theirs = [row["Name"] for row in csv.DictReader(io.StringIO(peer))]
        if ours != theirs:
            print(f"FAIL {name}: names\n ours   {ours}\n theirs {theirs}")
            fails += 1
        if subprocess.run(["xmllint", "--html", "--noout", page]).returncode != 0:
            print(f"FAIL {name}: the page does not pass xmllint")
            fails += 1
        with open(page, encoding="utf-8") as f:
            rows = f.read().count("<tr>")
        if rows != len(theirs) + 1:
            print(f"FAIL {name}: {rows} rows in the page for {len(theirs)} waypoints")
            fails += 1
sys.exit(1 if fails else 0)
