#!/usr/bin/env python3
"""zarvo-logbook's views of a logbook as a user runs them: the year and month tree,
the statistics per period and over an interval, and the calendar's rows and day
labels beside hand-written sqlite3 queries and Python's reading of the IGC files;
glider polars beside numpy's fit and a brute-force speed to fly.
ZARVO_LOGBOOK_FLIGHTS sets the number of flights (300)."""

import calendar
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vuelos_generados as vg  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-logbook")
COUNT = int(os.environ.get("ZARVO_LOGBOOK_FLIGHTS", "300"))
failures = []
env = dict(os.environ, TZ="UTC", LC_ALL="C")


def run(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True, env=env)
    if r.returncode != 0:
        failures.append(f"{args[:4]}: exit {r.returncode}: {r.stderr}")
    return r.stdout.splitlines()


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {str(got)[:300]} want {str(want)[:300]}")


def months(first, last):
    y, m = first
    while (y, m) <= last:
        yield y, m
        y, m = (y + 1, 1) if m == 12 else (y, m + 1)


def period_start(t, period):
    t = datetime(t.year, t.month, t.day)
    return t.replace(month=1, day=1) if period == 0 else t.replace(day=1) if period == 1 else t


def next_period(t, period):
    if period == 0:
        return t.replace(year=t.year + 1)
    if period == 1:
        return t.replace(year=t.year + 1, month=1) if t.month == 12 else t.replace(month=t.month + 1)
    return t + timedelta(days=7 if period == 2 else 1)


def expected_bars(flights, period, value):
    """Bars from the first to the last take-off, each the value of its flights."""
    start = period_start(min(f["takeoff"] for f in flights), period)
    end = period_start(next_period(max(f["takeoff"] for f in flights), period), period)
    bars = []
    while start < end:
        nxt = next_period(start, period)
        bars.append((start.strftime("%m-%y"), value([f for f in flights if start <= f["takeoff"] < nxt])))
        start = nxt
    return bars


def bars(db, stat, period):
    out = []
    for line in run("stats", db, "--stat", str(stat), "--period", str(period)):
        _, label, v = line.split()
        out.append((label, float(v)))
    return out


def close(a, b, rel):
    return all(x[0] == y[0] and abs(x[1] - y[1]) <= rel * max(1.0, abs(y[1])) for x, y in zip(a, b)) and len(a) == len(b)


with tempfile.TemporaryDirectory() as d:
    env["ZARVOGPS_HOME"] = d
    db = os.path.join(d, "LOGBOOK.db")
    flights = []
    paths = []
    step = 3 if COUNT * 3 < 10500 else 1
    for i in range(COUNT):
        p = os.path.join(d, "f%05d.igc" % i)
        # IGC dates have two-digit years: every flight stays before 2050.
        text = vg.igc_text(i * step + (i % 2 if step > 1 else 0), vg.SITES[i % 3], i)
        with open(p, "w", newline="") as f:
            f.write(text)
        paths.append(p)
        flights.append(vg.igc_values(text))
    run("create", db)
    for k in range(0, len(paths), 2000):
        added = [l for l in run("add", db, *paths[k:k + 2000]) if l.startswith("added ")]
        check(f"flights added from {k}", len(added), len(paths[k:k + 2000]))
    con = sqlite3.connect(db)

    # Tree: one node per month from the first take-off to "today", beside GROUP BY.
    counts = dict(con.execute("SELECT strftime('%Y-%m', HoraDespegue), COUNT(*) FROM TablaVuelos GROUP BY 1"))
    first = min(f["takeoff"] for f in flights)
    last_flight = max(f["takeoff"] for f in flights)
    today = (last_flight.year + 1, 3)
    want = []
    for y in range(first.year, today[0] + 1):
        ms = [m for m in months((first.year, first.month), today) if m[0] == y]
        want.append("year %d %d" % (y, sum(counts.get("%04d-%02d" % m, 0) for m in ms)))
        for m in ms:
            want.append("month %04d-%02d %s - %d %d" % (m[0], m[1], calendar.month_name[m[1]], m[0],
                                                          counts.get("%04d-%02d" % m, 0)))
    check("tree", run("tree", db, "--today", "%04d-%02d" % today), want)

    # Statistics by year and month beside sqlite3.
    queries = {1001: "COUNT(*)", 1002: "MAX(altura_maxima)", 1005: "SUM(Duracion)", 1008: "SUM(distancia_total)",
               1009: "SUM(distancia_total) / SUM(Duracion)"}
    for period, fmt in ((0, "%Y"), (1, "%Y-%m")):
        for stat, q in queries.items():
            rows = dict(con.execute(f"SELECT strftime('{fmt}', HoraDespegue), {q} FROM TablaVuelos GROUP BY 1"))
            got = bars(db, stat, period)
            keys = ["%04d" % y for y in range(first.year, last_flight.year + 1)] if period == 0 else \
                ["%04d-%02d" % m for m in months((first.year, first.month), (last_flight.year, last_flight.month))]
            want = [(("01-%s" % k[2:4]) if period == 0 else "%s-%s" % (k[5:7], k[2:4]), float(rows.get(k) or 0))
                    for k in keys]
            if not close(got, want, 1e-6):
                failures.append(f"stats {stat} period {period}: {got[:4]} want {want[:4]}")
            # Python's reading of the IGC files: counts exact, distances within 0.5 %.
            if stat in (1001, 1008):
                value = (lambda fs: float(len(fs))) if stat == 1001 else (lambda fs: sum(f["total"] for f in fs))
                if not close(got, expected_bars(flights, period, value), 0.005):
                    failures.append(f"stats {stat} period {period} beside the IGC files")
    for period in (2, 3):
        if not close(bars(db, 1001, period), expected_bars(flights, period, lambda fs: float(len(fs))), 0):
            failures.append(f"stats 1001 period {period} beside Python")
        if not close(bars(db, 1008, period), expected_bars(flights, period, lambda fs: sum(f["total"] for f in fs)),
                     0.005):
            failures.append(f"stats 1008 period {period} beside Python")

    # An interval is half-open: a take-off at its start counts, one at its end does not.
    times = sorted(f["takeoff"] for f in flights)
    a, b = times[1].strftime("%Y-%m-%d %H:%M:%S"), times[5].strftime("%Y-%m-%d %H:%M:%S")
    check("sum 1001", run("sum", db, "--stat", "1001", "--from", a, "--to", b), ["value 4.000000 weight 4.000000"])
    dur = sum(f["duration"] for f in flights if times[1] <= f["takeoff"] < times[5])
    check("sum 1005", run("sum", db, "--stat", "1005", "--from", a, "--to", b),
          ["value %.6f weight 4.000000" % dur])

    # Calendar rows of every month 1990-2110 and the day labels beside the rows.
    all_months = ["%04d-%02d" % m for m in months((1990, 1), (2110, 12))]
    want = []
    for m in all_months:
        y, mo = int(m[:4]), int(m[5:])
        wd, days = calendar.monthrange(y, mo)
        want.append("month %s rows %d" % (m, (days + wd + 1 - 9) // 7 + 2))
    got = [l for l in run("calendar", db, *all_months)]
    check("calendar rows", [l for l in got if l.startswith("month")], want)
    check("calendar rows beside a week grid", all(
        int(l.split()[3]) == len(calendar.monthcalendar(int(l[6:10]), int(l[11:13]))) for l in want), True)
    sample = "%04d-%02d" % (first.year, first.month)
    rows = con.execute("SELECT CAST(strftime('%d', HoraDespegue) AS INTEGER), IdVuelo FROM TablaVuelos "
                       "WHERE strftime('%Y-%m', HoraDespegue) = ? ORDER BY HoraDespegue", (sample,)).fetchall()
    labels = [l.split()[1:3] for l in run("calendar", db, sample) if l.startswith("day")]
    check("calendar days", [(int(x), int(y)) for x, y in labels], rows)

    # Polars: the fit beside numpy.polyfit, the speed to fly beside a brute-force search.
    rnd = random.Random(7)
    for k in range(20):
        a2, v0, s0 = rnd.uniform(0.0005, 0.003), rnd.uniform(28, 40), rnd.uniform(0.8, 1.4)
        pts = [(round(v, 6), round(a2 * (v - v0) ** 2 + s0 + rnd.uniform(-0.03, 0.03), 6))
               for v in sorted(rnd.uniform(20, 70) for _ in range(rnd.randint(3, 15)))]
        p = os.path.join(d, "p%d.pol" % k)
        with open(p, "w", newline="") as f:
            f.write("version= 1 \r\n" + "".join(" Point=%.6f,%.6f,1\r\n" % pt for pt in pts))
        fit = numpy.polyfit([v for v, _ in pts], [s for _, s in pts], 2)
        vz, wind = rnd.uniform(-2, 0.8), rnd.uniform(-15, 15)
        out = dict(l.split(" ", 1) for l in run("polar", p, "--vz", "%.6f" % vz, "--wind", "%.6f" % wind))
        check(f"polar {k} points", out.get("points"), str(len(pts)))
        # A curve that opens downwards or that no line from the origin touches has no
        # speed to fly.
        if out.get("formula") == "none" or fit[0] <= 0 or fit[2] / fit[0] < 0:
            check(f"polar {k} without formula", out.get("formula") == "none" and out.get("speed") == "0.0000",
                  fit[0] <= 0 or fit[2] / fit[0] < 0)
            continue
        A, B, C = (float(x) for x in out["formula"].split())
        if any(abs(x - y) > 1e-9 * max(abs(y), 1e-12) for x, y in zip((A, B, C), fit)):
            failures.append(f"polar {k}: fit {A, B, C} numpy {list(fit)}")
        grid = numpy.arange(0.0, 200.0, 0.001)
        sink = numpy.polyval(fit, grid) - vz
        glide = numpy.where(sink > 0, (grid + wind) / numpy.where(sink > 0, sink, 1), -numpy.inf)
        best = grid[int(numpy.argmax(glide))]
        if abs(float(out["speed"]) - best) > 0.05:
            failures.append(f"polar {k}: speed {out['speed']} brute force {best:.3f}")

if failures:
    print("\n".join(failures[:30]))
    sys.exit(1)
print("ok")
