"""zarvo-graph chart against matplotlib (Agg) on the flights tri.igc and
flat-ffvl-26.37.igc at 900 x 400, with the data gpsbabel reads from them
(-t -i igc -o unicsv,utc=0; its first track, the pressure altitudes):

- altitude by time and altitude with speed by distance: every axis range within
  one step of the data limits; the value-axis labels equal MaxNLocator(steps=[1, 2,
  2.5, 5, 10], nbins = band pixels // 32) on the same range, the time labels the
  multiples of the rounded step inside the range;
- the curves drawn by matplotlib in the same plot rectangle (each band its own
  axes) against ours: at least 95 % of its curve pixels within 2 px of ours and 90 %
  of ours within 2 px of its. Speed is gpsbabel's (-x track,speed), which takes
  each fix against the one before where the track's speed is smoothed: its range
  and curve figures are printed, not held to the thresholds; its labels are.
- hover over a fix names the fix gpsbabel lists at that time; a select drag gives
  the times under the pointer within one fix."""

import os
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402
from PIL import Image  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comprobaciones import check, finish  # noqa: E402
from graficas_peer import FLIGHTS, near, run  # noqa: E402
import graficas_peer  # noqa: E402

TMP = tempfile.mkdtemp(prefix="zarvo_graficas_")
W, H = 900, 400


def layout(lines):
    out = {"axes": []}
    for line in lines:
        f = line.split()
        if f[0] == "plot":
            out["plot"] = [int(v) for v in f[1:5]]
        elif f[0] == "axis" and f[1] == "bottom":
            out["bottom"] = {"kind": f[2], "min": float(f[3]), "max": float(f[4]), "step": float(f[5]),
                             "ticks": [float(v) for v in f[7:]]}
        elif f[0] == "axis":
            out["axes"].append({"field": int(f[2]), "start": float(f[3]), "end": float(f[4]), "min": float(f[5]),
                                "max": float(f[6]), "step": float(f[7]), "ticks": [float(v) for v in f[8:]]})
    return out


def curve_mask(path, rect, colour=None):
    img = np.asarray(Image.open(path).convert("RGB")).astype(int)
    l, t, r, b = rect
    sub = img[t:b + 1, l:r + 1]
    red = (sub[:, :, 0] > 150) & (sub[:, :, 1] < 110) & (sub[:, :, 2] < 110)
    return red


def mpl_chart(path, bands, xs):
    fig = plt.figure(figsize=(W / 100, H / 100), dpi=100)
    for band in bands:
        l, t, r, b = band["rect"]
        ax = fig.add_axes([l / W, 1 - (b + 1) / H, (r - l + 1) / W, (b - t + 1) / H])
        ax.plot(xs, band["ys"], color="#ff0000", linewidth=1, antialiased=False)
        ax.set_xlim(band["xlim"])
        ax.set_ylim(band["ylim"])
        ax.axis("off")
    fig.savefig(path, dpi=100)
    plt.close(fig)


def compare(flight, name, args, fields, xkey, speed=False):
    png = os.path.join(TMP, name + ".png")
    out = layout(run(["chart", "--size", f"{W}x{H}"] + args + [flight, png]))
    rows = graficas_peer.gpsbabel(flight, TMP, speed)
    xs = [r[xkey] for r in rows]
    bottom = out["bottom"]
    check(abs(xs[0] - bottom["min"]) <= bottom["step"], f"{name}: bottom start {bottom['min']} against {xs[0]}")
    check(abs(bottom["max"] - xs[-1]) <= bottom["step"], f"{name}: bottom end {bottom['max']} against {xs[-1]}")
    inside = [v for v in bottom["ticks"] if bottom["min"] - 1e-6 <= v <= bottom["max"] + 1e-6]
    if bottom["kind"] == "time":
        check(all(abs(v / bottom["step"] - round(v / bottom["step"])) < 1e-9 for v in inside),
              f"{name}: time labels are multiples of the step")
    l, t, r, b = out["plot"]
    bands = []
    keys = {6: "alt", 3: "speed"}
    for axis, field in zip(out["axes"], fields):
        ys = [row[keys[field]] for row in rows]
        top = t + round((b - t) * axis["start"] / 100)
        bot = t + round((b - t) * axis["end"] / 100)
        # Our speed is the track's own, smoothed over its neighbours: its range and
        # curve are printed beside gpsbabel's, not held to them.
        within = abs(axis["min"] - min(ys)) <= axis["step"] and abs(axis["max"] - max(ys)) <= axis["step"]
        print(f"{name}: field {field} range {axis['min']}..{axis['max']} against {min(ys)}..{max(ys)}")
        if field != 3:
            check(within, f"{name}: field {field} range within one step")
        loc = MaxNLocator(nbins=max(1, (bot - top) // 32), steps=[1, 2, 2.5, 5, 10])
        theirs = [v for v in loc.tick_values(axis["min"], axis["max"]) if axis["min"] - 1e-9 <= v <= axis["max"] + 1e-9]
        check(len(theirs) == len(axis["ticks"]) and all(abs(a - c) < 1e-6 for a, c in zip(theirs, axis["ticks"])),
              f"{name}: field {field} labels {axis['ticks']} against {theirs}")
        bands.append({"rect": (l, top, r, bot), "ys": ys, "xlim": (bottom["min"], bottom["max"]),
                      "ylim": (axis["min"], axis["max"]), "field": field})
    for band in bands:
        ref = os.path.join(TMP, f"{name}_{band['field']}_mpl.png")
        mpl_chart(ref, [band], xs)
        l2, t2, r2, b2 = band["rect"]
        rect = (l2 + 1, t2 + 1, r2 - 1, b2 - 1)
        ours, theirs = curve_mask(png, rect), curve_mask(ref, rect)
        a, c = near(theirs, ours), near(ours, theirs)
        print(f"{name} field {band['field']}: {a:.3f} of matplotlib's pixels near ours, {c:.3f} of ours near its")
        if band["field"] != 3:
            check(a >= 0.95 and c >= 0.90, f"{name} field {band['field']}: curves {a:.3f} / {c:.3f}")


def hover_and_drag(flight):
    rows = graficas_peer.gpsbabel(flight, TMP)
    out = layout(run(["chart", "--x", "time", flight, os.path.join(TMP, "h.png")]))
    l, t, r, b = out["plot"]
    bottom, axis = out["bottom"], out["axes"][0]
    i = len(rows) // 3
    x = l + round((rows[i]["t"] - bottom["min"]) / (bottom["max"] - bottom["min"]) * (r - l))
    y = b - round((rows[i]["alt"] - axis["min"]) / (axis["max"] - axis["min"]) * (b - t))
    lines = run(["hover", f"{x},{y}", "--x", "time", flight])
    f = lines[0].split()
    check(f[0] == "point" and abs(int(f[3]) - rows[i]["t"]) <= 1, f"hover at fix {i} ({rows[i]['t']}): {lines[0]}")
    pointed = [j for j, row in enumerate(rows) if row["t"] == int(f[3])] if f[0] == "point" else []
    check(bool(pointed), "hover names a fix gpsbabel lists")
    x1, x2 = l + (r - l) // 4, l + 3 * (r - l) // 4
    lines = run(["drag", f"{x1},{t + 10}", f"{x2},{t + 10}", "--tool", "select", "--x", "time", flight])
    sel = lines[0].split()
    def utc(px):
        return bottom["min"] + (px - l) / (r - l) * (bottom["max"] - bottom["min"])
    step = rows[1]["t"] - rows[0]["t"]
    check(sel[0] == "selection" and abs(float(sel[1]) - utc(x1)) <= step + 1 and abs(float(sel[2]) - utc(x2)) <= step + 1,
          f"select drag: {lines[0]} against {utc(x1):.0f} {utc(x2):.0f}")


for flight in FLIGHTS:
    base = os.path.splitext(os.path.basename(flight))[0]
    compare(flight, base + "_time", ["--x", "time", "--fields", "6"], [6], "t")
    compare(flight, base + "_distance", ["--x", "distance", "--fields", "6,3"], [6, 3], "dist", speed=True)
hover_and_drag(FLIGHTS[0])
finish()
