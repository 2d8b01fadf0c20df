"""zarvo-view render of a chart against gdalwarp.

A 1200x900 block-pattern BMP calibrated by a north-up UTM 31 MAP file is rendered at
800x600 in the chart's projection (the view fitted by the program); gdalwarp draws the
same extent (from the printed centre and metres per pixel) with nearest sampling. At
least 99 % of our pixels have a colour within 24 per channel of one of GDAL's pixels in
the 3x3 neighbourhood."""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map  # noqa: E402

BIN = sys.argv[1]
VIEW = os.path.join(BIN, "zarvo-view")
W, H, BLOQUE = 1200, 900, 75
VW, VH = 800, 600
E0, N0, PASO = 430000.0, 4583000.0, 10.0


def color(x, y):
    bx, by = x // BLOQUE, y // BLOQUE
    return (17 * bx) % 256, (23 * by) % 256, 255 if (bx + by) % 2 else 0


def lee_bmp(nombre):
    with open(nombre, "rb") as f:
        d = f.read()
    inicio = struct.unpack_from("<I", d, 10)[0]
    w, h, _, bits = struct.unpack_from("<iiHH", d, 18)
    paso = bits // 8
    fila = (paso * w + 3) & ~3
    px = []
    for y in range(abs(h)):
        yy = abs(h) - 1 - y if h > 0 else y
        base = inicio + yy * fila
        px.append([(d[base + paso * x + 2], d[base + paso * x + 1], d[base + paso * x]) for x in range(w)])
    return px


def a_bmp(origen, destino):
    subprocess.run(["gdal_translate", "-q", "-of", "BMP", "-b", "1", "-b", "2", "-b", "3", origen, destino],
                   check=True)


def main():
    d = scratch()
    write_bmp(os.path.join(d, "bloques.bmp"), W, H, color)
    mapa = os.path.join(d, "bloques.map")
    write_map(mapa, "bloques.bmp", [(0, 0, E0, N0), (W, 0, E0 + W * PASO, N0), (0, H, E0, N0 - H * PASO)], W, H)
    nuestra = os.path.join(d, "nuestra.png")
    p = subprocess.run([VIEW, "render", "--size", f"{VW}x{VH}", mapa, nuestra], capture_output=True, text=True)
    check(p.returncode == 0, f"render: {p.stdout}{p.stderr}")
    estado = dict(l.split(" ", 1) for l in p.stdout.splitlines() if " " in l)
    lon, lat = (float(v) for v in estado["center"].split())
    mpp = float(estado["mpp"])
    utm = subprocess.run(["gdaltransform", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32631"], input=f"{lon} {lat}\n",
                         capture_output=True, text=True, check=True).stdout.split()
    e, n = float(utm[0]), float(utm[1])
    referencia = os.path.join(d, "gdal.tif")
    subprocess.run(["gdalwarp", "-q", "-t_srs", "EPSG:32631", "-te", str(e - VW / 2 * mpp), str(n - VH / 2 * mpp),
                    str(e + VW / 2 * mpp), str(n + VH / 2 * mpp), "-ts", str(VW), str(VH), "-r", "near",
                    "-dstnodata", "255", "-of", "GTiff", mapa, referencia], check=True)
    a_bmp(nuestra, os.path.join(d, "nuestra.bmp"))
    a_bmp(referencia, os.path.join(d, "gdal.bmp"))
    a, g = lee_bmp(os.path.join(d, "nuestra.bmp")), lee_bmp(os.path.join(d, "gdal.bmp"))
    buenos = total = 0
    # The scale bar in the bottom right corner is no part of the chart.
    for y in range(VH - 40):
        for x in range(VW - 130):
            total += 1
            c = a[y][x]
            if any(all(abs(c[k] - g[yy][xx][k]) <= 24 for k in range(3))
                   for yy in range(max(0, y - 1), min(VH, y + 2)) for xx in range(max(0, x - 1), min(VW, x + 2))):
                buenos += 1
    check(buenos >= 0.99 * total, f"{buenos} of {total} pixels match GDAL")
    finish()


main()
