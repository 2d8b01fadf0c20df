"""Generated IGC flights for the logbook checks, the values a reader of the files
finds in them, and a flight book written from its published layout."""

import math
import random
import struct
from datetime import datetime, timedelta

SITES = [("Alpha", 45.90, 6.40), ("Bravo", 46.20, 7.10), ("Charlie", 44.70, 5.90)]


def igc_text(day, site, seed, fixes=40, valid=True):
    """One flight on its own day: a walk from the site with every fix 10 s apart."""
    rnd = random.Random(seed)
    name, lat, lon = site
    start = datetime(2020, 1, 1, 9, 0, 0) + timedelta(days=day, seconds=rnd.randint(0, 7200))
    lines = ["AXGD001 generated", "HFDTE%s" % start.strftime("%d%m%y"), "HFPLTPILOTINCHARGE:Tester",
             "HOSITSite:%s" % name]
    alt = 1000 + rnd.randint(0, 500)
    for i in range(fixes):
        t = start + timedelta(seconds=10 * i)
        lat += rnd.uniform(-0.002, 0.002)
        lon += rnd.uniform(-0.002, 0.002)
        alt = max(0, alt + rnd.randint(-30, 30))
        lines.append("B%s%s%s%s%05d%05d" % (t.strftime("%H%M%S"), coord(lat, 2, "NS"), coord(lon, 3, "EW"),
                                            "A" if valid else "V", alt, alt))
    return "\r\n".join(lines) + "\r\n"


def coord(v, width, letters):
    a = abs(v)
    d = int(a)
    m = round((a - d) * 60000)
    if m == 60000:
        d, m = d + 1, 0
    return "%0*d%05d%s" % (width, d, m, letters[0] if v >= 0 else letters[1])


def igc_values(text):
    """Take-off (UTC), duration, total distance and highest altitude read from B records."""
    fixes = []
    date = None
    for l in text.splitlines():
        if l.startswith("HFDTE"):
            date = datetime.strptime(l[5:11], "%d%m%y")
        if l.startswith("B") and len(l) >= 35:
            t = date + timedelta(hours=int(l[1:3]), minutes=int(l[3:5]), seconds=int(l[5:7]))
            lat = int(l[7:9]) + int(l[9:14]) / 60000.0
            lat = lat if l[14] == "N" else -lat
            lon = int(l[15:18]) + int(l[18:23]) / 60000.0
            lon = lon if l[23] == "E" else -lon
            fixes.append((t, lat, lon, int(l[30:35])))
    total = sum(haversine(a[1], a[2], b[1], b[2]) for a, b in zip(fixes, fixes[1:]))
    return {"takeoff": fixes[0][0], "duration": (fixes[-1][0] - fixes[0][0]).total_seconds(),
            "total": total, "max_alt": max(f[3] for f in fixes)}


def haversine(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371000.0 * math.asin(math.sqrt(a))


def fbk_string(s):
    b = s.encode("utf-8")
    return struct.pack("<H", len(b)) + b + b"\0"


def write_fbk(path, flights):
    """flights: dicts with id, block (the track in the own text format), takeoff (a
    datetime), duration, site, total, max_alt. Index version 3 after the blocks."""
    blocks = b""
    records = []
    acc = 0.0
    for n, f in enumerate(sorted(flights, key=lambda f: f["takeoff"]), 1):
        block = ("INITRACK %d \r\n " % f["id"]).encode() + f["block"]
        pos = 48 + len(blocks)
        blocks += block
        acc += f["duration"]
        t = f["takeoff"]
        rec = struct.pack("<iiii5ifdd", f["id"], pos, len(block), n, t.day, t.month, t.year, t.hour, t.minute,
                          float(t.second), f["duration"], acc)
        rec += fbk_string(f["site"]) + fbk_string("")
        rec += struct.pack("<6i", 0, 0, 0, 0, f["max_alt"], 0)
        rec += struct.pack("<6d", 0, 0, 0, f["total"], 0, 0)
        rec += fbk_string("")
        rec += struct.pack("<ddfBB", 0, 0, -9999.0, 0, 0)
        records.append(rec)
    index = struct.pack("<ii", len(records), 3) + b"".join(records)
    with open(path, "wb") as out:
        out.write(struct.pack("<ii", 1, 48 + len(blocks)) + b"\0" * 40 + blocks + index)
