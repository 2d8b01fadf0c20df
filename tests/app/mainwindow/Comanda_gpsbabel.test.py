#!/usr/bin/python3
"""zarvo-ui cmd against gpsbabel's reading of the shared test data: joining two IGC
flights with 729 leaves one track with the points of both (the first track of each
file as gpsbabel reads it, in time order); 854 reverses the selected route of an
OziExplorer route file and, run again on what it saved, gives back the original."""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BIN = sys.argv[1]
DATA = os.environ["ZARVO_TESTDATA"]
IGC = [os.path.join(DATA, "flights", n) for n in ("tri.igc", "marcourt.igc")]
RTE = os.path.join(DATA, "gpsbabel", "ozi.rte")

if not shutil.which("gpsbabel"):
    sys.exit(77)

fails = 0


def fail(text):
    global fails
    print("FAIL " + text)
    fails += 1


def babel(kind, fmt, source):
    """Per track or route of the file: its points as (lat, lon, time, name)."""
    out = subprocess.run(["gpsbabel", kind, "-i", fmt, "-f", source, "-o", "gpx,gpxver=1.0", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout
    ns = {"g": "http://www.topografix.com/GPX/1/0"}
    root = ET.fromstring(out)
    tag = "rtept" if kind == "-r" else "trkpt"
    groups = root.findall(".//g:rte", ns) if kind == "-r" else root.findall(".//g:trk", ns)
    result = []
    for g in groups:
        pts = []
        for p in g.iter("{%s}%s" % (ns["g"], tag)):
            t = p.find("g:time", ns)
            n = p.find("g:name", ns)
            pts.append((float(p.get("lat")), float(p.get("lon")),
                        t.text[:19] if t is not None else "", (n.text or "").strip() if n is not None else ""))
        result.append(pts)
    return result


def same(ours, theirs, fields):
    """Same points: positions within 2e-5 degrees (the files' decimals), the other
    fields (indexes into the point) equal."""
    return len(ours) == len(theirs) and all(
        abs(a[0] - b[0]) < 2e-5 and abs(a[1] - b[1]) < 2e-5 and all(a[f] == b[f] for f in fields)
        for a, b in zip(ours, theirs))


def run(tmp, *args):
    out = subprocess.run([os.path.join(BIN, "zarvo-ui"), "cmd", *args], capture_output=True, text=True,
                         env=dict(os.environ, ZARVOGPS_HOME=tmp), timeout=300)
    if out.returncode != 0:
        fail(f"cmd {' '.join(args)}: exit {out.returncode}\n{out.stderr}")
        return None
    return out.stdout.splitlines()


with tempfile.TemporaryDirectory() as tmp:
    # 729: one track left, holding both flights' points in time order.
    save = os.path.join(tmp, "join")
    os.mkdir(save)
    lines = run(tmp, "729", *IGC, "--save", save)
    if lines is not None:
        tracks = [l for l in lines if l.startswith("track ")]
        expected = babel("-t", "igc", IGC[0])[0] + babel("-t", "igc", IGC[1])[0]
        if len(tracks) != 1 or not tracks[0].endswith(f" {len(expected)}"):
            fail(f"729: {tracks}, expected one track of {len(expected)} points")
        else:
            ours = babel("-t", "gpx", os.path.join(save, "track-1.gpx"))[0]
            if not same(ours, expected, [2]):
                first = next((i for i in range(min(len(ours), len(expected)))
                              if not same([ours[i]], [expected[i]], [2])), "length")
                fail(f"729: the joined points differ from gpsbabel's (first at {first})")

    # 854 twice: the first route reversed, then back to gpsbabel's reading.
    theirs = babel("-r", "ozi", RTE)
    once = os.path.join(tmp, "once")
    twice = os.path.join(tmp, "twice")
    os.mkdir(once)
    os.mkdir(twice)
    if run(tmp, "854", "--select", "route:0", RTE, "--save", once) is not None:
        ours = babel("-r", "gpx", os.path.join(once, "route-1.gpx"))[0]
        if not same(ours, list(reversed(theirs[0])), [3]):
            fail(f"854 once: {ours}\n expected reversed {theirs[0]}")
        other = babel("-r", "gpx", os.path.join(once, "route-2.gpx"))[0]
        if not same(other, theirs[1], [3]):
            fail("854 once: the route not selected changed")
        if run(tmp, "854", "--select", "route:0", os.path.join(once, "route-1.gpx"), "--save", twice) is not None:
            back = babel("-r", "gpx", os.path.join(twice, "route-1.gpx"))[0]
            if not same(back, theirs[0], [3]):
                fail(f"854 twice: {back}\n expected {theirs[0]}")
sys.exit(1 if fails else 0)
