#!/usr/bin/env python3
"""Contest scores beside the peer scorer igc-xc-score 1.8.0 (scripts/setup installs it)
on the shared flights: the best of our French-cup kinds (flat and FAI triangle, free
distance) on the WGS 84 metric equals the peer's FFVL score to 0.01 point, and the
published scores of the test data are the same figure."""

import json
import os
import subprocess
import sys
import tempfile

RUNNER = os.path.join(sys.argv[1], "zarvo-score")
PEER = "/usr/local/lib/zarvo-peers/node_modules/.bin/igc-xc-score"
FLIGHTS = os.path.join(os.environ["ZARVO_TESTDATA"], "flights")
PUBLISHED = {"marcourt.igc": 1.56, "tri.igc": 17.52}
if not os.access(PEER, os.X_OK):
    print("igc-xc-score is not installed (scripts/setup)")
    sys.exit(77)
failures = []


def ours(flight):
    best = 0.0
    for kind in (0, 1, 2):
        out = subprocess.run([RUNNER, "route", flight, "--kind", str(kind), "--rule", "2", "--metric", "wgs84"],
                             capture_output=True, text=True, check=True).stdout.split("\n")
        best = max(best, *[float(l.split()[1]) for l in out if l.startswith("points ")])
    return best / 1000


def peer(flight):
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "s.json")
        subprocess.run([PEER, flight, "scoring=FFVL", "hp=true", "trim=false", "quiet=true", f"out={out}"],
                       check=True, capture_output=True)
        return json.load(open(out))["properties"]["score"]


for name in sorted(f for f in os.listdir(FLIGHTS) if f.endswith(".igc")):
    flight = os.path.join(FLIGHTS, name)
    a, b = ours(flight), peer(flight)
    if abs(a - b) > 0.01 + 1e-9:
        failures.append(f"{name}: ours {a:.3f}, peer {b}")
    if name in PUBLISHED and abs(a - PUBLISHED[name]) > 0.01 + 1e-9:
        failures.append(f"{name}: ours {a:.3f}, published {PUBLISHED[name]}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
