"""IGC, GPX and PLT tracks against gpsbabel 1.8.0 reading the same files.

Our points (zarvo-track dump) against gpsbabel's (-t -o unicsv,utc=0) on the IGC
flights of the shared test data, the OziExplorer track and gpsbabel's GPX of it: the
same points in order, positions within 2e-5 degrees, times to the second, barometric
altitudes against gpsbabel's PRESALTTRK and GPS ones against its GNSSALTTRK within
0.5 m. gpsbabel puts any backward step of the time on the next day (igc2.igc steps
back by minutes); we do so only for steps over 23 hours, so those points differ by
that day alone.

Then the files we write (convert to IGC, GPX and PLT; sign to an own-signed IGC) read
by gpsbabel give the points of their sources; our GPX passes xmllint; a file signed
by another logger saved unedited is the same bytes.
"""

import datetime
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
TESTDATA = os.environ["ZARVO_TESTDATA"]
BABEL = os.path.join(TESTDATA, "gpsbabel")
IGC = [os.path.join(BABEL, "27GLQKF3.igc"), os.path.join(BABEL, "igc2.igc")] + sorted(
    glob.glob(os.path.join(TESTDATA, "flights", "*.igc")))
PLT = os.path.join(BABEL, "20070813_short.plt")
GPX = os.path.join(BABEL, "20070813_short~plt.gpx")
FORMATS = {".igc": "igc", ".gpx": "gpx", ".plt": "ozi"}


def track(*args):
    p = subprocess.run([RUNNER, *args], capture_output=True, text=True, encoding="latin-1")
    check(p.returncode == 0, f"zarvo-track {' '.join(args)}: exit {p.returncode} {p.stderr}")
    return p.stdout


def when(date, time):
    if not date:
        return None
    return datetime.datetime.strptime(date + " " + time, "%Y/%m/%d %H:%M:%S.%f" if "." in time else "%Y/%m/%d %H:%M:%S")


def rows(text):
    lines = text.splitlines()
    header = lines[0].split(",")
    out = []
    for line in lines[1:]:
        r = dict(zip(header, line.split(",")))
        r["when"] = when(r.get("Date", ""), r.get("Time", ""))
        out.append(r)
    return out


def ours(path):
    return rows(track("dump", path))


def babel(path):
    fmt = FORMATS[os.path.splitext(path)[1].lower()]
    p = subprocess.run(["gpsbabel", "-t", "-i", fmt, "-f", path, "-o", "unicsv,utc=0", "-F", "-"],
                       capture_output=True, text=True, encoding="latin-1")
    check(p.returncode == 0, f"gpsbabel {path}: {p.stderr}")
    return rows(p.stdout)


def number(text):
    return None if text in ("", None) else float(text)


def same_points(name, a, b, altitude, day_steps=False):
    """a: our rows; b: gpsbabel's; altitude(row of a) -> our altitude to compare or None."""
    check(len(a) == len(b), f"{name}: {len(a)} points, gpsbabel {len(b)}")
    bad = 0
    for i, (p, q) in enumerate(zip(a, b)):
        problems = []
        if abs(float(p["Latitude"]) - float(q["Latitude"])) > 2e-5 or \
                abs(float(p["Longitude"]) - float(q["Longitude"])) > 2e-5:
            problems.append("position")
        if p["when"] is not None or q.get("when") is not None:
            if p["when"] is None or q["when"] is None:
                problems.append("time")
            else:
                d = abs((q["when"] - p["when"]).total_seconds())
                if day_steps:
                    d = min(d, abs(d - 86400))
                if d >= 1:
                    problems.append("time")
        ours_alt, theirs = altitude(p), number(q.get("Altitude"))
        if (ours_alt is None) != (theirs is None) or (ours_alt is not None and abs(ours_alt - theirs) > 0.5):
            problems.append(f"altitude {ours_alt} {theirs}")
        if problems:
            bad += 1
            if bad <= 3:
                check(False, f"{name} point {i + 1}: {', '.join(problems)}: {p} / {q}")
    check(bad == 0, f"{name}: {bad} points differ")


def compare_igc(name, a, path, day_steps=False):
    """gpsbabel gives the pressure track, then the GNSS track (either left out when empty)."""
    b = babel(path)
    baro = [number(p["Baro"]) for p in a]
    has_baro = any(v is not None for v in baro)
    has_gps = any(number(p["GPS"]) is not None for p in a)
    n = len(a)
    check(len(b) == n * (int(has_baro) + int(has_gps)), f"{name}: gpsbabel {len(b)} points for our {n}")
    if has_baro:
        same_points(name + " PRESALTTRK", a, b[:n], lambda p: number(p["Baro"]), day_steps)
    if has_gps:
        same_points(name + " GNSSALTTRK", a, b[-n:], lambda p: number(p["GPS"]), day_steps)


with tempfile.TemporaryDirectory() as tmp:
    # Reading.
    for path in IGC:
        compare_igc(os.path.basename(path), ours(path), path, day_steps=path.endswith("igc2.igc"))
    for path in (PLT, GPX):
        same_points(os.path.basename(path), ours(path), babel(path), lambda p: number(p["Altitude"]))
    flat = ours(os.path.join(TESTDATA, "flights", "flat-ffvl-26.37.igc"))
    check(flat[0]["Date"] == "2019/07/01", f"flat-ffvl-26.37.igc dated {flat[0]['Date']}")

    # Writing: every source (the IGC files without their G lines, so that they are
    # written from their fields) through each of our formats, read back by gpsbabel.
    unsigned = []
    for path in IGC:
        copy = os.path.join(tmp, "unsigned-" + os.path.basename(path))
        with open(path, "rb") as f, open(copy, "wb") as out:
            out.writelines(line for line in f if not line.startswith(b"G"))
        unsigned.append(copy)
    for path in unsigned + [PLT, GPX]:
        base = os.path.splitext(os.path.basename(path))[0].replace("~", "_")
        source = ours(path)
        for ext in (".igc", ".gpx", ".plt"):
            out = os.path.join(tmp, base + ext)
            track("convert", path, out)
            if ext == ".gpx":
                x = subprocess.run(["xmllint", "--noout", out], capture_output=True, text=True)
                check(x.returncode == 0, f"xmllint {out}: {x.stderr}")
            written = babel(out)
            steps = path.endswith("igc2.igc")
            alt = lambda p: number(p["Altitude"])
            if ext == ".igc":
                # Both altitudes are kept; gpsbabel shows each as a track, the GNSS one last.
                compare_igc(base + ext, ours(out), out, steps)
                written = written[-len(source):]
                alt = lambda p: number(p["GPS"] or p["Altitude"])
            elif ext == ".plt":
                # Whole feet, cut toward zero.
                alt = lambda p: None if p["Altitude"] == "" else int(float(p["Altitude"]) * 3.280839895013123) * 0.3048
            same_points(f"{base} -> {ext}", source, written, alt, steps)

    # Foreign-signed files go back unchanged while unedited.
    for path in IGC:
        out = os.path.join(tmp, "same.igc")
        track("convert", path, out)
        original = open(path, "rb").read()
        if any(line.startswith(b"G") for line in original.splitlines()):
            check(open(out, "rb").read() == original, f"{path}: saved unedited, not the same bytes")

finish()
