"""Grids from level lines through zarvo-dem against gdal_grid: level lines every 50 m of
an analytic cone and of a two-peak surface (contoured by GDAL on a fine grid), turned
into a grid by `grid-from-lines` and by gdal_grid's nearest-three inverse distance
(invdistnn, power 1, exactly three points within ten cells) over the same points at
the same nodes. At least 95 % of the nodes that hold data in both agree within 1 m.
A node placed on a line point takes its altitude; lines all at 0 make no grid unless
zeros are kept; zero-polygon sets the nodes inside the polygon to 0 and no other."""

import os
import subprocess
import sys
import tempfile

import numpy as np
from osgeo import gdal, ogr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Utm31 import A_GEO, A_UTM  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-dem")
gdal.UseExceptions()
CELDA = 20.0

X0, Y0 = 400000.0, 4700000.0


def dem(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def cono(x, y):
    return np.maximum(1000 - 0.5 * np.hypot(x - 3000, y - 3000), 0)


def dos_picos(x, y):
    return (200 + 900 * np.exp(-((x - 2000) ** 2 + (y - 2500) ** 2) / (2 * 700.0**2))
            + 600 * np.exp(-((x - 4200) ** 2 + (y - 3600) ** 2) / (2 * 500.0**2)))


def lineas(superficie, path):
    """Level lines every 50 m of the surface over 6 km square, as a line file; returns
    the points as zarvo-dem holds them (float positions) projected back to UTM."""
    n = 601
    v, u = np.mgrid[0:n, 0:n]
    z = superficie(u * 10.0, (n - 1 - v) * 10.0).astype(np.float32)
    mem = gdal.GetDriverByName("MEM").Create("", n, n, 1, gdal.GDT_Float32)
    mem.SetGeoTransform((X0 - 5, 10, 0, Y0 + (n - 1) * 10 + 5, 0, -10))
    mem.GetRasterBand(1).WriteArray(z)
    fuente = ogr.GetDriverByName("Memory").CreateDataSource("")
    capa = fuente.CreateLayer("c")
    capa.CreateField(ogr.FieldDefn("id", ogr.OFTInteger))
    capa.CreateField(ogr.FieldDefn("h", ogr.OFTReal))
    gdal.ContourGenerate(mem.GetRasterBand(1), 50, 25, [], 0, 0, capa, 0, 1)
    texto, puntos = [], []
    for f in capa:
        h = f.GetField("h")
        if h < 50:
            continue
        g = f.GetGeometryRef()
        texto.append("line 0")
        for i in range(g.GetPointCount()):
            lon, lat, _ = A_GEO.TransformPoint(g.GetX(i), g.GetY(i))
            lon, lat = float(np.float32(lon)), float(np.float32(lat))
            texto.append("%.9g %.9g %g" % (lon, lat, h))
            x, y, _ = A_UTM.TransformPoint(lon, lat)
            puntos.append((x, y, h))
    with open(path, "w") as s:
        s.write("\n".join(texto) + "\n")
    return puntos


def nodos(path):
    d = gdal.Open(path)
    a = d.GetRasterBand(1).ReadAsArray().astype(float)
    return a, d.GetGeoTransform()


def compara(nombre, superficie, carpeta):
    txt = os.path.join(carpeta, nombre + ".txt")
    puntos = lineas(superficie, txt)
    hdr = os.path.join(carpeta, nombre + ".hdr")
    rc, out, err = dem("grid-from-lines", txt, "--cell", str(CELDA), "--proj", "NUTM31", hdr)
    check(rc == 0, nombre + ": grid-from-lines runs: " + err)
    if rc != 0:
        return
    nuestro, gt = nodos(os.path.join(carpeta, nombre + ".dem"))
    filas, columnas = nuestro.shape
    # gdal_grid gives cell centres: our nodes are the centres of its cells.
    csv = os.path.join(carpeta, nombre + ".csv")
    with open(csv, "w") as s:
        s.write("x,y,z\n" + "".join("%.3f,%.3f,%g\n" % p for p in puntos))
    vrt = os.path.join(carpeta, nombre + ".vrt")
    with open(vrt, "w") as s:
        s.write('<OGRVRTDataSource><OGRVRTLayer name="%s"><SrcDataSource>%s</SrcDataSource>'
                '<GeometryType>wkbPoint</GeometryType><GeometryField encoding="PointFromColumns" '
                'x="x" y="y" z="z"/></OGRVRTLayer></OGRVRTDataSource>' % (nombre, csv))
    x0, y0 = gt[0] + gt[1] / 2, gt[3] + gt[5] / 2
    tif = os.path.join(carpeta, nombre + "_gdal.tif")
    subprocess.run(["gdal_grid", "-q", "-a", "invdistnn:power=1.0:max_points=3:min_points=3:radius=%g:nodata=-9999"
                    % (10 * CELDA), "-txe", str(x0 - CELDA / 2), str(x0 + (columnas - 0.5) * CELDA),
                    "-tye", str(y0 + CELDA / 2), str(y0 - (filas - 0.5) * CELDA),
                    "-outsize", str(columnas), str(filas), "-ot", "Float64", "-l", nombre, vrt, tif], check=True)
    suyo, gt2 = nodos(tif)
    if gt2[5] > 0:
        suyo = suyo[::-1]
    ambos = (nuestro > -9998) & (suyo > -9998)
    cerca = np.abs(nuestro - np.trunc(suyo)) <= 1.0
    parte = cerca[ambos].mean()
    print("%s: %d x %d nodes, %d with data in both, %.2f %% within 1 m, worst %.1f m"
          % (nombre, columnas, filas, ambos.sum(), 100 * parte, np.abs(nuestro - suyo)[ambos].max()))
    check(ambos.sum() > 0.5 * nuestro.size, nombre + ": most nodes hold data in both")
    check(parte >= 0.95, nombre + ": 95 % of the nodes within 1 m of gdal_grid")


def casos_limite(carpeta):
    txt = os.path.join(carpeta, "cero.txt")
    with open(txt, "w") as s:
        s.write("line 0\n1.5 42.5 0\n1.51 42.5 0\n1.51 42.51 0\nline 0\n1.5 42.51 0\n1.505 42.505 0\n")
    hdr = os.path.join(carpeta, "cero.hdr")
    rc, _, err = dem("grid-from-lines", txt, "--cell", "50", "--proj", "NUTM31", hdr)
    check(rc == 1 and "Not enough lines in this 3DR to make a DEM" in err, "lines at 0 make no grid: " + err)
    rc, out, err = dem("grid-from-lines", txt, "--cell", "50", "--proj", "NUTM31", "--keep-zero", hdr)
    check(rc == 0 and out.startswith("size "), "lines at 0 kept: " + err)

    # A node exactly on a line point: the top-left node is the westmost point, which
    # the grid starts from, and that point is also the northmost.
    x, y = 400000.0, 4705000.0
    pts = [(x, y, 700), (x + 100, y - 300, 100), (x + 300, y - 100, 300), (x + 400, y - 400, 500)]
    with open(txt, "w") as s:
        s.write("line 0\n")
        for px, py, h in pts:
            lon, lat, _ = A_GEO.TransformPoint(px, py)
            s.write("%.9g %.9g %g\n" % (lon, lat, h))
    rc, _, err = dem("grid-from-lines", txt, "--cell", "10", "--proj", "NUTM31", hdr)
    check(rc == 0, "four points make a grid: " + err)
    if rc == 0:
        a, gt = nodos(os.path.join(carpeta, "cero.dem"))
        lon, lat, _ = A_GEO.TransformPoint(x, y)
        xs, ys, _ = A_UTM.TransformPoint(float(np.float32(lon)), float(np.float32(lat)))
        check(abs(gt[0] + gt[1] / 2 - xs) < 1e-3 and abs(gt[3] + gt[5] / 2 - ys) < 1e-3,
              "the top-left node is the first point")
        check(a[0, 0] == 700, "a node on a point takes its altitude: %g" % a[0, 0])

    # zero-polygon: the nodes inside a polygon over the cone's top become 0.
    rc, _, err = dem("grid-from-lines", os.path.join(carpeta, "cono.txt"), "--cell", "40", "--proj", "NUTM31", hdr)
    antes, gt = nodos(os.path.join(carpeta, "cero.dem"))
    esquinas = [(X0 + 2500, Y0 + 2500), (X0 + 3500, Y0 + 2500), (X0 + 3500, Y0 + 3500), (X0 + 2500, Y0 + 3500)]
    texto = ";".join("%.9f,%.9f" % A_GEO.TransformPoint(px, py)[:2] for px, py in esquinas)
    salida = os.path.join(carpeta, "cero_pol.hdr")
    rc, _, err = dem("zero-polygon", hdr, salida, "--polygon", texto)
    check(rc == 0, "zero-polygon runs: " + err)
    if rc == 0:
        despues, _ = nodos(os.path.join(carpeta, "cero_pol.dem"))
        v, u = np.mgrid[0:antes.shape[0], 0:antes.shape[1]]
        nx, ny = gt[0] + gt[1] / 2 + u * gt[1], gt[3] + gt[5] / 2 + v * gt[5]
        # Away from the border by a metre either way: the polygon's own sides are
        # straight in degrees, not in the plane.
        dentro = (nx > X0 + 2501) & (nx < X0 + 3499) & (ny > Y0 + 2501) & (ny < Y0 + 3499)
        fuera = (nx < X0 + 2490) | (nx > X0 + 3510) | (ny < Y0 + 2490) | (ny > Y0 + 3510)
        check(dentro.sum() > 500 and (despues[dentro] == 0).all(), "nodes inside are 0")
        cambiados = (despues != antes) & fuera
        check(not cambiados.any(), "nodes outside unchanged")
    rc, _, err = dem("zero-polygon", hdr, salida, "--polygon", "1,42;2,42")
    check(rc == 1, "a polygon of two points is refused")


with tempfile.TemporaryDirectory() as carpeta:
    compara("cono", cono, carpeta)
    compara("picos", dos_picos, carpeta)
    casos_limite(carpeta)
finish()
