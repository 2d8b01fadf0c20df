#!/usr/bin/env python3
"""Contest scores beside the peer scorer igc-xc-score 1.8.0 (scripts/setup installs it)
on the shared flights and on generated ones, ours on the WGS 84 metric, legs of both
rounded to 10 m as the peer rounds them. The peer reports the route of its best kind
only; that kind is compared:

- FFVL triangles against the French cup (rule 2, the course): equal when the peer's
  closing is at most 3 km and its start and finish lie outside its turnpoints; else
  ours is no more (our triangle never finishes on a turnpoint, and a closing over 3 km
  scores 0);
- XContest triangles against the online contest (rule 0, course less closing), the
  closed ones with the closing within 5 %: equal under the same proviso, else no more
  and at most 3 % less;
- the free distances of both against the 5-point free distance: equal;
- FAI-OAR2's out-and-return, course less closing, against ours with any closing
  accepted: ours no less.

The best of our French-cup kinds on the shared flights is the peer's FFVL score and
the published score of the test data. The generated straight flight is left out:
the peer takes over 10 s a kind on it (bench/score_vs_igcxc.sh times it), and the
out-and-return is compared on the flights that hold one."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vuelos_igc as v  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-score")
FLIGHTS = os.path.join(os.environ["ZARVO_TESTDATA"], "flights")
PUBLISHED = {"marcourt.igc": 1.56, "tri.igc": 17.52}
GENERATED = [n for n in v.FLIGHTS if n != "gen-straight"]
OUT_AND_RETURN = ("gen-flat", "gen-fai", "gen-out-return")
KINDS = {"Triangle plat": 0, "Triangle FAI": 1, "Distance 3 points": 2, "Free Triangle": 0,
         "Closed Free Triangle": 0, "FAI Triangle": 1, "Closed FAI Triangle": 1, "Free Flight": 2}
if not os.access(v.PEER, os.X_OK):
    print("igc-xc-score is not installed (scripts/setup)")
    sys.exit(77)
failures = []


# Where the peer's claim lies at a rule's limit (a closing within metres of the
# limit, a finish on the last turnpoint's fix) ours takes the next best one: up to
# 2 % less on the real flights. A claim further below is a wrong one.
BELOW = 0.03


def check(name, what, ours, peer, equal, below=BELOW):
    """Ours equal to the peer's, or no more and at most `below` less (None: no less bound)."""
    least = peer - 0.01 if equal else -1e9 if below is None else peer * (1 - below) - 0.01
    if ours > peer + 0.01 + 1e-9 or ours < least - 1e-9:
        failures.append(f"{name} {what}: ours {ours:.2f}, peer {peer:.2f}" +
                        (" (equal)" if equal else " (ours <=)" if below is None else f" (ours within {below:.0%} below)"))


def legs(route):
    return sum(v.r10(l) for l in route["legs"])


def kind_of_peer(flight, name, scoring, rule):
    p = v.peer(flight, scoring)
    kind = KINDS.get(p["type"])
    if kind is None:
        failures.append(f"{name} {scoring}: peer type {p['type']}")
        return
    extra = ["--set", "Tracks/Guilty_Triangle_Percent=5"] if p["type"].startswith("Closed") else []
    o = v.ours(RUNNER, flight, kind, rule, *extra)
    what = f"{scoring} {p['type']} / kind {kind}"
    if kind == 2:
        check(name, what, legs(o), legs(p), True)
        return
    outside = p["cp_in"] < p["tp"][0] and p["cp_out"] > p["tp"][-1]
    if rule == 2:
        # A closing over 3 km is no French-cup triangle: ours may score none.
        check(name, what, legs(o) if o["points"] > 0 else 0, legs(p), outside and p["closing"] <= 3,
              BELOW if p["closing"] <= 3 else None)
    else:
        check(name, what, legs(o) - v.r10(o["closing"]) if o["points"] > 0 else 0, legs(p) - v.r10(p["closing"]),
              outside)


def out_and_return(flight, name):
    p = v.peer(flight, "FAI-OAR2")
    if not p["type"].startswith("Out-and-Return") or not (p["cp_in"] < p["tp"][0] and p["cp_out"] > p["tp"][-1]):
        return
    o = v.ours(RUNNER, flight, 7, 0, "--set", "Tracks/Guilty_Triangle_Percent=100")
    ours = 2 * v.r10(o["legs"][0]) - v.r10(o["closing"]) if o["points"] > 0 else 0
    peer = 2 * v.r10(p["legs"][0]) - v.r10(p["closing"])
    if ours < peer - 0.01 - 1e-9:
        failures.append(f"{name} FAI-OAR2: ours {ours:.2f} < peer {peer:.2f}")


with tempfile.TemporaryDirectory() as d:
    shared = sorted(os.path.join(FLIGHTS, f) for f in os.listdir(FLIGHTS) if f.endswith(".igc"))
    for flight in shared + v.write_all(d, GENERATED):
        name = os.path.basename(flight)
        kind_of_peer(flight, name, "FFVL", 2)
        kind_of_peer(flight, name, "XContest", 0)
        if flight in shared or name[:-4] in OUT_AND_RETURN:
            out_and_return(flight, name)
    for flight in shared:
        name = os.path.basename(flight)
        best = max(v.ours(RUNNER, flight, k, 2)["points"] for k in (0, 1, 2)) / 1000
        score = v.peer(flight, "FFVL")["score"]
        if abs(best - score) > 0.01 + 1e-9:
            failures.append(f"{name}: ours {best:.3f}, peer {score}")
        if name in PUBLISHED and abs(best - PUBLISHED[name]) > 0.01 + 1e-9:
            failures.append(f"{name}: ours {best:.3f}, published {PUBLISHED[name]}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
