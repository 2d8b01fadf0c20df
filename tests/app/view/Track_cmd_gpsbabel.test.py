"""zarvo-view track-cmd against gpsbabel.

Splitting a generated GPX track with two pauses of 700 s at its pauses (choice 0;
the recording resumes in a new trkseg after each pause) gives the parts that
gpsbabel's track,split=10m gives; splitting a GPX track of
three segments by segments (choice 2) gives the tracks of track,seg2trk; both keep
the split track as it was. Reducing tri.igc (signed: the question is answered yes)
to 100 points keeps 100 of its own positions, as simplify,count=100 keeps 100;
reversing it gives gpsbabel's positions in reverse order.
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-view")
DATA = os.environ["ZARVO_TESTDATA"]
TRI = os.path.join(DATA, "flights", "tri.igc")
NS = "{http://www.topografix.com/GPX/1/1}"


def run(home, *args):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    return subprocess.run([RUNNER, "track-cmd", *args], capture_output=True, text=True, encoding="latin-1",
                          env=env)


def gpx_tracks(path):
    """The tracks of a GPX file as lists of (lat, lon), segments joined."""
    tracks = []
    for trk in ET.parse(path).getroot().iter():
        if trk.tag.split("}")[-1] != "trk":
            continue
        pts = [(float(p.get("lat")), float(p.get("lon")))
               for p in trk.iter() if p.tag.split("}")[-1] == "trkpt"]
        tracks.append(pts)
    return tracks


def near(a, b):
    """Positions alike within 1e-5 degree (about 1 m): after the program's reading
    and its 6-decimal writing they lie a few 1e-6 degree from gpsbabel's."""
    return len(a) == len(b) and all(abs(p[0] - q[0]) < 1e-5 and abs(p[1] - q[1]) < 1e-5 for p, q in zip(a, b))


def babel(fmt, path, out, *filters):
    subprocess.run(["gpsbabel", "-t", "-i", fmt, "-f", path, *filters, "-o", "gpx", "-F", out], check=True,
                   capture_output=True)
    return gpx_tracks(out)


def ours(outdir):
    names = sorted((f for f in os.listdir(outdir) if f.startswith("track-")), key=lambda f: int(f[6:-4]))
    return [sum(gpx_tracks(os.path.join(outdir, f)), []) for f in names]


def write_gpx(path, segments):
    """segments: lists of (seconds from the start) for each point; the points go
    east along 45 N, one every 0.001 degree."""
    out = ['<?xml version="1.0"?>', '<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">',
           "<trk><name>generated</name>"]
    k = 0
    for seg in segments:
        out.append("<trkseg>")
        for t in seg:
            h, m, s = t // 3600, t // 60 % 60, t % 60
            out.append(f'<trkpt lat="45.00000" lon="{6 + 0.001 * k:.5f}"><ele>{500 + k}</ele>'
                       f"<time>2024-05-01T{10 + h:02d}:{m:02d}:{s:02d}Z</time></trkpt>")
            k += 1
        out.append("</trkseg>")
    out.append("</trk></gpx>")
    with open(path, "w") as f:
        f.write("\n".join(out))


with tempfile.TemporaryDirectory() as tmp:
    home = os.path.join(tmp, "home")
    os.mkdir(home)

    # Two pauses of 700 s.
    pauses = os.path.join(tmp, "pauses.gpx")
    write_gpx(pauses, [list(range(0, 30)), list(range(729, 759)), list(range(1458, 1488))])
    out = os.path.join(tmp, "split0")
    os.mkdir(out)
    p = run(home, "2205", "--choice", "0", "--answer", "yes", pauses, out)
    check(p.returncode == 0, f"split at pauses: exit {p.returncode} {p.stderr}")
    got = ours(out)
    want = babel("gpx", pauses, os.path.join(tmp, "split0.gpx"), "-x", "track,split=10m")
    check(len(want) == 3, f"gpsbabel split gives {len(want)} tracks")
    check(near(got[0], sum(want, [])), "the split track stays as it was")
    check(len(got) == 4 and all(near(a, b) for a, b in zip(got[1:], want)), f"parts {[len(t) for t in got[1:]]}, gpsbabel {[len(t) for t in want]}")

    # Three segments.
    segs = os.path.join(tmp, "segs.gpx")
    write_gpx(segs, [list(range(0, 20)), list(range(20, 45)), list(range(45, 60))])
    out = os.path.join(tmp, "split2")
    os.mkdir(out)
    p = run(home, "2205", "--choice", "2", segs, out)
    check(p.returncode == 0, f"split by segments: exit {p.returncode} {p.stderr}")
    got = ours(out)
    want = babel("gpx", segs, os.path.join(tmp, "split2.gpx"), "-x", "track,seg2trk")
    check(len(want) == 3, f"gpsbabel seg2trk gives {len(want)} tracks")
    check(len(got) == 4 and all(near(a, b) for a, b in zip(got[1:], want)), f"segments {[len(t) for t in got[1:]]}, gpsbabel {[len(t) for t in want]}")

    # Reduction of a signed flight to 100 points.
    original = babel("igc", TRI, os.path.join(tmp, "tri.gpx"))[0]
    out = os.path.join(tmp, "reduce")
    os.mkdir(out)
    p = run(home, "2207", "--answer", "yes", "--answer", "100", TRI, out)
    check(p.returncode == 0, f"reduce: exit {p.returncode} {p.stderr}")
    got = ours(out)
    simplified = babel("igc", TRI, os.path.join(tmp, "simple.gpx"), "-x", "simplify,count=100")[0]
    check(len(simplified) == 100, f"gpsbabel keeps {len(simplified)}")
    check(len(got) == 1 and len(got[0]) == 100, f"reduced to {[len(t) for t in got]}")
    # Kept in order: each kept point is found at or after the previous one's place.
    k = 0
    for q in got[0] if got else []:
        while k < len(original) and not near([original[k]], [q]):
            k += 1
    check(k < len(original), "every kept point is one of the flight's positions, in order")
    check(got and near([got[0][0], got[0][-1]], [original[0], original[-1]]), "the ends are kept")

    # Reversal.
    out = os.path.join(tmp, "reverse")
    os.mkdir(out)
    p = run(home, "2215", TRI, out)
    check(p.returncode == 0, f"reverse: exit {p.returncode} {p.stderr}")
    got = ours(out)
    reversed_babel = babel("igc", TRI, os.path.join(tmp, "rev.gpx"), "-x", "reverse")[0]
    check(len(got) == 1 and near(got[0], reversed_babel),
          f"reversed: {len(got[0]) if got else 0} points, gpsbabel {len(reversed_babel)}")

finish()
