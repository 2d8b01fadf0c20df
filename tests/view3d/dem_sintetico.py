"""An analytic ridge and peak as a GeoTIFF (WGS 84 degrees), for the terrain tests:
altura(lon, lat) gives the same surface in numpy."""

import numpy as np
from osgeo import gdal, osr

LON0, LAT0 = 6.0, 45.0
COLUMNAS, FILAS = 501, 376
PASO = 0.0004


def altura(lon, lat):
    x = (np.asarray(lon) - 6.1) * 78700.0
    y = (np.asarray(lat) - 45.075) * 111200.0
    pico = 1500.0 * np.exp(-((x - 1500) ** 2 + (y + 800) ** 2) / (2 * 2500.0 ** 2))
    cresta = 700.0 * np.exp(-((0.8 * x - 0.6 * y + 2000) ** 2) / (2 * 1800.0 ** 2))
    return 400.0 + pico + cresta


def escribe_malla(fichero, lon0, lat0, paso, columnas, filas, superficie):
    """The surface as a float GeoTIFF in WGS 84 degrees: node (c, r) at lon lon0 + c
    paso, lat lat0 + (filas - 1 - r) paso (pixel-is-point); returns the grid."""
    lon = lon0 + np.arange(columnas) * paso
    lat = lat0 + (filas - 1 - np.arange(filas)) * paso
    z = superficie(lon[None, :], lat[:, None]).astype(np.float32)
    d = gdal.GetDriverByName("GTiff").Create(fichero, columnas, filas, 1, gdal.GDT_Float32)
    d.SetGeoTransform((lon0 - paso / 2, paso, 0, lat0 + (filas - 1) * paso + paso / 2, 0, -paso))
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(4326)
    d.SetProjection(srs.ExportToWkt())
    d.GetRasterBand(1).WriteArray(z)
    d.GetRasterBand(1).SetNoDataValue(-9999)
    d.FlushCache()
    return z


def escribe(fichero):
    return escribe_malla(fichero, LON0, LAT0, PASO, COLUMNAS, FILAS, altura)


def bilineal(z, lon, lat):
    """numpy bilinear of the grid at the positions."""
    c = (np.asarray(lon) - LON0) / PASO
    r = (FILAS - 1) - (np.asarray(lat) - LAT0) / PASO
    c0 = np.clip(np.floor(c).astype(int), 0, COLUMNAS - 2)
    r0 = np.clip(np.floor(r).astype(int), 0, FILAS - 2)
    fc, fr = c - c0, r - r0
    return (z[r0, c0] * (1 - fc) * (1 - fr) + z[r0, c0 + 1] * fc * (1 - fr) + z[r0 + 1, c0] * (1 - fc) * fr
            + z[r0 + 1, c0 + 1] * fc * fr)



def escribe_mapa(carpeta, ancho=1000, alto=750):
    """A colour picture over the grid's area in UTM zone 32 (a PNG with its OziExplorer
    MAP file, "mapa.map"): a checkerboard of 10 x 10 squares, red and blue, with a white
    cross through the centre. Returns the MAP file and the picture's UTM rectangle."""
    import os
    import sys
    from pyproj import Transformer
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "maps", "raster"))
    from cartas_prueba import write_map
    a_utm = Transformer.from_crs("EPSG:4326", "EPSG:32632", always_xy=True)
    esquinas = [a_utm.transform(lon, lat) for lon in (LON0, LON0 + (COLUMNAS - 1) * PASO)
                for lat in (LAT0, LAT0 + (FILAS - 1) * PASO)]
    e0, e1 = min(e for e, _ in esquinas), max(e for e, _ in esquinas)
    n0, n1 = min(n for _, n in esquinas), max(n for _, n in esquinas)
    x = np.arange(ancho)[None, :]
    y = np.arange(alto)[:, None]
    cuadro = ((x * 10 // ancho) + (y * 10 // alto)) % 2
    cruz = (np.abs(x - ancho // 2) < 4) | (np.abs(y - alto // 2) < 4)
    bandas = [np.where(cruz, 255, np.where(cuadro == 0, 220, 40)), np.where(cruz, 255, 60 + 0 * cuadro),
              np.where(cruz, 255, np.where(cuadro == 0, 40, 220))]
    mem = gdal.GetDriverByName("MEM").Create("", ancho, alto, 3, gdal.GDT_Byte)
    for i, b in enumerate(bandas):
        mem.GetRasterBand(i + 1).WriteArray(b.astype(np.uint8))
    gdal.GetDriverByName("PNG").CreateCopy(os.path.join(carpeta, "mapa.png"), mem)
    mapa = os.path.join(carpeta, "mapa.map")
    write_map(mapa, "mapa.png", [(0, 0, e0, n1), (ancho, 0, e1, n1), (ancho, alto, e1, n0), (0, alto, e0, n0)],
              ancho, alto, zone=32)
    return mapa, (e0, n0, e1, n1)

if __name__ == "__main__":
    import sys
    escribe(sys.argv[1])
    if len(sys.argv) > 2:
        escribe_mapa(sys.argv[2])
