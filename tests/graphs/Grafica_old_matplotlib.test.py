"""zarvo-graph old and bars against matplotlib (Agg) with the fixes gpsbabel reads
(-t -i igc -o unicsv,utc=0; its first track, the pressure altitudes) from tri.igc
and flat-ffvl-26.37.igc, at 900 x 300:

- altitude by time and by distance: the value axis is gpsbabel's extremes rounded
  to the step (the maximum up a whole step, the minimum down), its labels are
  multiples of the step, and the time ticks are those of the time-step table from
  the rounded start; stacked with field 10 the two bands are of equal height;
- the altitude curve (one overlaid series, drawn in its colour) against
  matplotlib's plot in the same rectangle: at least 95 % of its pixels within 2 px
  of ours and 90 % of ours within 2 px of its;
- a bar chart of 12 months (negative values too) against matplotlib's bar in the
  same plot rectangle and value range: filled areas agree in at least 98 %
  (intersection over union) and each bar's top lies on its value's row within 1 px."""

import calendar
import math
import os
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comprobaciones import check, finish  # noqa: E402
from graficas_peer import FLIGHTS, near, run  # noqa: E402
import graficas_peer  # noqa: E402

TMP = tempfile.mkdtemp(prefix="zarvo_graficas_old_")
W, H = 900, 300
# Below each raw step: the tick step (seconds since 1970, UTC).
TIME_STEPS = [(1, 1), (5, 5), (60, 60), (300, 300), (600, 600), (1800, 1800), (3600, 3600), (86400, 86400),
              (2592000, 2592000)]


def layout(lines):
    out = {"y": []}
    for line in lines:
        f = line.split()
        if f[0] == "xaxis":
            out["x"] = {"mode": f[1], "start": float(f[2]), "end": float(f[3]), "span": float(f[4]),
                        "origin": float(f[5]), "scale": float(f[6]), "step": float(f[7]), "major": float(f[8]),
                        "ticks": [float(v) for v in f[9:]]}
        elif f[0] == "yaxis":
            out["y"].append({"field": int(f[2]), "min": float(f[3]), "max": float(f[4]), "step": float(f[5]),
                             "axis": float(f[6]), "zero": float(f[7]), "top": float(f[8]),
                             "labels": [float(v) for v in f[9:]]})
    return out


def rounded_range(lo, hi, step):
    top = (math.trunc(hi / step) + 1) * step
    if lo < 0:
        lo -= step
    return math.trunc(lo / step) * step, top


def time_ticks(start, end, length_px):
    n = max(1, int(length_px * 0.03125))
    raw = (end - start) / n
    step = next((s for below, s in TIME_STEPS if raw < below), 31536000)
    tm = list(time.gmtime(start)[:6])
    # The first tick's rounding for steps of an hour and less.
    if step > 600:
        tm[4] = tm[5] = 0
    elif step > 120:
        tm[4], tm[5] = tm[4] // 5 * 5, 0
    elif step > 30:
        tm[5] = 0
    elif step > 2:
        tm[5] = tm[5] // 5 * 5
    t = calendar.timegm(tuple(tm) + (0, 0, 0))
    ticks = []
    while t < end:
        if t >= start:
            ticks.append(float(t))
        t += step
    return step, ticks


def coloured_mask(path, rect):
    img = np.asarray(Image.open(path).convert("RGB")).astype(int)
    l, t, r, b = rect
    sub = img[t:b + 1, l:r + 1]
    spread = sub.max(axis=2) - sub.min(axis=2)
    return spread > 10  # neither black, grey nor white


def axes_at(fig, left, right, top, bottom):
    return fig.add_axes([left / W, 1 - bottom / H, (right - left) / W, (bottom - top) / H])


def graph(flight, name, xmode):
    rows = graficas_peer.gpsbabel(flight, TMP)
    scale = 1 if xmode == "time" else 1000  # seconds, metres
    key = "t" if xmode == "time" else "dist"
    xs = [(r[key] - rows[0][key]) * scale for r in rows]
    alts = [r["alt"] for r in rows]
    png = os.path.join(TMP, name + ".png")
    out = layout(run(["old", "--x", xmode, "--fields", "6", "--overlay", "--size", f"{W}x{H}", flight, png]))
    x, y = out["x"], out["y"][0]
    lo, hi = rounded_range(min(alts), max(alts), y["step"])
    check((y["min"], y["max"]) == (lo, hi), f"{name}: altitude axis {y['min']}..{y['max']} against {lo}..{hi}")
    check(len(y["labels"]) >= 2 and all(v % y["step"] == 0 and lo <= v <= hi for v in y["labels"]),
          f"{name}: labels {y['labels']} are multiples of {y['step']}")
    if xmode == "time":
        check(x["start"] == rows[0]["t"] and x["end"] == rows[-1]["t"], f"{name}: time axis {x['start']}..{x['end']}")
        step, ticks = time_ticks(x["start"], x["end"], x["span"] * x["scale"])
        check(x["step"] == step and x["ticks"] == ticks, f"{name}: time ticks {x['step']} {x['ticks'][:4]} "
              f"against {step} {ticks[:4]}")
    else:
        check(abs(x["span"] - xs[-1]) <= 0.005 * xs[-1], f"{name}: distance {x['span']:.0f} against {xs[-1]:.0f} m")
        check(all(abs(v / x["step"] - round(v / x["step"])) < 1e-9 for v in x["ticks"]),
              f"{name}: distance ticks are multiples of {x['step']}")
    # Matplotlib's curve in the rectangle that our axes give the data.
    left, right = x["origin"], x["origin"] + x["span"] * x["scale"]
    fig = plt.figure(figsize=(W / 100, H / 100), dpi=100)
    ax = axes_at(fig, left, right, y["top"], y["zero"])
    ax.plot([v * x["span"] / max(xs[-1], 1e-9) for v in xs], alts, color="#ff0000", linewidth=1, antialiased=False)
    ax.set_xlim(0, x["span"])
    ax.set_ylim(y["min"], y["max"])
    ax.axis("off")
    ref = os.path.join(TMP, name + "_mpl.png")
    fig.savefig(ref, dpi=100)
    plt.close(fig)
    rect = (int(left) + 2, int(y["top"]) + 1, int(right) - 1, int(y["zero"]) - 1)
    ours, theirs = coloured_mask(png, rect), coloured_mask(ref, rect)
    a, c = near(theirs, ours), near(ours, theirs)
    print(f"{name}: {a:.3f} of matplotlib's curve pixels near ours, {c:.3f} of ours near its")
    check(a >= 0.95 and c >= 0.90, f"{name}: curves {a:.3f} / {c:.3f}")
    # Stacked with the vertical speed: two bands of one height.
    out = layout(run(["old", "--x", xmode, "--fields", "6,10", "--size", f"{W}x{H}", flight,
                      os.path.join(TMP, name + "_stacked.png")]))
    heights = [b["zero"] - b["top"] for b in out["y"]]
    check(len(heights) == 2 and abs(heights[0] - heights[1]) <= 1, f"{name}: stacked band heights {heights}")
    check(out["y"][0]["zero"] < out["y"][1]["top"], f"{name}: the second band lies below the first")


def bars():
    values = [1200, 3400, -800, 0, 5600, 2100, -2500, 4300, 900, 7000, -300, 1500]
    labels = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
    png = os.path.join(TMP, "bars.png")
    lines = run(["bars", "--field", "14", "--size", f"{W}x{H}"] + [f"{a}={v}" for a, v in zip(labels, values)] + [png])
    plot = axis = None
    rows = []
    for line in lines:
        f = line.split()
        if f[0] == "plot":
            plot = [int(v) for v in f[1:5]]
        elif f[0] == "axis":
            axis = (float(f[1]), float(f[2]))
        elif f[0] == "bar":
            rows.append([float(v) for v in f[1:]])
    l, t, r, b = plot
    lo, hi = axis
    kms = [v / 1000 for v in values]
    check(lo <= min(kms) and hi >= max(kms) and lo <= 0 <= hi, f"bars: axis {lo}..{hi} holds the values and 0")
    fig = plt.figure(figsize=(W / 100, H / 100), dpi=100)
    ax = axes_at(fig, l, r, t, b)
    w = (r - l) / len(values)
    ax.bar([l + i * w + w / 2 for i in range(len(values))], kms, width=0.8 * w, color="#000080",
           edgecolor="#000080", linewidth=0, antialiased=False)
    ax.set_xlim(l, r)
    ax.set_ylim(lo, hi)
    ax.axis("off")
    ref = os.path.join(TMP, "bars_mpl.png")
    fig.savefig(ref, dpi=100)
    plt.close(fig)

    def filled(path):
        img = np.asarray(Image.open(path).convert("RGB")).astype(int)
        sub = img[t:b, l + 2:r]
        return (sub[:, :, 2] > 90) & (sub[:, :, 0] < 60) | (sub.sum(axis=2) < 60)

    ours, theirs = filled(png), filled(ref)
    iou = float((ours & theirs).sum()) / float((ours | theirs).sum())
    print(f"bars: filled areas agree in {iou:.4f} (intersection over union)")
    check(iou >= 0.98, f"bars: intersection over union {iou:.4f}")
    # The bar's value edge in our picture: its top when positive, its bottom when negative.
    for (i, centre, x0, x1, row, zero), v in zip(rows, kms):
        expected = b - (v - lo) / (hi - lo) * (b - t)
        column = np.nonzero(ours[:, int(centre) - l - 2])[0] + t
        if v == 0 or column.size == 0:
            continue
        edge = column.min() if v > 0 else column.max() + 1
        check(abs(edge - expected) <= 1, f"bar {int(i)}: value edge at row {edge} against {expected:.1f}")


for flight in FLIGHTS:
    base = os.path.splitext(os.path.basename(flight))[0]
    graph(flight, base + "_time", "time")
    graph(flight, base + "_distance", "distance")
bars()
finish()
