#!/usr/bin/python3
"""The fixtures of the window tests of a flight over an elevation model and a
latitude/longitude map, written into FOLDER:

- relieve.tif: a GeoTIFF elevation model on EPSG 4326, Int16, 0.0005 degrees a node,
  hills from 141 m to 547 m under the western half of the real flight tri.igc
  (45.28-45.32 N, 5.84-5.91 E), with a void of NoData (-32768) inside and along its
  western edge, as SRTM tiles have;
- mapa.png with mapa.map: an OziExplorer-calibrated map in Latitude/Longitude over
  the eastern half of the flight: a pale orange paper with a graticule every 0.01
  degree and a ground circle of 1.5 km radius round 5.89 E 45.30 N (drawn as the
  ellipse it is in degrees), calibrated by its four corners.

usage: Relieve_vuelo_xvfb.py FOLDER"""
import math
import sys

import numpy as np
from osgeo import gdal, osr
from PIL import Image, ImageDraw

gdal.UseExceptions()
carpeta = sys.argv[1]

# --- The elevation model
paso, oeste, norte, columnas, filas = 0.0005, 5.80, 45.335, 160, 150
v, u = np.mgrid[0:filas, 0:columnas]
f = np.sin(u / 17.0) * np.cos(v / 23.0) + 0.6 * np.sin((u + v) / 31.0)
f = (f - f.min()) / (f.max() - f.min())
z = np.round(141 + 406 * f).astype(np.int16)
sin_dato = -32768
z[60:85, 70:100] = sin_dato
z[:, :6] = sin_dato
tif = gdal.GetDriverByName("GTiff").Create(carpeta + "/relieve.tif", columnas, filas, 1, gdal.GDT_Int16)
tif.SetGeoTransform((oeste, paso, 0, norte, 0, -paso))
wgs84 = osr.SpatialReference()
wgs84.ImportFromEPSG(4326)
tif.SetProjection(wgs84.ExportToWkt())
banda = tif.GetRasterBand(1)
banda.SetNoDataValue(sin_dato)
banda.WriteArray(z)
tif = None

# --- The latitude/longitude map
lon0, lon1, lat0, lat1 = 5.86, 5.95, 45.26, 45.34
ancho, alto = 900, 800
imagen = Image.new("RGB", (ancho, alto), (250, 222, 180))
d = ImageDraw.Draw(imagen)


def pixel(lon, lat):
    return ((lon - lon0) / (lon1 - lon0) * ancho, (lat1 - lat) / (lat1 - lat0) * alto)


for i in range(0, 10):
    x, _ = pixel(lon0 + 0.01 * i, lat0)
    d.line([(x, 0), (x, alto)], fill=(170, 120, 80), width=1)
for i in range(0, 9):
    _, y = pixel(lon0, lat0 + 0.01 * i)
    d.line([(0, y), (ancho, y)], fill=(170, 120, 80), width=1)
radio = 1500.0
lon, lat = 5.89, 45.30
dlat = radio / 111132.0
dlon = radio / (111320.0 * math.cos(math.radians(lat)))
x0, y0 = pixel(lon - dlon, lat + dlat)
x1, y1 = pixel(lon + dlon, lat - dlat)
d.ellipse([x0, y0, x1, y1], outline=(200, 0, 160), width=4)
imagen.save(carpeta + "/mapa.png")


def grados(v, positivo, negativo):
    g = int(abs(v))
    return "%4d,%8.4f,%s" % (g, (abs(v) - g) * 60, positivo if v >= 0 else negativo)


lineas = ["OziExplorer Map Data File Version 2.2", "mapa", "mapa.png", "1 ,Map Code,",
          "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84", "Reserved 1", "Reserved 2",
          "Magnetic Variation,,,E", "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No"]
esquinas = [(0, 0, lon0, lat1), (ancho, 0, lon1, lat1), (ancho, alto, lon1, lat0), (0, alto, lon0, lat0)]
for i in range(30):
    if i < len(esquinas):
        x, y, lon, lat = esquinas[i]
        lineas.append("Point%02d,xy,%5d,%5d,in, deg,%s,%s, grid,   ,           ,           ,N"
                      % (i + 1, x, y, grados(lat, "N", "S"), grados(lon, "E", "W")))
    else:
        lineas.append("Point%02d,xy,     ,     ,ex, deg,    ,        ,N,    ,        ,E, grid,   ,"
                      "           ,           ,N" % (i + 1))
lineas += ["Projection Setup,,,,,,,,,,", "Map Feature = MF ; Map Comment = MC     These follow if they exist",
           "Track File = TF      These follow if they exist",
           "Moving Map Parameters = MM?    These follow if they exist", "MM0,Yes", "MMPNUM,4"]
lineas += ["MMPXY,%d,%d,%d" % (i + 1, x, y) for i, (x, y, _, _) in enumerate(esquinas)]
lineas += ["MMPLL,%d,%11.6f,%11.6f" % (i + 1, lon, lat) for i, (_, _, lon, lat) in enumerate(esquinas)]
lineas += ["MM1B,%.6f" % ((lon1 - lon0) * 111320 * math.cos(math.radians(45.3)) / ancho),
           "MOP,Map Open Position,0,0", "IWH,Map Image Width/Height,%d,%d" % (ancho, alto)]
open(carpeta + "/mapa.map", "w", newline="\r\n").write("\n".join(lineas) + "\n")
