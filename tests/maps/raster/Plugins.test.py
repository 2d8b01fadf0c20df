"""Map plug-ins through the runners, over the test plug-in of plugin_prueba/:
- zarvo-map plugins lists the plug-in with the entry points nm -D shows it exports
  and the types it declares, and names the version-3 twin with the refusal text;
- a zone of its raster type is its known pattern;
- its calibration type and its own raster calibrate charts, and such a chart
  saved as JPEG 2000 reads in GDAL with the pattern and the calibration;
- its track file, converted to GPX by zarvo-track, reads in gpsbabel as the GPX
  the track file was made from;
- its waypoint file reads in zarvo-wpt;
- a zone the plug-in answers with a file outside the temporary folder leaves that
  file in place."""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from datetime import datetime, timezone

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import filas_bmp, write_bmp, zarvo_map  # noqa: E402

BIN = sys.argv[1]
PLUGINS = os.path.join(BIN, "plugins")
MAP = os.path.join(BIN, "zarvo-map")

GPX = """<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="zarvo tests" xmlns="http://www.topografix.com/GPX/1/1">
<trk><name>Ridge</name><trkseg>
<trkpt lat="42.250000" lon="2.500000"><ele>1200.0</ele><time>2023-11-14T22:13:20Z</time></trkpt>
<trkpt lat="42.251250" lon="2.502500"><ele>1212.5</ele><time>2023-11-14T22:13:30Z</time></trkpt>
<trkpt lat="42.253000" lon="2.505125"><ele>1230.0</ele><time>2023-11-14T22:13:45Z</time></trkpt>
<trkpt lat="42.249500" lon="2.507000"><ele>1190.0</ele><time>2023-11-14T22:14:20Z</time></trkpt>
</trkseg></trk></gpx>
"""


def patron(x, y):
    return (x % 256, y % 256, 255 if ((x >> 5) + (y >> 5)) & 1 else 0)


def rgb(filas, x, y):
    fila = filas[y]
    return (fila[3 * x + 2], fila[3 * x + 1], fila[3 * x])


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def listado():
    p = run([MAP, "plugins", "--dir", PLUGINS])
    check(p.returncode == 0, f"plugins: {p.stdout}{p.stderr}")
    entradas = {l.split()[1] for l in p.stdout.splitlines() if l.startswith("entry ")}
    nm = run(["nm", "-D", "--defined-only", os.path.join(PLUGINS, "ZarvoPlugIn_Prueba.so")]).stdout.split()
    exportadas = {s for s in nm if s.startswith("ZarvoPlugIn_")} - {"ZarvoPlugIn_Prueba_Abiertos"}
    check(entradas == exportadas, f"entry points {sorted(entradas)} != nm -D {sorted(exportadas)}")
    lineas = p.stdout.splitlines()
    check(lineas[0] == "plugin ZarvoPlugIn_Prueba.so version test 1.0 private 7", lineas[0])
    check([l for l in lineas if l.startswith("type ")] ==
          ["type 2 pzc 0 Test calibration", "type 1 pzr 0 Test pattern raster", "type 3 pdm 0 Test elevation",
           "type 6 pvc 1 Test vector",
           "type 8 ptk 0 Test track", "type 9 pwp 0 Test waypoints"], p.stdout)
    check("Error reading plugin: ZarvoPlugIn_Viejo.so Error: This PlugIn is compatible with an older version "
          "of ZarvoGPS." in p.stderr, p.stderr)


def raster(d):
    # The runs' temporary folder, which the settings keep.
    temporal = os.path.join(d, "temp")
    os.makedirs(temporal)
    opciones = ["--set", f"Directorios/Temporal={temporal}", "--plugins", PLUGINS]
    pzr = os.path.join(d, "a.pzr")
    with open(pzr, "w") as f:
        f.write("PZR 300 200\ngeo 2 42 3 41\n")
    png = os.path.join(d, "zona.bmp")
    zarvo_map(MAP, ["zone"] + opciones + [pzr, "--src", "10,20,256,128", "--size", "256x128", png])
    filas = filas_bmp(png)
    mal = [(x, y) for y in range(128) for x in range(256) if rgb(filas, x, y) != patron(10 + x, 20 + y)]
    check(not mal, f"zone pixels differ from the pattern at {mal[:5]}")

    pzc = os.path.join(d, "b.pzc")
    with open(pzc, "w") as f:
        f.write("image a.pzr\nsize 300 200\ngeo 2 42 3 41\n")
    for chart in (pzr, pzc):
        lineas = zarvo_map(MAP, ["info"] + opciones + [chart])
        esquinas = [l for l in lineas if l.startswith("corner ")]
        check(esquinas == ["corner 0 2.000000000 42.000000000", "corner 1 3.000000000 42.000000000",
                           "corner 2 3.000000000 41.000000000", "corner 3 2.000000000 41.000000000"],
              f"{chart}: {esquinas}")

    jp2 = os.path.join(d, "a.jp2")
    zarvo_map(MAP, ["save"] + opciones + [pzr, jp2])
    try:
        from osgeo import gdal
    except ImportError:
        gdal = None
    if gdal:
        ds = gdal.Open(jp2)
        check(ds.GetGeoTransform() == (2.0, 1 / 300, 0.0, 42.0, 0.0, -1 / 200) or
              all(abs(a - b) < 1e-12 for a, b in zip(ds.GetGeoTransform(), (2.0, 1 / 300, 0.0, 42.0, 0.0, -1 / 200))),
              f"JP2 geotransform {ds.GetGeoTransform()}")
        bandas = ds.ReadAsArray()
        mal = [(x, y) for y in range(0, 200, 7) for x in range(0, 300, 7)
               if tuple(int(v) for v in bandas[:, y, x]) != patron(x, y)]
        check(not mal, f"JP2 pixels differ from the pattern at {mal[:5]}")

    # A zone answered with the user's own file: read, never moved or deleted.
    fuera = os.path.join(d, "mine.bmp")
    write_bmp(fuera, 16, 16, lambda x, y: (200, 10, 10))
    with open(os.path.join(d, "c.pzr"), "w") as f:
        f.write(f"PZR 16 16\ngeo 2 42 3 41\nzona! {fuera}\n")
    salida = os.path.join(d, "c.bmp")
    zarvo_map(MAP, ["zone"] + opciones + [os.path.join(d, "c.pzr"), "--src", "0,0,16,16", "--size", "16x16", salida])
    check(os.path.exists(fuera), "the plug-in's zone file outside the temporary folder was removed")
    check(rgb(filas_bmp(salida), 3, 3) == (200, 10, 10), "the zone file was not read")


def csv_gpsbabel(gpx, d, nombre):
    salida = os.path.join(d, nombre)
    p = run(["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv,utc=0", "-F", salida])
    check(p.returncode == 0, f"gpsbabel {gpx}: {p.stderr}")
    with open(salida) as f:
        return f.read().splitlines()


def track(d):
    fuente = os.path.join(d, "fuente.gpx")
    with open(fuente, "w") as f:
        f.write(GPX)
    ns = {"g": "http://www.topografix.com/GPX/1/1"}
    raiz = ET.fromstring(GPX)
    lineas = ["name " + raiz.find(".//g:trk/g:name", ns).text]
    for p in raiz.iterfind(".//g:trkpt", ns):
        t = datetime.strptime(p.find("g:time", ns).text, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=timezone.utc)
        lineas.append(f"{p.get('lon')} {p.get('lat')} {p.find('g:ele', ns).text} {int(t.timestamp())}")
    ptk = os.path.join(d, "t.ptk")
    with open(ptk, "w") as f:
        f.write("\n".join(lineas) + "\n")
    salida = os.path.join(d, "t.gpx")
    p = run([os.path.join(BIN, "zarvo-track"), "convert", "--plugins", PLUGINS, ptk, salida])
    check(p.returncode == 0, f"zarvo-track convert: {p.stdout}{p.stderr}")
    # Positions are held as floats: equal within their precision (about 2e-6
    # degrees here); times and altitudes exactly.
    a, b = csv_gpsbabel(fuente, d, "a.csv"), csv_gpsbabel(salida, d, "b.csv")
    check(len(a) == 5 and len(b) == 5 and a[0] == b[0], f"gpsbabel: {a} {b}")
    for x, y in zip(a[1:], b[1:]):
        x, y = x.split(","), y.split(",")
        cerca = all(abs(float(x[i]) - float(y[i])) < 3e-6 for i in (1, 2))
        check(cerca and x[3:] == y[3:] and x[0] == y[0], f"gpsbabel reads {y} from the plug-in's track, {x} from its source")
    p = run([os.path.join(BIN, "zarvo-track"), "info", "--plugins", PLUGINS, ptk])
    check(p.returncode == 0 and "points=4" in p.stdout, f"zarvo-track info: {p.stdout}{p.stderr}")


def waypoints(d):
    pwp = os.path.join(d, "w.pwp")
    with open(pwp, "w") as f:
        f.write("2.5 42.25 Top;Summit;Flag\n2.6 42.3 Lake;;\n")
    p = run([os.path.join(BIN, "zarvo-wpt"), "dump", "--plugins", PLUGINS, pwp])
    check(p.returncode == 0 and p.stdout.startswith("# 2 waypoints") and "Top" in p.stdout and "Lake" in p.stdout,
          f"zarvo-wpt dump: {p.stdout}{p.stderr}")


def main():
    listado()
    with tempfile.TemporaryDirectory() as d:
        raster(d)
        track(d)
        waypoints(d)
    finish()


main()
