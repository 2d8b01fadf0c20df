"""The property grid through zarvo-ui on gpsbabel's ozi.wpt.

The first waypoint gets a new name and a description holding "&", "<" and quotes,
typed into the grid's edit box; saved as GPX, gpsbabel reads that name and
description and the other waypoints as it reads them from ozi.wpt itself. A
waypoint named with "<script>" exports a web page that xmllint accepts and that
holds no script element. Screenshots of the grid on a waypoint and on a track are
written to the test's folder."""

import csv
import io
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

BIN = sys.argv[1]
UI = os.path.join(BIN, "zarvo-ui")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../../shared/testdata"))
OZI = os.path.join(TESTDATA, "gpsbabel", "ozi.wpt")
NAME = 'Bike & <Heaven>'
DESCRIPTION = 'Trail "A" & <b> \'c\''


def run(args):
    r = subprocess.run([UI] + args, capture_output=True, text=True)
    check(r.returncode == 0, f"zarvo-ui {' '.join(args)}: exit {r.returncode} {r.stderr[-400:]}")
    return r.stdout


def unicsv(fmt, path):
    r = subprocess.run(["gpsbabel", "-i", fmt, "-f", path, "-o", "unicsv", "-F", "-"], capture_output=True, text=True)
    check(r.returncode == 0, f"gpsbabel reads {path}: {r.stderr}")
    return list(csv.DictReader(io.StringIO(r.stdout)))


if not shutil.which("gpsbabel") or not shutil.which("xmllint"):
    print("gpsbabel or xmllint missing")
    sys.exit(77)

work = scratch()
out = os.path.join(work, "out.gpx")
stdout = run(["drive", "TFrame_Propiedades", "--open", OZI, "--element", "4/0/0", "edit:701", f"type:EditProp={NAME}",
              "key:EditProp=Return", "edit:702", f"type:EditProp={DESCRIPTION}", "key:EditProp=Return",
              "--print-fields", "701,702", "--save-as", out])
check(f"field 701\t{NAME}" in stdout, f"name stored: {stdout}")
check(f"field 702\t{DESCRIPTION}" in stdout, f"description stored: {stdout}")
original = unicsv("ozi", OZI)
saved = unicsv("gpx", out) if os.path.exists(out) else []
check(len(saved) == len(original) and len(saved) > 1, f"{len(saved)} waypoints saved of {len(original)}")
if saved:
    check(saved[0]["Name"] == NAME, f"name read back: {saved[0]['Name']!r}")
    check(saved[0]["Description"] == DESCRIPTION, f"description read back: {saved[0]['Description']!r}")
for a, b in zip(original[1:], saved[1:]):
    check((a["Name"], a["Description"]) == (b["Name"], b["Description"]), f"unchanged: {a['Name']} / {b['Name']}")

# A name with a script element exports as text.
page = os.path.join(work, "page.html")
run(["drive", "TFrame_Propiedades", "--open", OZI, "--element", "4/0/1", "edit:701",
     "type:EditProp=<script>alert('x')</script>", "key:EditProp=Return", f"export:{page}"])
html = open(page, encoding="utf-8").read() if os.path.exists(page) else ""
check("&lt;script&gt;" in html, "the name shows escaped")
check("<script" not in html.lower(), "no script element")
lint = subprocess.run(["xmllint", "--html", "--noout", page], capture_output=True, text=True)
check(lint.returncode == 0 and not lint.stderr.strip(), f"xmllint: {lint.stderr}")

# Pictures of the grid, for a person to look at.
shots = os.environ.get("ZARVOGPS_HOME", work)
run(["shot", "TFrame_Propiedades", os.path.join(shots, "grid_waypoint.png"), "--open", OZI, "--element", "4/0/0",
     "--size", "320x500"])
run(["shot", "TFrame_Propiedades", os.path.join(shots, "grid_track.png"), "--open",
     os.path.join(TESTDATA, "flights", "tri.igc"), "--element", "3/0", "--size", "320x600"])
shutil.rmtree(work)
finish()
