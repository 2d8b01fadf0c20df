"""GPX written by zarvo-track convert, zarvo-wpt convert and zarvo-wpt route-convert,
byte for byte against the kept outputs in golden/: layout, escaping (entities,
character references for tabs and blanks, Windows-1252 bytes made UTF-8), number
texts and attribute order. The time of the metadata is the time of writing and is
left out of the comparison."""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
from comprobaciones import check, finish  # noqa: E402

SHARED = os.path.join(HERE, "..", "..", "..", "shared", "testdata", "gpsbabel")
FIXTURE = os.path.join(HERE, "fixtures", "escritura_gpx.gpx")

CASES = (
    (["zarvo-track", "convert"], FIXTURE, "escritura_gpx~track"),
    (["zarvo-wpt", "convert"], FIXTURE, "escritura_gpx~wpt"),
    (["zarvo-track", "convert"], os.path.join(SHARED, "igc2.igc"), "igc2~track"),
    (["zarvo-track", "convert"], os.path.join(SHARED, "20070813_short.plt"), "20070813_short~track"),
    (["zarvo-wpt", "convert"], os.path.join(SHARED, "ozi.wpt"), "ozi~wpt"),
    (["zarvo-wpt", "route-convert"], os.path.join(SHARED, "ozi.rte"), "ozi~route"),
)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, ZARVOGPS_HOME=tmp)
        for (runner, command), source, name in CASES:
            if not os.path.exists(source):
                print(f"skipped {name}: no {source}")
                continue
            # The track's name is the output file's name.
            out = os.path.join(tmp, name + ".gpx")
            p = subprocess.run([os.path.join(sys.argv[1], runner), command, source, out], capture_output=True, text=True,
                               env=env)
            if p.returncode != 0:
                check(False, f"{name}: {p.stderr.strip()}")
                continue
            with open(out, "rb") as f:
                written = re.sub(rb"(<metadata>.*?<time>)[^<]*(</time>)", rb"\g<1>NOW\g<2>", f.read(), count=1,
                                 flags=re.S)
            with open(os.path.join(HERE, "golden", name + ".gpx"), "rb") as f:
                expected = f.read()
            if written != expected:
                at = next((i for i, (a, b) in enumerate(zip(written, expected)) if a != b),
                          min(len(written), len(expected)))
                check(False, f"{name}: differs from byte {at}: {written[max(0, at - 40):at + 40]!r} "
                             f"instead of {expected[max(0, at - 40):at + 40]!r}")
    finish()


if __name__ == "__main__":
    main()
