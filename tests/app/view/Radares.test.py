"""zarvo-view cameras: a speed-camera folder. A camera file without a bitmap of its
name takes the last speed limit its name holds (limits_50_120 → 120), with one it
takes the bitmap's name; a sound of the same name replaces the red-alert line; every
set gets "radar3.png"; radius 300 (the default setting); files that are no waypoint
files are skipped.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-view")
OZI = os.path.join(os.environ["ZARVO_TESTDATA"], "gpsbabel", "ozi.wpt")


def sets(home, folder):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    p = subprocess.run([RUNNER, "cameras", folder], capture_output=True, text=True, env=env, encoding="latin-1")
    check(p.returncode == 0, f"cameras: exit {p.returncode} {p.stderr}")
    result, current = {}, None
    for line in p.stdout.splitlines():
        word, rest = line.split(" ", 1)
        if word == "set":
            current = result.setdefault(rest, {"attach": [], "wpt": set()})
        else:
            current[word].append(rest) if word == "attach" else current[word].add(" ".join(rest.split()[-2:]))
    return result


with tempfile.TemporaryDirectory() as home:
    folder = os.path.join(home, "cams")
    os.mkdir(folder)
    for name in ("limits_50_120.wpt", "fixed.wpt", "beeping.wpt"):
        shutil.copy(OZI, os.path.join(folder, name))
    open(os.path.join(folder, "fixed.bmp"), "wb").write(b"BM")
    open(os.path.join(folder, "beeping.ogg"), "wb").write(b"OggS")
    open(os.path.join(folder, "notes.txt"), "w").write("not waypoints\n")

    got = sets(home, folder)
    check(sorted(got) == ["beeping.wpt", "fixed.wpt", "limits_50_120.wpt"], f"sets: {sorted(got)}")
    expected = {
        "limits_50_120.wpt": ("120", ["a red_alert.wav,0", "a radar3.png,0"]),
        "fixed.wpt": ("fixed", ["a red_alert.wav,0", "a radar3.png,0"]),
        "beeping.wpt": ("radar1", ["a beeping.ogg,0", "a radar3.png,0"]),
    }
    for name, (symbol, attach) in expected.items():
        s = got.get(name, {"attach": [], "wpt": set()})
        check(s["wpt"] == {f"{symbol} 300"}, f"{name}: symbols and radii {s['wpt']}")
        check(s["attach"] == attach, f"{name}: attachments {s['attach']}")

finish()
