"""GeoTIFF elevation models in a map folder are indexed as elevation grids and
found by position, as GDAL places them: a float grid in WGS 84 degrees and a 16-bit
grid in UTM 32 N. `index at` at points inside each grid's outline (gdalinfo's
WGS 84 extent, 2 cells in from its edges) lists it as `dem` with its cell size, and
not at points outside; an 8-bit colour GeoTIFF beside them stays a map."""

import json
import os
import subprocess
import sys
import tempfile

import numpy as np
from osgeo import gdal, osr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import zarvo_map  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-map")


def geotiff(ruta, epsg, origen, paso, z, tipo):
    d = gdal.GetDriverByName("GTiff").Create(ruta, z.shape[1], z.shape[0], z.shape[2] if z.ndim == 3 else 1, tipo)
    d.SetGeoTransform((origen[0], paso, 0, origen[1], 0, -paso))
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(epsg)
    d.SetProjection(srs.ExportToWkt())
    for b in range(d.RasterCount):
        d.GetRasterBand(b + 1).WriteArray(z[:, :, b] if z.ndim == 3 else z)
    d.FlushCache()


def extension(ruta):
    """gdalinfo's WGS 84 outline: (lon min, lat min, lon max, lat max)."""
    info = json.loads(subprocess.run(["gdalinfo", "-json", ruta], capture_output=True, text=True, check=True).stdout)
    puntos = info["wgs84Extent"]["coordinates"][0]
    lons, lats = [p[0] for p in puntos], [p[1] for p in puntos]
    return min(lons), min(lats), max(lons), max(lats)


def listado(lon, lat):
    lineas = zarvo_map(RUNNER, ["index", "at", f"{lon:.6f}", f"{lat:.6f}"])
    return {l.split()[-1]: l.split()[0] for l in lineas if l.split()[0] in ("map", "dem")}


with tempfile.TemporaryDirectory() as d:
    carpeta = os.path.join(d, "maps")
    os.makedirs(carpeta)
    rng = np.random.default_rng(5)
    grados = os.path.join(carpeta, "alpes.tif")
    geotiff(grados, 4326, (6.0, 45.2), 0.001, rng.uniform(300, 2500, (150, 200)).astype(np.float32), gdal.GDT_Float32)
    utm = os.path.join(carpeta, "valle.tif")
    geotiff(utm, 32632, (300000, 5010000), 50, rng.integers(200, 900, (120, 160)).astype(np.int16), gdal.GDT_Int16)
    color = os.path.join(carpeta, "carta.tif")
    geotiff(color, 4326, (6.5, 45.5), 0.001, rng.integers(0, 255, (50, 60, 3)).astype(np.uint8), gdal.GDT_Byte)
    with open(os.path.join(carpeta, "carta.prj"), "w") as f:
        f.write(subprocess.run(["gdalsrsinfo", "-o", "wkt_esri", "EPSG:4326"], capture_output=True, text=True,
                               check=True).stdout.strip() + "\n")
    salida = zarvo_map(RUNNER, ["index", "scan", carpeta])
    check("dems 2" in salida, f"the scan found {salida}")
    for ruta, celda in ((grados, 0.001), (utm, 50)):
        x0, y0, x1, y1 = extension(ruta)
        mx, my = (x1 - x0) * 2 / 100, (y1 - y0) * 2 / 100
        for lon, lat in ((x0 + mx, y0 + my), (x1 - mx, y1 - my), ((x0 + x1) / 2, (y0 + y1) / 2)):
            vistos = listado(lon, lat)
            check(vistos.get(ruta) == "dem", f"{ruta} at {lon} {lat}: {vistos}")
        for lon, lat in ((x0 - 0.01, (y0 + y1) / 2), ((x0 + x1) / 2, y1 + 0.01)):
            vistos = listado(lon, lat)
            check(ruta not in vistos, f"{ruta} outside, at {lon} {lat}: {vistos}")
        lineas = zarvo_map(RUNNER, ["index", "at", f"{(x0 + x1) / 2:.6f}", f"{(y0 + y1) / 2:.6f}"])
        check(any(l.split() == ["dem", f"{celda:.9g}", ruta] for l in lineas), f"{ruta}: cell size in {lineas}")
    vistos = listado(6.53, 45.475)
    check(vistos.get(color) == "map", f"the colour GeoTIFF: {vistos}")

finish()
