#!/usr/bin/python3
"""The grid the Xvfb tests open: 300 x 300 Int16 nodes of 30 m in UTM 31 N, a smooth
surface of hills rising eastwards, written by GDAL as FOLDER/relieve.bil with its
header."""
import sys
import numpy as np
from osgeo import gdal, osr
gdal.UseExceptions()
tmp = sys.argv[1]
n, d, x0, y0 = 300, 30.0, 430000.0, 4583000.0
v, u = np.mgrid[0:n, 0:n]
z = np.round(600 + 400 * np.sin(u / 40.0) * np.cos(v / 55.0) + 2 * u).astype(np.int16)
mem = gdal.GetDriverByName("MEM").Create("", n, n, 1, gdal.GDT_Int16)
mem.SetGeoTransform((x0 - d / 2, d, 0, y0 + d / 2, 0, -d))
s = osr.SpatialReference()
s.ImportFromEPSG(32631)
mem.SetProjection(s.ExportToWkt())
mem.GetRasterBand(1).SetNoDataValue(-9999)
mem.GetRasterBand(1).WriteArray(z)
gdal.GetDriverByName("EHdr").CreateCopy(tmp + "/relieve.bil", mem)
