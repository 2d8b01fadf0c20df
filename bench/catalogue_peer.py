"""Times the whole catalogue run of zarvo-net beside python3 doing the same work, in
one run: a zipped catalogue of 10,000 entries served by the test server on
127.0.0.1 is fetched, unpacked, read, put into one language and filtered by a
rectangle. Prints the median wall time of each over the runs and their ratio;
both must list the same entries.

usage: /usr/bin/python3 bench/catalogue_peer.py BIN [--runs N]
"""

import argparse
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "tests", "net", "Servidor_net_prueba.py")
RECT = (-5.0, 35.0, 10.0, 45.0)

PEER = r'''
import io, sqlite3, sys, tempfile, urllib.request, zipfile
base, w, s, e, n = sys.argv[1], *map(float, sys.argv[2:6])
data = urllib.request.urlopen(base + "/download/plugins/MapasDescargar.zip").read()
with tempfile.NamedTemporaryFile(suffix=".db") as f:
    f.write(zipfile.ZipFile(io.BytesIO(data)).read("MapasDescargar.sqlite"))
    f.flush()
    def lang(t, l=1):
        if "|" not in t:
            return t
        keep = ""
        for p in filter(None, t.split("|")):
            k, _, v = p.partition("=")
            k = int(k) if k.strip().lstrip("-").isdigit() else 0
            if k == l:
                return v
            if k == 0:
                keep = v
        return keep
    for r in sqlite3.connect(f.name).execute("SELECT * FROM Mapas"):
        lat1, lon1, lat2, lon2 = r[17], r[18], r[19], r[20]
        if min(lon1, lon2) <= e and max(lon1, lon2) >= w and min(lat1, lat2) <= n and max(lat1, lat2) >= s:
            print("entry", r[0], r[1], 1, "%g" % r[3], lang(r[2]))
'''


def make(path, n):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE Mapas (IdMapa INTEGER PRIMARY KEY, Tipo INTEGER, Nombre TEXT, Escala REAL,"
               " Descripcion TEXT, Precio TEXT, URL TEXT, URLprivate TEXT, URLicon TEXT, URLexample TEXT,"
               " DLLDownload TEXT, DLLDownloadVersion INTEGER, DLLDownloadParam TEXT, DLLMap TEXT,"
               " DLLMapVersion INTEGER, Proto INTEGER, VersionZarvo INTEGER, Lat1 REAL, Lon1 REAL, Lat2 REAL,"
               " Lon2 REAL, LocalName TEXT)")
    rows = []
    for i in range(n):
        lat, lon = -60 + i % 120, -170 + i * 7 % 340
        rows.append((i + 1, 2, "|0=Map %d|1=Mapa %d|4=Karte" % (i, i), 2.5,
                     "|0=A map of the area with its roads|1=Un mapa de la zona", "|0=free|1=gratis",
                     "http://w/m.html", "", "", "", "P.so", 1, "", "", 0, 0, 633, lat, lon, lat + 1, lon + 1, ""))
    db.executemany("INSERT INTO Mapas VALUES (%s)" % ",".join("?" * 22), rows)
    db.commit()
    db.close()


def timed(cmd):
    t = time.perf_counter()
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return time.perf_counter() - t, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        www = os.path.join(tmp, "www", "download", "plugins")
        os.makedirs(www)
        table = os.path.join(tmp, "MapasDescargar.sqlite")
        make(table, 10000)
        with zipfile.ZipFile(os.path.join(www, "MapasDescargar.zip"), "w", zipfile.ZIP_DEFLATED) as z:
            z.write(table, "MapasDescargar.sqlite")
        server = subprocess.Popen([sys.executable, SERVER, os.path.join(tmp, "www")], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        base = "http://127.0.0.1:%s/files" % server.stdout.readline().strip()
        rect = ",".join("%g" % v for v in RECT)
        ours = [os.path.join(a.bin, "zarvo-net"), "catalogue", "--server", base, "--rect", rect, "--lang", "1"]
        peer = ["/usr/bin/python3", "-c", PEER, base, *map(str, RECT)]
        times = {"zarvo-net": [], "python3": []}
        outs = {}
        try:
            for _ in range(a.runs):
                for name, cmd in (("zarvo-net", ours), ("python3", peer)):
                    wall, out = timed(cmd)
                    times[name].append(wall)
                    outs[name] = out
        finally:
            server.stdin.close()
            server.wait()
    same = outs["zarvo-net"].splitlines() == outs["python3"].splitlines()
    for name, t in times.items():
        print("%-10s median %.3f s (min %.3f, max %.3f), %d entries" %
              (name, statistics.median(t), min(t), max(t), len(outs[name].splitlines())))
    print("ratio %.2f; same entries: %s" % (statistics.median(times["zarvo-net"]) / statistics.median(times["python3"]),
                                            "yes" if same else "NO"))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
