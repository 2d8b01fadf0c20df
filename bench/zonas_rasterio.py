"""The peer of "zarvo-map zone --zones": GDAL's RasterIO of every "X Y W H" zone of
the list scaled to WxH, in one process (nearest pixel unless "average" is given).

  /usr/bin/python3 bench/zonas_rasterio.py IMAGE ZONES WxH [average]"""

import sys

from osgeo import gdal

imagen, zonas, tamano = sys.argv[1:4]
bw, bh = (int(v) for v in tamano.split("x"))
alg = gdal.GRIORA_Average if sys.argv[4:5] == ["average"] else gdal.GRIORA_NearestNeighbour
ds = gdal.Open(imagen)
n = 0
with open(zonas) as f:
    for linea in f:
        x, y, w, h = (int(v) for v in linea.split())
        n += len(ds.ReadRaster(x, y, w, h, bw, bh, resample_alg=alg))
print(n)
