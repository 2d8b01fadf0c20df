"""zarvo-wpt against gpsbabel on waypoint files.

A random GPX of 10,000 waypoints (a third without altitude) goes through gpsbabel
into OziExplorer, geocaching LOC, KML, GPX and (500 of them) Magellan files: what
zarvo-wpt dump reads from each is what gpsbabel reads from it (names, descriptions,
positions within 2e-5 degrees), and its altitudes are the original ones within the
format's step, none staying none. gpsbabel reads the GPX and Magellan files that
zarvo-wpt convert writes as zarvo-wpt does; the own WPT file reads back as it was
written and its header extent gives the bounds. The shared OziExplorer, LOC and GPX
files read as gpsbabel reads them."""

import math
import os
import random
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-wpt")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
FIXTURES = os.path.join(TESTDATA, "gpsbabel")
GPX = "{http://www.topografix.com/GPX/1/1}"
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.éñüÀ"
# gpsbabel output format, altitude step of the format (None: it keeps no altitude).
FORMATS = {"ozi": 0.2, "geo": None, "kml": 0.01, "gpx": 0.01, "magellan": 0.6}


def word(rng, n):
    return "".join(rng.choice(LETTERS) for _ in range(n))


def random_waypoints(n):
    rng = random.Random(17)
    points = []
    for i in range(n):
        # Each name begins with a plain letter, so that no format that drops accents empties it.
        name = rng.choice("QWERTY") + " ".join(word(rng, rng.randint(1, 6)) for _ in range(rng.randint(1, 2)))
        desc = " ".join(word(rng, rng.randint(1, 8)) for _ in range(rng.randint(0, 4)))
        ele = None if i % 3 == 0 else round(rng.uniform(-300, 8800), 3)
        points.append((name, desc, round(rng.uniform(-85, 85), 7), round(rng.uniform(-179.9, 179.9), 7), ele))
    return points


def write_gpx(path, points):
    root = ET.Element("gpx", version="1.1", creator="test", xmlns="http://www.topografix.com/GPX/1/1")
    for name, desc, lat, lon, ele in points:
        w = ET.SubElement(root, "wpt", lat=f"{lat:.7f}", lon=f"{lon:.7f}")
        if ele is not None:
            ET.SubElement(w, "ele").text = f"{ele:.3f}"
        ET.SubElement(w, "name").text = name
        if desc:
            ET.SubElement(w, "cmt").text = desc
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)


def gpsbabel_reads(fmt, path):
    """gpsbabel's reading of a file as (name, description, lat, lon, ele, link, symbol)."""
    out = subprocess.run(["gpsbabel", "-i", fmt, "-f", path, "-o", "gpx,gpxver=1.1", "-F", "-"], check=True,
                         capture_output=True).stdout
    points = []
    for w in ET.fromstring(out).iter(GPX + "wpt"):
        def text(tag):
            e = w.find(GPX + tag)
            return e.text or "" if e is not None else None
        desc = text("cmt") if text("cmt") is not None else (text("desc") or "")
        ele = text("ele")
        link = w.find(GPX + "link")
        points.append((text("name") or "", desc, float(w.get("lat")), float(w.get("lon")),
                       None if ele is None else float(ele), "" if link is None else link.get("href"),
                       text("sym") or ""))
    return points


def unescape(t):
    return t.replace("\\t", "\t").replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\")


def ours(path):
    """zarvo-wpt dump of a file, in the same form (the open must succeed)."""
    p = subprocess.run([RUNNER, "dump", path], capture_output=True, text=True)
    if p.returncode != 0:
        check(False, f"dump {os.path.basename(path)}: {p.stderr.strip()}")
    lines = p.stdout.splitlines()
    check(lines and lines[0] == f"# {len(lines) - 1} waypoints", f"dump {path}: header {lines[:1]}")
    points = []
    for line in lines[1:]:
        name, lat, lon, alt, sym, desc, link = line.split("\t")
        points.append((unescape(name), unescape(desc), float(lat), float(lon), None if alt == "-" else float(alt),
                       unescape(link), unescape(sym)))
    return points


def compare(what, got, want, altitude=True, links=False, symbols=False):
    """Our reading against gpsbabel's reading of the same file."""
    check(len(got) == len(want), f"{what}: {len(got)} waypoints, gpsbabel {len(want)}")
    bad = []
    for i, (g, w) in enumerate(zip(got, want)):
        problems = []
        if g[0] != w[0]:
            problems.append(f"name {g[0]!r} != {w[0]!r}")
        # gpsbabel gives a waypoint without description its name as description.
        if g[1] != w[1] and not (g[1] == "" and w[1] == w[0]):
            problems.append(f"description {g[1]!r} != {w[1]!r}")
        if abs(g[2] - w[2]) > 2e-5 or abs(g[3] - w[3]) > 2e-5:
            problems.append(f"position {g[2:4]} != {w[2:4]}")
        if altitude and ((g[4] is None) != (w[4] is None) or (g[4] is not None and abs(g[4] - w[4]) > 0.011)):
            problems.append(f"altitude {g[4]} != {w[4]}")
        if links and g[5] != w[5]:
            problems.append(f"link {g[5]!r} != {w[5]!r}")
        if symbols and g[6] != w[6]:
            problems.append(f"symbol {g[6]!r} != {w[6]!r}")
        if problems:
            bad.append(f"#{i}: " + ", ".join(problems))
    check(not bad, f"{what}: {len(bad)} waypoints differ from gpsbabel's reading: {bad[:3]}")


def compare_altitudes(what, got, original, step, none):
    """Our altitudes against the original ones: within the step, none kept as `none`."""
    def off(g, o):
        if o is None:
            return g != none
        return g is None or abs(g - o) > step
    bad = [i for i, (g, o) in enumerate(zip(got, original)) if off(g[4], o[4])]
    check(not bad, f"{what}: {len(bad)} altitudes off by more than {step} m: "
                   f"{[(got[i][4], original[i][4]) for i in bad[:3]]}")


def run(*args):
    p = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    check(p.returncode == 0, f"zarvo-wpt {' '.join(args)}: {p.stderr.strip()}")
    return p.stdout


def main():
    points = random_waypoints(10000)
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "random.gpx")
        write_gpx(source, points)
        small = os.path.join(tmp, "small.gpx")
        write_gpx(small, points[:500])
        original = ours(source)
        check(len(original) == 10000, "the random GPX reads whole")
        check(all(abs(o[2] - p[2]) < 2e-5 and o[0] == p[0] for o, p in zip(original, points)),
              "the random GPX reads as written")

        for fmt, step in FORMATS.items():
            path = os.path.join(tmp, f"babel.{ {'ozi': 'wpt', 'geo': 'loc', 'magellan': 'upt'}.get(fmt, fmt)}")
            subprocess.run(["gpsbabel", "-i", "gpx", "-f", small if fmt == "magellan" else source, "-o", fmt,
                            "-F", path], check=True)
            got = ours(path)
            compare(f"gpsbabel {fmt}", got, gpsbabel_reads(fmt, path), altitude=step is not None)
            if step is None:
                check(all(g[4] is None for g in got), f"{fmt}: a format without altitudes gives none")
            else:
                # A Magellan file always has an altitude: none is written as 0.
                compare_altitudes(f"gpsbabel {fmt}", got, points, step, 0.0 if fmt == "magellan" else None)

        # gpsbabel reads what we write as we do.
        for name, fmt, src in (("ours.gpx", "gpx", source), ("ours.upt", "magellan", small)):
            path = os.path.join(tmp, name)
            check(run("convert", src, path).strip() == f"{500 if src == small else 10000} waypoints", f"convert {name}")
            compare(f"our {name}", ours(path), gpsbabel_reads(fmt, path))

        # The own file round-trips and its header gives the bounds.
        wpt = os.path.join(tmp, "ours.wpt")
        run("convert", source, wpt)
        back = ours(wpt)
        check(back == original, "our WPT file reads back as the GPX it was written from: "
                                f"{[(a, b) for a, b in zip(back, original) if a != b][:2]}")
        bounds = [float(v) for v in run("extent", wpt).split()]
        want = [min(o[3] for o in original), min(o[2] for o in original), max(o[3] for o in original),
                max(o[2] for o in original)]
        check(len(bounds) == 4 and all(abs(a - b) < 2e-6 for a, b in zip(bounds, want)),
              f"extent {bounds} != {want}")

    # The shared files of other programs.
    compare("ozi.wpt", ours(os.path.join(FIXTURES, "ozi.wpt")), gpsbabel_reads("ozi", os.path.join(FIXTURES, "ozi.wpt")),
            altitude=False)
    compare("geocaching.loc", ours(os.path.join(FIXTURES, "geocaching.loc")),
            gpsbabel_reads("geo", os.path.join(FIXTURES, "geocaching.loc")), altitude=False, links=True)
    compare("transform-wpt.gpx", ours(os.path.join(FIXTURES, "transform-wpt.gpx")),
            gpsbabel_reads("gpx", os.path.join(FIXTURES, "transform-wpt.gpx")), symbols=True)
    finish()


main()
