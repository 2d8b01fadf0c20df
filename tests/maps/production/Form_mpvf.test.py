"""The fast vector map dialog driven through zarvo-ui: default levels of a polyline
set, a level added and removed, typing into the columns (only scale min, X and Y
cells change a level), the last level kept, and OK writing a map that reads back."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
TMP = os.path.join(os.environ["ZARVOGPS_HOME"], "mpvf_form")


def drive(*actions):
    r = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", "TForm_MPVF", "--open", SET, "--save", OUT, *actions],
                       capture_output=True, text=True)
    check(r.returncode == 0, f"drive {actions}: {r.stderr[-400:]}")
    return [l for l in r.stdout.splitlines() if l.startswith(("level", "written", "error"))]


os.makedirs(TMP, exist_ok=True)
CSV, SET, OUT = (os.path.join(TMP, n) for n in ("lines.csv", "lines.pls", "out.mpvf"))
with open(CSV, "w") as f:
    f.write("ID,LAYER,KIND,NAME,WKT\r\n")
    for i in range(40):
        pts = ", ".join("%.6f %.6f" % (2 + 0.01 * i + 0.0005 * k, 41 + 0.0007 * k) for k in range(30))
        f.write('%d,1,4,L%d,"LINESTRING (%s)"\r\n' % (i, i, pts))
subprocess.run([os.path.join(BIN, "zarvo-vmap"), "convert", CSV, SET], check=True)

# 1200 points: one 1 x 1 level at 1000.
base = drive()
check(base == ["level 0: 1000.000000 1000.000000 1 1"], f"defaults {base}")
added = drive("add", "set:2,1,0.25", "set:2,3,4", "set:2,4,2", "set:2,2,9", "set:2,5,77", "set:2,6,77")
check(added[1:] == ["level 1: 0.250000 0.000000 4 2"], f"added and typed into {added}")
removed = drive("add", "add", "remove:2")
check(removed == ["level 0: 1000.000000 1000.000000 1 1", "level 1: 0.000000 0.000000 1 1"], f"removed {removed}")
check(drive("remove:1") == base, "the last level was removed")

written = drive("add", "set:1,3,2", "ok")
check(written[-1] == "written" and os.path.exists(OUT), f"ok gave {written}")
r = subprocess.run([os.path.join(BIN, "zarvo-vmap"), "info", OUT], capture_output=True, text=True)
check("level 0 cells 2 1 threshold 1000" in r.stdout and "level 1 cells 1 1" in r.stdout, f"info {r.stdout}")
finish()
