"""Elevation grids through zarvo-dem against GDAL: grids that python3-gdal makes of
an analytic surface (EHdr Int16 and Float32 in both byte orders, GeoTIFF of pixel
areas and points in UTM and Lat/Long, tiled or in strips and compressed, AAIGrid,
SRTMHGT) and the real sample elev.tif of r-cran-terra. For each: the header equals
gdalinfo's (origin + half a pixel is the node), the samples equal ReadAsArray(),
1000 random points answer a numpy bilinear over GDAL's array in mode 0 and
gdallocationinfo's value in mode 4; a grid saved as a header grid reads the same in
GDAL, its text export equals gdal2xyz.py, and a paged copy dumps the same. Damaged
GeoTIFFs (cut, turned, of another projection, a key stored as a double where a short
is read, tiles larger than the grid, samples, tie points and pixel sizes that are no
number) fail or warn."""

import json
import os
import random
import struct
import subprocess
import sys
import tempfile

import numpy as np
from osgeo import gdal, osr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-dem")
ELEV = "/usr/lib/R/site-library/terra/ex/elev.tif"
gdal.UseExceptions()


def dem(*args, entrada=None):
    r = subprocess.run([RUNNER, *args], input=entrada, capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def info(path):
    rc, out, err = dem("info", path)
    assert rc == 0, err
    return {l.split()[0]: l.split()[1:] for l in out.splitlines()}


def superficie(filas, columnas, flotante):
    v, u = np.mgrid[0:filas, 0:columnas]
    z = 1500 + 800 * np.sin(u / 17.0) * np.cos(v / 23.0) + 300 * np.sin(0.37 * u / 9 + 1.3 * v / 11)
    return z.astype(np.float32) + np.float32(0.25) if flotante else np.round(z).astype(np.int16)


def srs(epsg):
    s = osr.SpatialReference()
    s.ImportFromEPSG(epsg)
    return s.ExportToWkt()


def crea(path, driver, z, gt, epsg, opciones=(), punto=False):
    tipo = gdal.GDT_Float32 if z.dtype == np.float32 else gdal.GDT_Int16
    mem = gdal.GetDriverByName("MEM").Create("", z.shape[1], z.shape[0], 1, tipo)
    mem.SetGeoTransform(gt)
    mem.SetProjection(srs(epsg))
    if punto:
        mem.SetMetadataItem("AREA_OR_POINT", "Point")
    mem.GetRasterBand(1).WriteArray(z)
    gdal.GetDriverByName(driver).CreateCopy(path, mem, options=list(opciones))


def a_big_endian(hdr, datos, tipo):
    """Rewrites an EHdr grid with its samples big-endian ("M")."""
    texto = open(hdr).read().replace("BYTEORDER      I", "BYTEORDER      M")
    open(hdr, "w").write(texto)
    np.fromfile(datos, dtype="<" + tipo).astype(">" + tipo).tofile(datos)


def comprueba_info(nombre, path, peer):
    ds = gdal.Open(peer)
    j = json.loads(subprocess.run(["gdalinfo", "-json", peer], capture_output=True, text=True, check=True).stdout)
    gt = j["geoTransform"]
    ancho, alto = j["size"]
    meta = ds.GetMetadataItem("AREA_OR_POINT") or "Area"
    # GDAL reports the pixel's corner even for points: the node is half a pixel in.
    x0, y0 = gt[0] + gt[1] / 2, gt[3] + gt[5] / 2
    x1, y1 = x0 + (ancho - 1) * gt[1], y0 + (alto - 1) * gt[5]
    i = info(path)
    check(i["size"] == [str(ancho), str(alto)], f"{nombre}: size {i['size']}")
    nodos = [float(v) for v in i["nodes"]]
    celda = abs(gt[1])
    for a, b, k in zip(nodos, [x0, y0, x1, y1], "x0 y0 x1 y1".split()):
        check(abs(a - b) <= 1e-9 * celda, f"{nombre} ({meta}): node {k} {a!r} != {b!r}")
    dx, dy = (float(v) for v in i["spacing"])
    check(abs(dx - gt[1]) <= 1e-9 * celda and abs(dy + gt[5]) <= 1e-9 * celda, f"{nombre}: spacing {dx} {dy}")
    nd = ds.GetRasterBand(1).GetNoDataValue()
    if nd is not None:
        check(int(i["nodata"][0]) == int(nd), f"{nombre}: nodata {i['nodata']} != {nd}")
    return ds, (x0, y0, gt[1], -gt[5])


def comprueba_dump(nombre, path, ds):
    rc, out, err = dem("dump", path)
    check(rc == 0, f"{nombre}: dump failed {err}")
    leido = np.array([[float(v) for v in l.split()] for l in out.splitlines()])
    a = ds.GetRasterBand(1).ReadAsArray().astype(np.float64)
    ok = leido.shape == a.shape and np.allclose(leido, a, rtol=1e-5, atol=0)
    check(ok, f"{nombre}: dump differs from ReadAsArray")
    return a


def bilineal(a, geo, x, y):
    x0, y0, dx, dy = geo
    c, r = (x - x0) / dx, (y0 - y) / dy
    c0, r0 = int(np.floor(c)), int(np.floor(r))
    c1, r1 = min(c0 + 1, a.shape[1] - 1), min(r0 + 1, a.shape[0] - 1)
    fc, fr = c - c0, r - r0
    cuatro = (a[r0, c0], a[r0, c1], a[r1, c0], a[r1, c1])
    arriba = a[r0, c0] * (1 - fc) + a[r0, c1] * fc
    abajo = a[r1, c0] * (1 - fc) + a[r1, c1] * fc
    return arriba * (1 - fr) + abajo * fr, cuatro


def comprueba_alturas(nombre, path, peer, a, geo, nodata):
    x0, y0, dx, dy = geo
    rnd = random.Random(nombre)
    puntos = [(x0 + rnd.uniform(0, a.shape[1] - 1) * dx, y0 - rnd.uniform(0, a.shape[0] - 1) * dy)
              for _ in range(1000)]
    entrada = "".join(f"{x!r} {y!r}\n" for x, y in puntos)
    rc, out, err = dem("alt", path, "--proj", "--default", "-30000", entrada=entrada)
    check(rc == 0, f"{nombre}: alt failed {err}")
    alturas = [float(v) for v in out.split()]
    malos = 0
    for (x, y), h in zip(puntos, alturas):
        esperada, cuatro = bilineal(a, geo, x, y)
        if nodata is not None and any(v <= nodata for v in cuatro):
            continue
        malos += abs(h - esperada) > 0.01
    check(malos == 0, f"{nombre}: {malos} of 1000 mode 0 altitudes beyond 0.01 m of the bilinear")
    rc, out, err = dem("alt", path, "--proj", "--mode", "4", entrada=entrada)
    modo4 = [float(v) for v in out.split()]
    # Mode 4 reads the cell whose upper-left node is the point's: GDAL's pixel of
    # the point moved half a pixel left and up, onto the nodes' lattice.
    lista = "".join(f"{x - dx / 2!r} {y + dy / 2!r}\n" for x, y in puntos)
    r = subprocess.run(["gdallocationinfo", "-valonly", "-geoloc", peer], input=lista, capture_output=True, text=True)
    gdal_vals = [float(v) for v in r.stdout.split()]
    distintos = sum(abs(p - q) > 1e-3 for p, q in zip(modo4, gdal_vals))
    check(len(gdal_vals) == 1000 and distintos == 0, f"{nombre}: mode 4 differs from gdallocationinfo at {distintos}")


def comprueba_guardados(nombre, path, a, carpeta, dieciseis):
    base = os.path.join(carpeta, nombre + "_copia")
    rc, _, err = dem("save", path, base + ".hdr")
    check(rc == 0, f"{nombre}: save .hdr failed {err}")
    if rc == 0:
        copia = gdal.Open(base + ".dem")
        b = copia.GetRasterBand(1).ReadAsArray().astype(np.float64)
        check(b.shape == a.shape and np.array_equal(b, a), f"{nombre}: the saved header grid reads differently in GDAL")
    rc, _, err = dem("save", path, base + ".txt")
    check(rc == 0, f"{nombre}: save .txt failed {err}")
    if rc == 0:
        fuente = path[:-4] + ".bil" if path.endswith(".hdr") else path
        subprocess.run(["/usr/bin/python3", "/usr/bin/gdal2xyz.py", "-skipnodata", fuente, base + ".xyz"],
                       check=True, capture_output=True)
        esperado = np.array([[float(v) for v in l.split()] for l in open(base + ".xyz") if l.strip()])
        texto = np.array([[float(v) for v in l.split()] for l in open(base + ".txt")])
        ok = texto.shape[0] == esperado.shape[0] and np.array_equal(texto[:, 0], np.arange(1, texto.shape[0] + 1))
        ok = ok and np.allclose(texto[:, 1:3], esperado[:, 0:2], atol=1e-3, rtol=0)
        # gdal2xyz.py writes floats with fewer digits.
        ok = ok and np.allclose(texto[:, 3], esperado[:, 2], atol=1e-3, rtol=1e-5)
        check(ok, f"{nombre}: the text export differs from gdal2xyz.py")
    if dieciseis:
        rc, _, err = dem("save", path, base + ".vdem")
        check(rc == 0, f"{nombre}: save .vdem failed {err}")
        # The file is the one asked for, not a twin in upper case.
        check(not os.path.exists(base + ".VDEM"), f"{nombre}: save .vdem wrote another name")
        origen, paginado = dem("dump", path)[1], dem("dump", base + ".vdem")[1]
        check(origen == paginado and origen, f"{nombre}: the paged copy dumps differently")


def caso(nombre, path, peer, carpeta, nodata=None, guardar=True):
    ds, geo = comprueba_info(nombre, path, peer)
    a = comprueba_dump(nombre, path, ds)
    comprueba_alturas(nombre, path, peer, a, geo, nodata)
    if guardar:
        comprueba_guardados(nombre, path, a, carpeta, ds.GetRasterBand(1).DataType == gdal.GDT_Int16)


def main():
    with tempfile.TemporaryDirectory() as d:
        utm = (500000.0, 30.0, 0.0, 4500000.0, 0.0, -30.0)
        geo = (6.0, 1 / 1200.0, 0.0, 46.0, 0.0, -1 / 1200.0)
        for flotante, tipo in ((False, "i2"), (True, "f4")):
            for orden in "IM":
                nombre = f"ehdr_{tipo}_{orden}"
                bil = os.path.join(d, nombre + ".bil")
                crea(bil, "EHdr", superficie(60, 70, flotante), utm, 32631)
                if orden == "M":
                    a_big_endian(bil[:-4] + ".hdr", bil, tipo)
                caso(nombre, bil[:-4] + ".hdr", bil, d)
        tiffs = [("tif_area_utm_i2", False, utm, 32631, ["TILED=YES", "BLOCKXSIZE=32", "BLOCKYSIZE=16",
                                                          "COMPRESS=DEFLATE"], False),
                 ("tif_point_utm_f4", True, utm, 32731, ["COMPRESS=LZW"], True),
                 ("tif_area_ll_f4", True, geo, 4326, ["TILED=YES", "COMPRESS=LZW", "PREDICTOR=3"], False),
                 ("tif_point_ll_i2", False, geo, 4326, [], True)]
        for nombre, flotante, gt, epsg, opciones, punto in tiffs:
            tif = os.path.join(d, nombre + ".tif")
            crea(tif, "GTiff", superficie(50, 45, flotante), gt, epsg, opciones, punto)
            caso(nombre, tif, tif, d)
        # SRTM: a whole tile named by its south-west corner.
        hgt = os.path.join(d, "N45E006.hgt")
        z = superficie(1201, 1201, False)
        crea(hgt, "SRTMHGT", z, (6 - 0.5 / 1200, 1 / 1200.0, 0, 46 + 0.5 / 1200, 0, -1 / 1200.0), 4326)
        caso("srtm", hgt, hgt, d, guardar=False)
        # ArcView ASCII: imported in the projection given, then compared as read.
        asc = os.path.join(d, "grid.asc")
        crea(asc, "AAIGrid", superficie(40, 30, False), utm, 32631)
        salida = os.path.join(d, "grid_import.hdr")
        rc, _, err = dem("import", asc, "--proj", "NUTM31", salida)
        check(rc == 0, f"aaigrid: import failed {err}")
        if rc == 0:
            caso("aaigrid", salida, asc, d, guardar=False)
        # The real sample, with no-data cells around its country.
        if os.path.exists(ELEV):
            caso("elev", ELEV, ELEV, d, nodata=-32768)
        else:
            check(False, "elev.tif of r-cran-terra is missing (scripts/packages.txt)")

        # Bad input: each a clear error and exit 1.
        truncado = os.path.join(d, "truncado.tif")
        crea(truncado, "GTiff", superficie(200, 200, False), utm, 32631)
        datos = open(truncado, "rb").read()
        open(truncado, "wb").write(datos[: len(datos) // 2])
        girado = os.path.join(d, "girado.tif")
        crea(girado, "GTiff", superficie(20, 20, False), (500000, 30, 2, 4500000, 2, -30), 32631)
        otro = os.path.join(d, "otro.tif")
        crea(otro, "GTiff", superficie(20, 20, False), (400000, 30, 0, 100000, 0, -30), 27700)
        # A key stored among the double parameters, where a short is read.
        doble = os.path.join(d, "clave_doble.tif")
        crea(doble, "GTiff", superficie(20, 20, False), geo, 4326)
        datos = open(doble, "rb").read()
        modelo = struct.pack("<4H", 1024, 0, 1, 2)
        check(datos.count(modelo) == 1, "clave_doble.tif: one model-type key")
        open(doble, "wb").write(datos.replace(modelo, struct.pack("<4H", 1024, 34736, 1, 0)))
        # Tiles claimed 16384 pixels a side on a grid of 40 x 30: refused before any
        # buffer is made for them.
        tiles = os.path.join(d, "tiles_enormes.tif")
        crea(tiles, "GTiff", superficie(30, 40, False), geo, 4326, ["TILED=YES", "BLOCKXSIZE=16", "BLOCKYSIZE=16"])
        datos = bytearray(open(tiles, "rb").read())
        ifd = struct.unpack_from("<I", datos, 4)[0]
        for i in range(struct.unpack_from("<H", datos, ifd)[0]):
            o = ifd + 2 + 12 * i
            etiqueta, tipo = struct.unpack_from("<HH", datos, o)
            if etiqueta in (322, 323):
                struct.pack_into("<H" if tipo == 3 else "<I", datos, o + 8, 16384)
        open(tiles, "wb").write(datos)
        for path, texto in ((truncado, "GeoTIFF DEM: cannot read a row"),
                            (tiles, "GeoTIFF DEM: bad tile size"),
                            (doble, "GeoTIFF DEM: only EPSG 4326 and the WGS 84 UTM zones are read (EPSG 0)"),
                            (girado, "This map has some turn. It cannot be oppened as a DEM"),
                            (otro, "GeoTIFF DEM: only EPSG 4326 and the WGS 84 UTM zones are read (EPSG 27700)")):
            rc, out, err = dem("info", path)
            check(rc == 1 and err.startswith("error: " + texto), f"{os.path.basename(path)}: {rc} {err!r}")

        # Float samples that are no number or higher than any ground read as no data,
        # with a warning; a grid of nothing else, a tie point or pixel size that is no
        # number fail naming the tag.
        z = superficie(4, 5, True)
        z[1, 1], z[2, 2], z[3, 3] = np.inf, np.nan, 1e30
        malas = os.path.join(d, "malas.tif")
        crea(malas, "GTiff", z, geo, 4326)
        rc, out, err = dem("dump", malas)
        filas = [[float(v) for v in l.split()] for l in out.splitlines()]
        check(rc == 0 and err == "warning: 3 samples are no number or out of range: they read as no data\n",
              f"refused samples: {rc} {err!r}")
        check(rc == 0 and all(filas[i][i] == -9999 for i in (1, 2, 3)) and filas[0][0] == z[0, 0],
              f"refused samples are no data: {filas}")
        todas = os.path.join(d, "todas.tif")
        crea(todas, "GTiff", np.full((2, 2), np.inf, np.float32), geo, 4326)
        sin_enlace = os.path.join(d, "sin_enlace.tif")
        crea(sin_enlace, "GTiff", superficie(2, 2, True), (float("nan"),) + geo[1:], 4326)
        sin_escala = os.path.join(d, "sin_escala.tif")
        crea(sin_escala, "GTiff", superficie(2, 2, True), (geo[0], float("inf")) + geo[2:], 4326)
        for path, texto in ((todas, "No point of this file could be read; 4 samples"),
                            (sin_enlace, "The field ModelTiepoint is no number or out of range"),
                            (sin_escala, "The field ModelPixelScale is no number or out of range")):
            rc, out, err = dem("info", path)
            check(rc == 1 and err.startswith("error: " + texto), f"{os.path.basename(path)}: {rc} {err!r}")
    finish()


main()
