"""zarvo-base xml on GPX files written by gpsbabel: the tree written back holds the
same elements, attributes and texts as the input, compared with xml.etree."""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BIN = sys.argv[1]
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
FIXTURES = os.path.join(TESTDATA, "gpsbabel")

# Names, descriptions and links with '&', quotes, '<', '>' and accented letters.
WAYPOINTS = (
    "lat,lon,name,desc,url\n"
    '45.5,6.25,"Café & Crème","Near the gîte < 5 km > here","http://example.org/a?x=1&y=é"\n'
    '46.1,7.0,"Ñandú ""quoted""","it\'s Müller & Söhne","http://example.org/b?q=a&amp;b"\n'
)


def text(t):
    return "" if t is None or not t.strip() else t


def compare(a, b, path):
    where = f"{path}/{a.tag}"
    if a.tag != b.tag:
        return f"{where}: tag {b.tag!r}"
    if a.attrib != b.attrib:
        return f"{where}: attributes {a.attrib!r} != {b.attrib!r}"
    if text(a.text) != text(b.text):
        return f"{where}: text {a.text!r} != {b.text!r}"
    if len(a) != len(b):
        return f"{where}: {len(a)} children != {len(b)}"
    for x, y in zip(a, b):
        problem = compare(x, y, where)
        if problem:
            return problem
    return None


def gpsbabel(args, out):
    subprocess.run(["gpsbabel", *args, "-o", "gpx,gpxver=1.1", "-F", out], check=True)


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        csv = os.path.join(tmp, "wpts.csv")
        with open(csv, "w", encoding="utf-8") as f:
            f.write(WAYPOINTS)
        cases = {
            "track+waypoints": ["-i", "unicsv", "-f", csv, "-i", "ozi", "-f",
                                os.path.join(FIXTURES, "20070813_short.plt")],
            "geocaching": ["-i", "geo", "-f", os.path.join(FIXTURES, "geocaching.loc")],
            "ozi-waypoints": ["-i", "ozi", "-f", os.path.join(FIXTURES, "ozi.wpt")],
        }
        for name, args in cases.items():
            src = os.path.join(tmp, name + ".gpx")
            back = os.path.join(tmp, name + ".back.gpx")
            gpsbabel(args, src)
            run = subprocess.run([os.path.join(BIN, "zarvo-base"), "xml", src, back],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{name}: zarvo-base xml failed: {run.stderr}")
                failures += 1
                continue
            problem = compare(ET.parse(src).getroot(), ET.parse(back).getroot(), "")
            if problem:
                print(f"{name}: {problem}")
                failures += 1
            else:
                print(f"{name}: same tree")
        # The accented '&' attribute must really be there, decoded.
        root = ET.parse(os.path.join(tmp, "track+waypoints.back.gpx")).getroot()
        hrefs = [e.get("href") for e in root.iter() if e.get("href")]
        if "http://example.org/a?x=1&y=é" not in hrefs:
            print(f"link with '&' and accent missing: {hrefs}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
