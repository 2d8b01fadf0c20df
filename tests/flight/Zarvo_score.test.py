#!/usr/bin/env python3
"""zarvo-score as a user runs it: a route and its lines, the automatic choice, a claim
file read back to the same waypoints, and a track turned into a GPX route."""

import os
import subprocess
import sys
import tempfile

RUNNER = os.path.join(sys.argv[1], "zarvo-score")
FLIGHT = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "marcourt.igc")
failures = []


def run(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    if r.returncode != 0:
        failures.append(f"{args}: exit {r.returncode}: {r.stderr}")
    return r.stdout.splitlines()


def lines(out, key):
    return [l.split()[1:] for l in out if l.split()[:1] == [key]]


route = run("route", FLIGHT, "--kind", "0", "--rule", "0")
tps = lines(route, "tp")
if [t[0] for t in tps] != ["Start", "TP1", "TP2", "TP3", "Finish"]:
    failures.append(f"triangle waypoints: {tps}")
legs = [float(l[0]) for l in lines(route, "leg")]
course = float(lines(route, "course")[0][0])
closing = float(lines(route, "closing")[0][0])
scored = float(lines(route, "scored")[0][0])
if len(legs) != 3 or abs(sum(legs) - course) > 0.002 or abs(course - closing - scored) > 0.002:
    failures.append(f"triangle figures: {route}")
if lines(route, "closed") != [["yes"]] or not lines(route, "ms"):
    failures.append(f"closed and ms lines: {route}")

auto = run("auto", FLIGHT, "--rule", "0")
best = max(float(lines(run("route", FLIGHT, "--kind", str(k), "--rule", "0"), "points")[0][0]) for k in range(3))
if float(lines(auto, "points")[0][0]) != best or lines(auto, "kind")[0][0] not in "012":
    failures.append(f"auto: {auto[:2]} best {best}")

with tempfile.TemporaryDirectory() as d:
    olc = os.path.join(d, "c.olc")
    claim = run("claim", FLIGHT, "--kind", "2", "--rule", "0", "--olc", olc)
    if not claim or "&ligcfn=marcourt.IGC" not in claim[0]:
        failures.append(f"claim string: {claim[:1]}")
    free = [t[3:] for t in lines(run("route", FLIGHT, "--kind", "2", "--rule", "0"), "tp")]
    back = [t[1:] for t in lines(run("read-olc", olc), "tp")]
    if len(back) != len(free) or any(abs(float(a) - float(b)) > 2e-5 for p, q in zip(back, free) for a, b in zip(p, q)):
        failures.append(f"claim file read back: {back} vs {free}")
    gpx = os.path.join(d, "r.gpx")
    out = run("to-route", FLIGHT, "--points", "5", gpx)
    if not os.path.exists(gpx) or "<rte>" not in open(gpx).read():
        failures.append(f"to-route: {out}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
