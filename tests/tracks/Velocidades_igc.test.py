"""Speeds of IGC flights against the speeds their own fixes give.

The fixes are read here from the B records and their speeds computed over the
neighbouring fixes (haversine lengths along the fixes, the span widened while its
ends have one time). Then, through zarvo-track:
- 27GLQKF3.igc (ground speed GSP in 3 columns): every point's speed is the file's
  GSP, which agrees with the fixes, and the maximum speed is the highest GSP;
- the same flight with GSP written in 5 columns with 2 decimals (as a wider logger
  writes it, the decimals from the fixes): the same speeds to the hundredth of km/h,
  not 100 times them, and igc-fields tells the 2 decimals;
- logger_2hz.igc (two fixes a second with whole-second times, no GSP): each point's
  speed is the fixes' over the nearest span with a time difference.
"""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
LX = os.path.join(os.environ["ZARVO_TESTDATA"], "gpsbabel", "27GLQKF3.igc")
DOS_HZ = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "data", "fixtures", "logger_2hz.igc")


def track(*args):
    p = subprocess.run([RUNNER, *args], capture_output=True, text=True, encoding="latin-1")
    check(p.returncode == 0, f"zarvo-track {' '.join(args)}: exit {p.returncode} {p.stderr}")
    return p.stdout


def fixes(path):
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.startswith("B") or len(line) < 35:
                continue
            t = int(line[1:3]) * 3600 + int(line[3:5]) * 60 + int(line[5:7])
            lat = int(line[7:9]) + int(line[9:14]) / 60000.0
            lon = int(line[15:18]) + int(line[18:23]) / 60000.0
            out.append((t, -lat if line[14] == "S" else lat, -lon if line[23] == "W" else lon, line))
    return out


def haversine(a, b):
    p1, p2 = math.radians(a[1]), math.radians(b[1])
    dp, dl = p2 - p1, math.radians(b[2] - a[2])
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371000.0 * math.asin(math.sqrt(min(1.0, h)))


def fix_speeds(f):
    along = [0.0]
    for i in range(1, len(f)):
        along.append(along[-1] + haversine(f[i - 1], f[i]))
    speeds = []
    for i in range(len(f)):
        lo, hi = max(i - 1, 0), min(i + 1, len(f) - 1)
        while f[hi][0] == f[lo][0] and (lo > 0 or hi < len(f) - 1):
            lo, hi = max(lo - 1, 0), min(hi + 1, len(f) - 1)
        dt = f[hi][0] - f[lo][0]
        speeds.append((along[hi] - along[lo]) / dt if dt > 0 else 0.0)
    return speeds


def our_speeds(path):
    lines = track("fields", path, "3").splitlines()[1:]
    return [float(l.split(",")[1]) for l in lines]


def max_speed(path):
    for line in track("stats", path, "126").splitlines():
        parts = line.split("\t")
        if parts[0] == "126":
            return float(parts[1])
    return None


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


# The real flight: its GSP is each point's speed, and it agrees with the fixes.
f = fixes(LX)
gsp = [int(b[3][40:43]) for b in f]
ours = our_speeds(LX)
fixed = fix_speeds(f)
check(len(ours) == len(f) == 1070, f"27GLQKF3: {len(ours)} points")
check(all(abs(o * 3.6 - g) < 1e-3 for o, g in zip(ours, gsp) if g > 0), "27GLQKF3: each speed is the file's GSP")
ratios = [g / 3.6 / s for g, s in zip(gsp, fixed) if s > 10]
check(0.9 < median(ratios) < 1.1, f"27GLQKF3: GSP against the fixes, median ratio {median(ratios):.3f}")
check(abs(max_speed(LX) * 3.6 - max(gsp)) < 1e-3, f"27GLQKF3: maximum {max_speed(LX) * 3.6:.2f} km/h, GSP {max(gsp)}")

# The same flight as a logger with two decimals of km/h writes its GSP.
with tempfile.TemporaryDirectory() as tmp:
    wide = os.path.join(tmp, "gsp_decimals.igc")
    written = []
    with open(LX, encoding="latin-1") as src, open(wide, "w", encoding="latin-1", newline="") as dst:
        k = 0
        for line in src:
            line = line.rstrip("\r\n")
            if line.startswith("I05"):
                line = "I053638FXA3940SIU4145GSP4648ENL4951GFO"
            elif line.startswith("B") and len(line) > 43:
                kmh = round(fixed[k] * 3.6, 2)
                written.append(kmh)
                line = line[:40] + "%05d" % round(kmh * 100) + line[43:]
                k += 1
            dst.write(line + "\r\n")
    ours = our_speeds(wide)
    check(all(abs(o * 3.6 - w) < 0.006 for o, w in zip(ours, written) if w > 0),
          "GSP with 2 decimals: each speed is the file's")
    check(abs(max_speed(wide) * 3.6 - max(written)) < 0.006,
          f"GSP with 2 decimals: maximum {max_speed(wide) * 3.6:.2f} km/h, written {max(written)}")
    check("GSP 41 45 3 km/h 2" in track("igc-fields", wide).splitlines(), "igc-fields tells the 2 decimals")

# Two fixes a second with whole-second times: the fixes' speed, never over zero time.
f = fixes(DOS_HZ)
ours = our_speeds(DOS_HZ)
fixed = fix_speeds(f)
check(len(ours) == len(f) == 120, f"logger_2hz: {len(ours)} points")
check(all(abs(o - s) < 0.02 * s for o, s in zip(ours, fixed)), "logger_2hz: each speed is the fixes'")
check(max(ours) * 3.6 < 115, f"logger_2hz: highest {max(ours) * 3.6:.1f} km/h for a 105 km/h flight")

finish()
