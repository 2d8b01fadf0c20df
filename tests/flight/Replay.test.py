#!/usr/bin/env python3
"""The replay as a user sees it.

zarvo-view replay of two flights of different days on one clock, then with the same
start: every step's positions equal gpsbabel's (interpolated every 2 s, then linearly)
within 1 m, the later flight waiting on its first fix. zarvo-view replay-page: the page
passes xmllint, and in headless Chromium each sprite sits at its sample less the hot
spot, at the Mercator pixel (cs2cs) of the flight's position at that sample's time;
a flight named like markup adds no script element; the screenshot is not blank."""

import datetime
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
FLIGHTS = os.path.join(os.environ["ZARVO_TESTDATA"], "flights")
TRI, FLAT = os.path.join(FLIGHTS, "tri.igc"), os.path.join(FLIGHTS, "flat-ffvl-26.37.igc")
failures = []


def run(*args, cwd=None):
    r = subprocess.run([os.path.join(BIN, "zarvo-view"), *args], capture_output=True, text=True, cwd=cwd)
    if r.returncode != 0:
        failures.append(f"{args}: exit {r.returncode}: {r.stderr[-400:]}")
    return r.stdout.splitlines()


def peer_track(igc):
    """gpsbabel's fixes with 2 s interpolation: (UTC seconds, lat, lon), in order."""
    out = subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", igc, "-x", "interpolate,time=2", "-o",
                          "unicsv,utc=0", "-F", "-"], capture_output=True, text=True, check=True).stdout
    fixes = []
    for line in out.splitlines()[1:]:
        f = line.split(",")
        whole, _, fraction = f[5].partition(".")
        t = datetime.datetime.strptime(f[4] + " " + whole, "%Y/%m/%d %H:%M:%S").replace(tzinfo=datetime.timezone.utc)
        fixes.append((t.timestamp() + float("0." + (fraction or "0")), float(f[1]), float(f[2])))
    return fixes


def at(fixes, t):
    """The peer's position at t: the first fix before the start, the last after the end."""
    if t <= fixes[0][0]:
        return fixes[0][1:]
    for a, b in zip(fixes, fixes[1:]):
        if a[0] <= t <= b[0]:
            f = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0
            return a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f
    return fixes[-1][1:]


def metres(p, q):
    dy = (p[0] - q[0]) * 111195
    dx = (p[1] - q[1]) * 111195 * math.cos(math.radians(p[0]))
    return math.hypot(dx, dy)


peers = [peer_track(TRI), peer_track(FLAT)]


def check_replay(label, args, expect_waiting):
    out = run("replay", *args, TRI, FLAT)
    states = set()
    worst = 0
    for line in out:
        f = line.split()
        if f[0] != "pos" or f[2] == "none":
            continue
        i, t, lat, lon, state = int(f[1]), float(f[2]), float(f[3]), float(f[4]), f[5]
        states.add((i, state))
        worst = max(worst, metres((lat, lon), at(peers[i], t)))
    if worst > 1:
        failures.append(f"{label}: position {worst:.2f} m from gpsbabel's")
    if ((1, "waiting") in states) != expect_waiting or (0, "flying") not in states:
        failures.append(f"{label}: states {sorted(states)}")
    if sum(1 for l in out if l.startswith("step ")) < 2:
        failures.append(f"{label}: steps {out[:3]}")


# One clock: the flight of 1 July waits on its first fix while the one of 15 June
# flies; odd steps (7.4 s) fall between the fixes.
check_replay("real time", ["--speed", "37", "--steps", "400"], True)
check_replay("real time fast", ["--ff", "--steps", "40"], True)
check_replay("same start", ["--same-start", "--speed", "37", "--steps", "400"], False)
# Past the end of the shorter flight it shows landed.
end = run("replay", "--same-start", "--speed", "1000", "--step-ms", "1000", "--steps", "20", TRI, FLAT)
if not any(l.split()[:2] == ["pos", "0"] and l.endswith("landed") for l in end):
    failures.append(f"landed: {end[-3:]}")

PROBE = """<script type="text/javascript">
window.addEventListener("load", function () {
  doPause();
  var n = document.getElementsByTagName("script").length, out = [];
  for (var j = 0; j < 20; j++) {
    iCurrentSample = 1 + Math.floor(j * (iSamplesPerTrack - 2) / 19);
    doShowSprites(false);
    for (var i = 0; i < iTracks; i++)
      out.push([iCurrentSample, i, parseInt(sp[i].style.left), parseInt(sp[i].style.top), sp[i].style.display,
                x[i][iCurrentSample], y[i][iCurrentSample]].join(" "));
  }
  var pre = document.createElement("pre");
  pre.id = "probe";
  pre.textContent = "scripts " + n + "\\nfirst " + iMillisecondsFirstSample + " step " +
      iMillisecondsBetweenSamples + "\\n" + out.join("\\n");
  document.body.appendChild(pre);
});
</script>
"""


def chromium(*args):
    return subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--allow-file-access-from-files",
                           *args], capture_output=True, text=True, timeout=120)


def mercator(points):
    text = "".join(f"{lon} {lat}\n" for lat, lon in points)
    out = subprocess.run(["cs2cs", "+proj=longlat +datum=WGS84", "+to", "+proj=merc +datum=WGS84", "-f", "%.4f"],
                         input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def check_page(folder, flights, name):
    page = os.path.join(folder, name)
    out = run("replay-page", *flights, page)
    lint = subprocess.run(["xmllint", "--html", "--noout", page], capture_output=True, text=True)
    if lint.returncode != 0 or lint.stderr.strip():
        failures.append(f"xmllint {name}: {lint.stderr[:300]}")
    state = {l.split()[0]: l.split()[1:] for l in out}
    html = open(page, encoding="latin-1").read()
    probe = os.path.join(folder, "probe.html")
    with open(probe, "w", encoding="latin-1") as f:
        f.write(html.replace("</body>", PROBE + "</body>"))
    r = chromium("--virtual-time-budget=3000", "--dump-dom", "file://" + probe)
    m = re.search(r'<pre id="probe">(.*?)</pre>', r.stdout, re.S)
    if not m:
        failures.append(f"chromium gave no probe for {name}: {r.stderr[-300:]}")
        return None
    lines = m.group(1).splitlines()
    first = float(lines[1].split()[1]) / 1000
    step = float(lines[1].split()[3]) / 1000
    corners = [float(v) for v in state["corners"]]
    (x0, y0), (x1, y1) = mercator([(corners[1], corners[0]), (corners[3], corners[2])])
    w, h = 800, 600
    worst = 0
    for line in lines[2:]:
        n, i, left, top, shown, px, py = line.split()
        n, i, px, py = int(n), int(i), int(px), int(py)
        if px < 0:
            if shown != "none":
                failures.append(f"{name}: sprite {i} shown outside its flight at {n}")
            continue
        if (int(left), int(top)) != (px - 8, py - 4):
            failures.append(f"{name}: sprite {i} at {left},{top} for sample {px},{py}")
        # Index n shows sample n - 1; the times are the machine's local times of the fixes.
        t = first + step * (n - 1)
        offset = first - min(p[0][0] for p in (peers[k] for k in range(len(flights))))
        lat, lon = at(peers[flights_index[flights[i]]], t - offset)
        (mx, my), = mercator([(lat, lon)])
        ex, ey = (mx - x0) / (x1 - x0) * w, (y0 - my) / (y0 - y1) * h
        worst = max(worst, abs(ex - px), abs(ey - py))
    if worst > 1.5:
        failures.append(f"{name}: sprites {worst:.2f} px from the Mercator pixels")
    return lines[0]


flights_index = {TRI: 0, FLAT: 1}
with tempfile.TemporaryDirectory() as d:
    check_page(d, [TRI], "Replay.html")
    # Two flights of different days: one span, each sprite hidden outside its flight.
    check_page(d, [TRI, FLAT], "Two.html")
    if not os.path.exists(os.path.join(d, "Two.jpg")) or not os.path.exists(os.path.join(d, "ico_play.gif")):
        failures.append(f"page files: {sorted(os.listdir(d))}")
    # A flight named like markup stays text: the page's one script and the probe.
    odd = os.path.join(d, "<script>alert(1)<script>.igc")
    shutil.copy(TRI, odd)
    flights_index[odd] = 0
    scripts = check_page(d, [odd], "Odd.html")
    if scripts != "scripts 2":
        failures.append(f"markup in a name: {scripts}")
    shot = os.path.join(d, "shot.png")
    chromium("--virtual-time-budget=3000", "--window-size=820,640", f"--screenshot={shot}",
             "file://" + os.path.join(d, "Replay.html"))
    if os.environ.get("ZARVO_REPLAY_SHOT"):
        shutil.copy(shot, os.environ["ZARVO_REPLAY_SHOT"])
    colours = subprocess.run(["identify", "-format", "%k", shot], capture_output=True, text=True).stdout
    if not colours.isdigit() or int(colours) < 16:
        failures.append(f"screenshot colours: {colours}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
