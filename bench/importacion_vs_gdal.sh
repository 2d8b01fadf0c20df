#!/bin/bash
# The map import as whole processes beside GDAL's tools in the same run, taking
# turns (peers.py pair): a shapefile of 2000 lines of 500 points (ogr2ogr from a
# generated GeoJSON) into an editable vector map by "zarvo-vmap import" against
# ogr2ogr writing the same features as a GeoPackage; and the contour lines of a
# 400 x 400 grid (gdal_contour, every 10 m) into a 50 m grid by "zarvo-vmap
# import-dem" against gdal_grid's inverse-distance grid of the same lines.
# Usage: bench/importacion_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: importacion_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"

/usr/bin/python3 - "$work" <<'PY'
import json, math, struct, sys
from osgeo import gdal, osr
work = sys.argv[1]
feats = []
for k in range(2000):
    pts = [[-3.8 + 0.0004 * i, 40.0 + 0.0003 * k + 0.001 * math.sin(i / 20 + k)] for i in range(500)]
    feats.append({"type": "Feature", "properties": {"n": k}, "geometry": {"type": "LineString", "coordinates": pts}})
json.dump({"type": "FeatureCollection", "features": feats}, open(work + "/lines.geojson", "w"))
n = 400
d = gdal.GetDriverByName("GTiff").Create(work + "/g.tif", n, n, 1, gdal.GDT_Float32)
d.SetGeoTransform((440000, 25, 0, 4480000, 0, -25))
s = osr.SpatialReference()
s.ImportFromEPSG(32630)
d.SetProjection(s.ExportToWkt())
rows = (struct.pack(f"{n}f", *[600 + 300 * math.exp(-((i - 200) ** 2 + (j - 180) ** 2) / 9000) + 0.5 * i
                               for i in range(n)]) for j in range(n))
d.GetRasterBand(1).WriteRaster(0, 0, n, n, b"".join(rows))
PY
ogr2ogr -f "ESRI Shapefile" "$work/lines.shp" "$work/lines.geojson"
gdal_contour -q -3d -i 10 -a ELEV "$work/g.tif" "$work/c.shp"

ours="$bin/zarvo-vmap import $work/lines.shp --to $work/ours.mpv"
peer="ogr2ogr -overwrite -f GPKG $work/peer.gpkg $work/lines.shp"
echo "ours: $ours"
echo "peer: $peer"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer" --runs 5

ours="$bin/zarvo-vmap import-dem $work/c.shp --to $work/ours.hdr --cell 50"
peer="gdal_grid -q -a invdistnn:power=2:radius=500:max_points=3 -txe 440000 450000 -tye 4470000 4480000 \
-outsize 200 200 -zfield ELEV $work/c.shp $work/peer.tif"
echo "ours: $ours"
echo "peer: $peer"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer" --runs 5
