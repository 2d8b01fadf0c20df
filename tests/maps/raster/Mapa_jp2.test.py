"""JPEG 2000 charts against GDAL.

Lossless JP2 files made by gdal_translate (JP2OpenJPEG) on UTM 31 north:
- zarvo-map info gives the corners gdalinfo gives, within 1e-9 degrees;
- zones at 1:1 of a large image (read by tiles) equal gdal_translate -srcwin
  exactly, at the edges too;
- a chart written as JP2 by zarvo-map save, from a small image (loaded whole) and
  from a large one (read by zones), reads in gdalinfo with the source's
  geotransform and spatial reference, and its pixels are the source's;
- a JP2 on a projection without an ECW name opens uncalibrated;
- ECW names, ecwp:// addresses, MrSID files and TOP50 maps are refused with
  their texts."""

import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import filas_bmp, zarvo_map  # noqa: E402

BIN = sys.argv[1]
MAP = os.path.join(BIN, "zarvo-map")
LONLAT = "+proj=longlat +datum=WGS84"


def patron(nombre, w, h):
    """An RGB pattern as a binary PPM."""
    with open(nombre, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        for y in range(h):
            cy = math.cos(y / 53.0)
            f.write(bytes(v for x in range(w)
                          for v in (x % 256, y % 256, int(128 + 127 * math.sin(x / 37.0) * cy))))


def jp2(d, nombre, w, h, srs="EPSG:32631", ullr=None):
    ppm = os.path.join(d, nombre + ".ppm")
    patron(ppm, w, h)
    ruta = os.path.join(d, nombre + ".jp2")
    x0, y0 = 430000.0, 4584000.0
    ullr = ullr or (x0, y0, x0 + 2.5 * w, y0 - 2.5 * h)
    subprocess.run(["gdal_translate", "-q", "-of", "JP2OpenJPEG", "-co", "REVERSIBLE=YES", "-co", "QUALITY=100",
                    "-a_srs", srs, "-a_ullr", *map(str, ullr), ppm, ruta], check=True)
    return ruta


def gdalinfo(ruta):
    return json.loads(subprocess.run(["gdalinfo", "-json", ruta], capture_output=True, text=True,
                                     check=True).stdout)


def esquinas_gdal(ruta):
    c = gdalinfo(ruta)["cornerCoordinates"]
    texto = "".join(f"{c[k][0]:.6f} {c[k][1]:.6f}\n" for k in ("upperLeft", "upperRight", "lowerRight", "lowerLeft"))
    out = subprocess.run(["gdaltransform", "-s_srs", "EPSG:32631", "-t_srs", LONLAT, "-output_xy"], input=texto,
                         capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def esquinas(ruta):
    lineas = zarvo_map(MAP, ["info", ruta])
    return [tuple(float(v) for v in l.split()[2:4]) for l in lineas if l.startswith("corner ")]


def zona_igual(d, ruta, x, y, w, h):
    nuestra, suya = os.path.join(d, "n.bmp"), os.path.join(d, "g.bmp")
    p = subprocess.run([MAP, "zone", ruta, "--src", f"{x},{y},{w},{h}", "--size", f"{w}x{h}", nuestra],
                       capture_output=True, text=True)
    check(p.returncode == 0, f"zone {ruta}: {p.stdout}{p.stderr}")
    subprocess.run(["gdal_translate", "-q", "-of", "BMP", "-srcwin", str(x), str(y), str(w), str(h), ruta, suya],
                   check=True)
    if p.returncode == 0:
        check(filas_bmp(nuestra) == filas_bmp(suya), f"{ruta}: zone {x},{y} {w}x{h} differs from gdal_translate")


def escrita(d, fuente):
    salida = os.path.join(d, "salida.jp2")
    zarvo_map(MAP, ["save", fuente, salida])
    if not os.path.exists(salida):
        check(False, f"{fuente}: nothing written")
        return
    a, b = gdalinfo(fuente), gdalinfo(salida)
    check(b.get("driverShortName") == "JP2OpenJPEG", f"written file: {b.get('driverShortName')}")
    ta, tb = a["geoTransform"], b.get("geoTransform", [0] * 6)
    check(max(abs(p - q) for p, q in zip(ta, tb)) <= 1e-6, f"geotransform {tb} against {ta}")
    epsg = b.get("stac", {}).get("proj:epsg")
    check(epsg == 32631, f"written spatial reference: EPSG {epsg}")
    g1, g2 = os.path.join(d, "g1.bmp"), os.path.join(d, "g2.bmp")
    for r, g in ((fuente, g1), (salida, g2)):
        subprocess.run(["gdal_translate", "-q", "-of", "BMP", r, g], check=True)
    check(filas_bmp(g1) == filas_bmp(g2), f"{fuente}: the written JP2 has other pixels")
    os.remove(salida)


def main():
    with tempfile.TemporaryDirectory() as d:
        pequena = jp2(d, "pequena", 600, 400)
        nuestras, suyas = esquinas(pequena), esquinas_gdal(pequena)
        check(len(nuestras) == 4, f"corners: {nuestras}")
        for n in nuestras:
            peor = min(max(abs(n[0] - s[0]), abs(n[1] - s[1])) for s in suyas)
            check(peor <= 1e-9, f"corner {n}: {peor:.3g} degrees from gdalinfo's")
        grande = jp2(d, "grande", 2600, 2100)
        for zona in [(1000, 700, 1024, 768), (0, 0, 300, 200), (2600 - 333, 2100 - 211, 333, 211)]:
            zona_igual(d, grande, *zona)

        for fuente in (pequena, grande):
            escrita(d, fuente)

        mercator = jp2(d, "mercator", 64, 64, "EPSG:3857", (100000, 5000000, 100640, 4999360))
        p = subprocess.run([MAP, "info", mercator], capture_output=True, text=True)
        lineas = p.stdout.splitlines()
        check(p.returncode == 0 and sum(l.startswith("corner ") and l.endswith(" fail") for l in lineas) == 4,
              f"uncalibrated JP2: {p.stdout}{p.stderr}")

        for nombre, texto in [(os.path.join(d, "a.ecw"), "ECW images are not available: "),
                              ("ecwp://example.invalid/a.ecw", "ECW images are not available: ecwp://"),
                              (os.path.join(d, "a.sid"), "MrSID images are not available"),
                              (os.path.join(d, "a.top50"), "TOP50 maps are not available")]:
            if not nombre.startswith("ecwp"):
                open(nombre, "wb").close()
            p = subprocess.run([MAP, "info", nombre], capture_output=True, text=True)
            check(p.returncode != 0 and texto in p.stdout + p.stderr, f"{nombre}: {p.stdout}{p.stderr}")
    finish()


main()
