"""zarvo-net's map catalogue and elevation download against python3 http.server
fixtures on 127.0.0.1: the zipped catalogue gives the rows its SQLite table holds,
in the configured language and visible by rectangle; icons are fetched once and
kept under bare names in the cache folder; edited entries are written back; the
NIMA emulator sees the widened zone with six decimals in the query's order, the
polls are counted, a cancel while polling stops it, "(0.35)" gives 350000 bytes,
an archive without the member named like it fails, and a DTED member becomes a
grid with GDAL's heights and posts."""

import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import urllib.request
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, without_proxy  # noqa: E402

# An icon name with Windows folder steps (a plain file name on Linux).
TRICKY = "sub\\..\\..\\evil.png"
RUNNER = os.path.join(sys.argv[1], "zarvo-net")
HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS = ("IdMapa INTEGER PRIMARY KEY, Tipo INTEGER, Nombre TEXT, Escala REAL, Descripcion TEXT, Precio TEXT,"
           " URL TEXT, URLprivate TEXT, URLicon TEXT, URLexample TEXT, DLLDownload TEXT, DLLDownloadVersion INTEGER,"
           " DLLDownloadParam TEXT, DLLMap TEXT, DLLMapVersion INTEGER, Proto INTEGER, VersionZarvo INTEGER,"
           " Lat1 REAL, Lon1 REAL, Lat2 REAL, Lon2 REAL, LocalName TEXT")


def run(*args, timeout=120):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True, timeout=timeout)
    return r.returncode, r.stdout, r.stderr


def serve(script, *args):
    p = subprocess.Popen([sys.executable, os.path.join(HERE, script), *args], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)
    return p, "http://127.0.0.1:" + p.stdout.readline().strip()


def make_dted(tmp):
    """A DTED level 0 cell (1 degree at 30 seconds) made by gdal_translate from a
    generated grid with negative heights in one corner."""
    from osgeo import gdal, osr
    n = 121
    d = gdal.GetDriverByName("MEM").Create("", n, n, 1, gdal.GDT_Int16)
    step = 1.0 / (n - 1)
    d.SetGeoTransform((2 - step / 2, step, 0, 42 + step / 2, 0, -step))
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(4326)
    d.SetProjection(srs.ExportToWkt())
    import array
    vals = array.array("h", [(x * 7 + y * 3) % 900 - (1000 if x < 5 and y > 115 else 0) for y in range(n) for x in range(n)])
    d.GetRasterBand(1).WriteRaster(0, 0, n, n, vals.tobytes())
    src = os.path.join(tmp, "src.tif")
    gdal.GetDriverByName("GTiff").CreateCopy(src, d)
    out = os.path.join(tmp, "cell.dt0")
    subprocess.run(["gdal_translate", "-q", "-of", "DTED", src, out], check=True)
    return out


def compare_grid(hdr, dted, tmp):
    """The program's grid (header keys, samples in the file beside it) against
    gdal_translate -of AAIGrid of the DTED file."""
    asc = os.path.join(tmp, "cell.asc")
    subprocess.run(["gdal_translate", "-q", "-of", "AAIGrid", dted, asc], check=True)
    head, expected = {}, []
    with open(asc) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0][0].isalpha():
                head[parts[0].lower()] = float(parts[1])
            else:
                expected += [int(float(v)) for v in parts]
    keys = {}
    with open(hdr) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                keys[parts[0].upper()] = parts[1]
    cols, rows = int(keys["NCOLS"]), int(keys["NROWS"])
    check((cols, rows) == (int(head["ncols"]), int(head["nrows"])), f"size: {keys} {head}")
    cell = head["cellsize"]
    check(abs(float(keys["ULXMAP"]) - (head["xllcorner"] + cell / 2)) < 1e-7 and
          abs(float(keys["ULYMAP"]) - (head["yllcorner"] + (rows - 0.5) * cell)) < 1e-7 and
          abs(float(keys["XDIM"]) - cell) < 1e-9 and abs(float(keys["YDIM"]) - cell) < 1e-9, f"posts: {keys} {head}")
    base = os.path.splitext(hdr)[0]
    data = next((base + e for e in (".bil", ".BIL", ".dem", ".DEM") if os.path.exists(base + e)), None)
    check(data is not None, f"no samples beside {hdr}: {os.listdir(os.path.dirname(hdr))}")
    if data:
        import array
        got = array.array("h", open(data, "rb").read())
        if keys.get("BYTEORDER", "I").upper().startswith("M"):
            got.byteswap()
        check(list(got) == expected, "the heights differ from GDAL's")


def make_catalogue(path, host):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE Mapas (%s)" % COLUMNS)
    rows = [
        (3, 2, "|0=Pyrenees|1=Pirineo", 2.7, "", "", "", "", host + "/files/icons/p.png", "", "P.so", 1, "", "", 0,
         0, 633, 42.0, 1.0, 43.0, 2.0, ""),
        (5, 4, "Alps", 0.5, "", "", "", "", "http://" + host + "/files/icons/" + TRICKY, "", "", 0, "", "",
         0, 0, 600, 45.0, 6.0, 47.0, 9.0, ""),
        (9, 1, "|1=Solo", 10.0, "", "", "", "ecwp://s/x.ecw", "", "", "", 0, "", "", 0, 1, 633, 41.5, 0.5, 42.5,
         1.6, ""),
    ]
    db.executemany("INSERT INTO Mapas VALUES (%s)" % ",".join("?" * 22), rows)
    db.commit()
    db.close()
    return rows


def main():
    without_proxy()
    with tempfile.TemporaryDirectory() as tmp:
        www = os.path.join(tmp, "www")
        os.makedirs(os.path.join(www, "download", "plugins"))
        os.makedirs(os.path.join(www, "icons"))
        server, base = serve("Servidor_net_prueba.py", www)
        try:
            host = base[len("http://"):]
            table = os.path.join(tmp, "MapasDescargar.sqlite")
            rows = make_catalogue(table, host)
            with zipfile.ZipFile(os.path.join(www, "download", "plugins", "MapasDescargar.zip"), "w") as z:
                z.write(table, "MapasDescargar.sqlite")
            for name in ("p.png", TRICKY):
                open(os.path.join(www, "icons", name), "wb").write(b"\x89PNG fake")
            files = base + "/files"

            # Rows, visibility by rectangle and the language.
            rc, out, err = run("catalogue", "--server", files, "--rect", "1.5,42.2,1.8,42.4", "--lang", "1")
            check(rc == 0 and out.splitlines() == ["entry 3 2 1 2.7 Pirineo", "entry 9 1 1 10 Solo"],
                  f"visible rows: {rc} {out!r} {err!r}")
            rc, out, err = run("catalogue", "--server", files, "--rect", "1.5,42.2,1.8,42.4", "--lang", "2", "--all")
            check(out.splitlines() == ["entry 3 2 1 2.7 Pyrenees", "entry 5 4 0 0.5 Alps", "entry 9 1 1 10 "],
                  f"all rows, language 2: {out!r}")
            check(len(out.splitlines()) == len(rows), "every row of the table")

            # Icons: fetched with the scheme added, kept under bare names, once.
            cache = os.path.join(tmp, "cache", "web")
            rc, out, err = run("catalogue", "--server", files, "--all", "--icons", cache)
            icons = [l for l in out.splitlines() if l.startswith("icon ")]
            check(icons == [f"icon 3 {cache}/p.png", f"icon 5 {cache}/evil.png", "icon 9 none"], f"icons: {icons}")
            check(sorted(os.listdir(os.path.join(tmp, "cache"))) == ["web"], "nothing beside the cache folder")
            os.remove(os.path.join(www, "icons", "p.png"))
            rc, out, err = run("catalogue", "--server", files, "--all", "--icons", cache)
            check(f"icon 3 {cache}/p.png" in out.splitlines(), f"the cached icon stays: {out!r}")

            # The dialog driven as a user does: the stream needs a newer program.
            r = subprocess.run([os.path.join(sys.argv[1], "zarvo-ui"), "drive", "TForm_Descargador_2005", "--server",
                                files, "--rect", "1.5,42.2,1.8,42.4", "select:1", "download"],
                               capture_output=True, text=True, timeout=120,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            lines = r.stdout.splitlines()
            check(r.returncode == 0 and lines[0] == "result: open" and
                  "message: This map needs a newer version of the program (6.33)" in lines and
                  [l for l in lines if l.startswith("row ")] == ["row Pyrenees", "row "], f"drive: {r.stdout!r}")

            # A missing archive fails; the catalogue written back.
            rc, out, err = run("catalogue", "--server", base + "/nothing")
            check(rc != 0, f"no catalogue: {rc} {out!r}")
            rc, out, err = run("catalogue-save", table, "--text", "Tipo=3|DLLDownload=D.so|DLLDownloadParam=own.mpv",
                               "--text", "IdMapa=77|Tipo=2", "--text", "IdMapa=5|DLLDownloadParam=renamed")
            check(rc == 0 and out.splitlines() == ["saved 2", "kept 77"], f"save: {rc} {out!r} {err!r}")
            db = sqlite3.connect(table)
            got = db.execute("SELECT Tipo, Nombre, DLLDownload, VersionZarvo FROM Mapas WHERE IdMapa > 9").fetchall()
            check(got == [(3, "own.mpv", "D.so", 633)], f"new row: {got}")
            check(db.execute("SELECT Nombre, Tipo FROM Mapas WHERE IdMapa = 5").fetchall() == [("renamed", 4)],
                  "an edited row keeps its kind")
            db.close()
        finally:
            server.stdin.close()
            server.wait()

        # The NIMA service: zone, polls, size, the archive.
        arch = os.path.join(tmp, "nima")
        os.makedirs(arch)
        with zipfile.ZipFile(os.path.join(arch, "Other.zip"), "w") as z:
            z.writestr("Something", b"x")
        nima, nbase = serve("Emulador_nima.py", arch, "3", "Other.zip", "0.35")
        try:
            maps = os.path.join(tmp, "maps")
            os.makedirs(maps)
            rc, out, err = run("dem-download", "--server", nbase, "--kind", "2", "--rect", "2.3,41.2,2.9,41.8",
                               "--out", maps, "--poll-ms", "50")
            lines = out.splitlines()
            check(lines[0] == "zone 1 40 3.4 42.3", f"zone: {lines[:1]}")
            # The monitor is sampled, so a loaded machine may skip a poll's text; the
            # server's log counts them all.
            seen = [int(l.split()[1]) for l in lines if l.startswith("poll ")]
            check(seen and seen == sorted(set(seen)) and set(seen) <= {1, 2, 3}, f"polls seen: {lines}")
            check("size 350000" in lines, f"size: {lines}")
            check(rc == 1 and lines[-1] == "error Error: Sorry, there is not a map avaible for this ZONE.",
                  f"missing member: {rc} {lines[-1:]} {err!r}")
            asked = urllib.request.urlopen(nbase + "/requests").read().decode().splitlines()
            query = [a for a in asked if "rast_imp2.cgi" in a]
            check([a.split("?")[1] for a in asked if a.startswith("/nima/poll?")] == ["n=1", "n=2", "n=3"],
                  f"polls asked: {asked}")
            check(len(query) == 1 and "&centerlat=41.150000&centerlon=2.200000&" in query[0] and
                  query[0].endswith("&top1=42.300000&left1=1.000000&right1=3.400000&bottom1=40.000000"
                                    "&Import=Area+Download"), f"query: {query}")
            check(asked[0].startswith("/dem_nima.dat?"), f"the server is asked first: {asked[:1]}")
        finally:
            nima.stdin.close()
            nima.wait()

        # An archive with its DTED member: the saved grid holds every height of the
        # DTED file, as GDAL reads it, on the same posts.
        dted = make_dted(tmp)
        with zipfile.ZipFile(os.path.join(arch, "aaaaaaaa.zip"), "w") as z:
            z.write(dted, "aaaaaaaa")
        nima, nbase = serve("Emulador_nima.py", arch, "1", "aaaaaaaa.zip", "0.03")
        try:
            maps = os.path.join(tmp, "maps_dted")
            os.makedirs(maps)
            rc, out, err = run("dem-download", "--server", nbase, "--kind", "2", "--rect", "2.3,41.2,2.9,41.8",
                               "--out", maps, "--poll-ms", "50")
            lines = out.splitlines()
            check(rc == 0 and lines[-1].startswith("file "), f"DTED download: {rc} {lines} {err!r}")
            if rc == 0:
                compare_grid(lines[-1][5:], dted, tmp)
        finally:
            nima.stdin.close()
            nima.wait()

        # An archive longer than the ready page announced is not kept.
        with open(os.path.join(arch, "Big.zip"), "wb") as f:
            f.write(random.Random(7).randbytes(300000))
        nima, nbase = serve("Emulador_nima.py", arch, "1", "Big.zip", "0.03")
        try:
            maps = os.path.join(tmp, "maps_big")
            os.makedirs(maps)
            rc, out, err = run("dem-download", "--server", nbase, "--kind", "2", "--rect", "2.3,41.2,2.9,41.8",
                               "--out", maps, "--poll-ms", "50")
            lines = out.splitlines()
            check(rc == 1 and lines[-1].startswith("error The download is longer than the 30000 bytes expected"),
                  f"longer than announced: {rc} {lines[-1:]} {err!r}")
            check(not os.listdir(maps), f"longer than announced leaves nothing: {os.listdir(maps)}")
        finally:
            nima.stdin.close()
            nima.wait()

        # A cancel while polling stops it long before the file is ready; nothing is
        # downloaded.
        nima, nbase = serve("Emulador_nima.py", arch, "50", "Other.zip", "0.35")
        try:
            maps = os.path.join(tmp, "maps2")
            os.makedirs(maps)
            rc, out, err = run("dem-download", "--server", nbase, "--kind", "2", "--rect", "2.3,41.2,2.9,41.8",
                               "--out", maps, "--poll-ms", "50", "--cancel-at", "2")
            lines = out.splitlines()
            polls = [int(l.split()[1]) for l in lines if l.startswith("poll ")]
            check(rc == 1 and lines[-1].startswith("error ") and polls and 2 <= polls[-1] < 10 and
                  not any(l.startswith("size") for l in lines), f"cancel: {rc} {lines}")
            check(os.listdir(maps) == [], f"nothing downloaded: {os.listdir(maps)}")
        finally:
            nima.stdin.close()
            nima.wait()
    return finish()


if __name__ == "__main__":
    sys.exit(main())
