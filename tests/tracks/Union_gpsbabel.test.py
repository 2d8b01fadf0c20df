"""zarvo-track join end to end, the joined file read back by gpsbabel 1.8.0.

Two tracks made here, given later one first, are joined by time into the earlier
one's file with "_unified" before the extension, for the own format, GPX and IGC
alike: gpsbabel (or our own reader for the own format) reads every point of both in
time order. Tracks whose times overlap are refused with the overlap text naming the
earlier track first and exit 1. IGC flights signed by another logger lose that
security record when joined: the joined file carries none of their G lines.
"""

import datetime
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
START = datetime.datetime(2024, 5, 18, 10, 0, 0)
OVERLAP = "The tracks {} and {} overlap in time and cannot be joined."


def run(*args):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True, encoding="latin-1")


def track(*args):
    p = run(*args)
    check(p.returncode == 0, f"zarvo-track {' '.join(args)}: exit {p.returncode} {p.stderr}")
    return p.stdout


def gpx(path, first, n, lon0):
    """n points a minute apart from `first` minutes after START, heading east."""
    points = []
    for i in range(n):
        t = START + datetime.timedelta(minutes=first + i)
        points.append((46.5 + 0.001 * i, lon0 + 0.002 * i, 1200.0 + 10 * i, t))
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">\n'
                f'<trk><name>{os.path.basename(path)}</name><trkseg>\n')
        for lat, lon, ele, t in points:
            f.write(f'<trkpt lat="{lat:.6f}" lon="{lon:.6f}"><ele>{ele:.1f}</ele>'
                    f'<time>{t:%Y-%m-%dT%H:%M:%SZ}</time></trkpt>\n')
        f.write("</trkseg></trk>\n</gpx>\n")
    return points


def rows(text):
    lines = text.splitlines()
    header = lines[0].split(",")
    return [dict(zip(header, line.split(","))) for line in lines[1:]]


def babel(path, fmt):
    p = subprocess.run(["gpsbabel", "-t", "-i", fmt, "-f", path, "-o", "unicsv,utc=0", "-F", "-"],
                       capture_output=True, text=True, encoding="latin-1")
    check(p.returncode == 0, f"gpsbabel {path}: {p.stderr}")
    return rows(p.stdout)


def same_points(name, got, expected):
    check(len(got) == len(expected), f"{name}: {len(got)} points, expected {len(expected)}")
    for i, (r, (lat, lon, _, t)) in enumerate(zip(got, expected)):
        when = datetime.datetime.strptime(r["Date"] + " " + r["Time"], "%Y/%m/%d %H:%M:%S")
        if abs(float(r["Latitude"]) - lat) > 2e-5 or abs(float(r["Longitude"]) - lon) > 2e-5 or when != t:
            check(False, f"{name} point {i + 1}: {r} expected {lat} {lon} {t}")
            break


def with_foreign_g(path, record):
    """The IGC file as another logger would have signed it: its A record and G lines."""
    with open(path, "rb") as f:
        lines = [line for line in f.read().split(b"\r\n") if line and not line.startswith(b"G")]
    lines = [b"AXYZ0042" if line.startswith(b"A") else line for line in lines]
    with open(path, "wb") as f:
        f.write(b"\r\n".join(lines + record) + b"\r\n")


with tempfile.TemporaryDirectory() as tmp:
    a = os.path.join(tmp, "a.gpx")
    b = os.path.join(tmp, "b.gpx")
    early = gpx(a, 0, 6, 7.0)
    late = gpx(b, 10, 5, 7.1)

    # Own format, GPX and IGC: the later track given first; each result is read back.
    for ext, reader in ((".trk", None), (".gpx", "gpx"), (".igc", "igc")):
        first, second = os.path.join(tmp, "b" + ext), os.path.join(tmp, "a" + ext)
        if ext != ".gpx":
            track("convert", b, first)
            track("convert", a, second)
        joined = os.path.join(tmp, "a_unified" + ext)
        out = track("join", first, second)
        check(out.split("\t")[0] == joined, f"join {ext}: saved as {out.strip()}, not {joined}")
        check(out.strip().endswith("\t11"), f"join {ext}: {out.strip()}")
        if reader is None:
            got = rows(track("dump", joined))
        else:
            got = babel(joined, reader)
            if ext == ".igc":
                got = got[-11:]  # gpsbabel gives the GNSS altitude track last
        same_points(f"join {ext}", got, early + late)

    # Overlapping times: refused, naming the earlier track first.
    c = os.path.join(tmp, "c.gpx")
    gpx(c, 4, 4, 7.2)
    p = run("join", c, a)
    check(p.returncode == 1, f"overlapping join: exit {p.returncode}")
    check(OVERLAP.format(a, c) in p.stderr, f"overlapping join: {p.stderr.strip()}")

    # Flights signed by another logger: the joined flight keeps none of their G lines.
    fa, fb = os.path.join(tmp, "fa.igc"), os.path.join(tmp, "fb.igc")
    foreign_a = [b"G0A1B2C3D4E5F60718293A4B5C6D7E8F9", b"G1122334455667788"]
    foreign_b = [b"GFFEEDDCCBBAA9988"]
    track("convert", a, fa)
    track("convert", b, fb)
    with_foreign_g(fa, foreign_a)
    with_foreign_g(fb, foreign_b)
    check(track("verify", fa).strip() == "foreign", "fixture fa.igc is not foreign-signed")
    out = track("join", fb, fa)
    joined = os.path.join(tmp, "fa_unified.igc")
    check(out.split("\t")[0] == joined, f"foreign join saved as {out.strip()}")
    data = open(joined, "rb").read().split(b"\r\n")
    kept = [g for g in foreign_a + foreign_b if g in data]
    check(not kept, f"joined flight keeps foreign G lines {kept}")
    check(track("verify", joined).strip() != "foreign", "joined flight still reads as foreign-signed")
    same_points("foreign join", babel(joined, "igc")[-11:], early + late)

finish()
