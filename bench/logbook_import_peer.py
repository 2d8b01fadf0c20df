#!/usr/bin/python3
"""A minimal importer of IGC flights into SQLite, the peer of `zarvo-logbook add`: per
file the B records read, take-off time, duration, highest and lowest altitude, the
straight and the path distance, one row each in a table of the logbook's flight
columns, committed per flight as the logbook stores each one.
  logbook_import_peer.py DB IGC...
  logbook_import_peer.py --flights DIR COUNT   writes COUNT flights made from the
      shared real flights (one a day from 1 January 2010) and prints their paths"""

import math
import os
import sqlite3
import sys
from datetime import date, timedelta

R = 6371000.0
SHARED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "testdata", "flights")
NAMES = ("tri.igc", "flat-ffvl-26.37.igc", "marcourt.igc")


def metres(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * R * math.asin(min(1.0, math.sqrt(h)))


def fixes(path):
    day, out = "", []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("HFDTE"):
                day = line.rstrip()[-6:] if not line.startswith("HFDTEDATE:") else line[10:16]
            elif line.startswith("B") and len(line) >= 35:
                lat = int(line[7:9]) + int(line[9:14]) / 60000
                lon = int(line[15:18]) + int(line[18:23]) / 60000
                t = int(line[1:3]) * 3600 + int(line[3:5]) * 60 + int(line[5:7])
                out.append((-lat if line[14] == "S" else lat, -lon if line[23] == "W" else lon, t, int(line[30:35])))
    return day, out


def importa(db, paths):
    c = sqlite3.connect(db)
    c.execute("CREATE TABLE IF NOT EXISTS TablaVuelos (IdVuelo INTEGER PRIMARY KEY, HoraDespegue TEXT, Duracion REAL,"
              " altura_maxima INTEGER, altura_minima INTEGER, distancia_lineal REAL, distancia_total REAL,"
              " NombreSitio TEXT, lenf INTEGER, IGC BLOB)")
    for p in paths:
        day, f = fixes(p)
        if len(f) < 2:
            continue
        total = sum(metres(f[i - 1], f[i]) for i in range(1, len(f)))
        alts = [x[3] for x in f]
        blob = open(p, "rb").read()
        c.execute("INSERT INTO TablaVuelos (HoraDespegue, Duracion, altura_maxima, altura_minima, distancia_lineal,"
                  " distancia_total, NombreSitio, lenf, IGC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  (f"{day} {f[0][2]}", f[-1][2] - f[0][2], max(alts), min(alts), metres(f[0], f[-1]), total,
                   os.path.basename(p), len(blob), blob))
        c.commit()
    c.close()


def vuelos(folder, count):
    texts = [open(os.path.join(SHARED, n), encoding="latin-1").read().splitlines() for n in NAMES]
    paths = []
    for k in range(count):
        d = (date(2010, 1, 1) + timedelta(days=k)).strftime("%d%m%y")
        lines = [("HFDTEDATE:" + d + l[16:] if l.startswith("HFDTEDATE:") else "HFDTE" + d) if l.startswith("HFDTE")
                 else l for l in texts[k % len(texts)]]
        paths.append(os.path.join(folder, "v%04d.igc" % k))
        with open(paths[-1], "w", encoding="latin-1", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
    return paths


if __name__ == "__main__":
    if sys.argv[1] == "--flights":
        print("\n".join(vuelos(sys.argv[2], int(sys.argv[3]))))
    else:
        importa(sys.argv[1], sys.argv[2:])
