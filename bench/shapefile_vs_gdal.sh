#!/bin/bash
# Shapefiles and a track as whole processes beside GDAL's tools in the same run,
# taking turns (peers.py pair):
# - a shapefile of 12,500 lines of 80 points (1,000,000 vertices, a NAME field; made
#   by ogr2ogr from a generated CSV) into a fast vector map by "zarvo-vmap import"
#   against ogr2ogr writing it as a FlatGeobuf;
# - the same shapefile read and drawn at 1920 x 1080 by "zarvo-view render" against
#   ogr2ogr taking it to Mercator plus gdal_rasterize of the result at that size;
# - a GPX track of 200,000 points drawn at 1920 x 1080 by "zarvo-view render"
#   against gdal_rasterize of the same track prepared in Mercator (a GeoPackage).
# Usage: bench/shapefile_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: shapefile_vs_gdal.sh BUILD_DIR}/bin"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"

/usr/bin/python3 - "$work" "$here" <<'PY'
import math, random, sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from bench_vmap_write import road
rnd = random.Random(7)
with open(work + "/lines.csv", "w") as f:
    f.write("ID,NAME,WKT\n")
    for i in range(12500):
        f.write('%d,Calle %d,"LINESTRING (%s)"\n' % (i, i // 3, road(rnd)))
# A flight of one fix a second wandering over the Pyrenees.
with open(work + "/track.gpx", "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="bench">\n<trk><trkseg>\n')
    x, y, h = 1.5, 42.5, 0.0
    for i in range(200000):
        s = i % 86400
        f.write('<trkpt lat="%.7f" lon="%.7f"><ele>%.1f</ele><time>2024-05-%02dT%02d:%02d:%02dZ</time></trkpt>\n'
                % (y, x, 1500 + 500 * math.sin(i / 900), 1 + i // 86400, s // 3600, s // 60 % 60, s % 60))
        h += rnd.uniform(-0.15, 0.15)
        x += 0.00012 * math.cos(h)
        y += 0.00009 * math.sin(h)
    f.write("</trkseg></trk></gpx>\n")
PY
ogr2ogr -f "ESRI Shapefile" -a_srs EPSG:4326 -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO -nlt LINESTRING \
    "$work/lines.shp" "$work/lines.csv"
ogr2ogr -q -f GPKG -t_srs "+proj=merc +datum=WGS84" "$work/track.gpkg" "$work/track.gpx" tracks

pair() {
    echo "ours: $1"
    echo "peer: $2"
    /usr/bin/python3 "$here/peers.py" pair "$1" "$2" --runs 5
}

pair "$bin/zarvo-vmap import $work/lines.shp --to $work/ours.mpvf" \
    "sh -c 'rm -f $work/peer.fgb; exec ogr2ogr -f FlatGeobuf $work/peer.fgb $work/lines.shp'"
pair "$bin/zarvo-view render --size 1920x1080 $work/lines.shp $work/lines.png" \
    "sh -c 'rm -f $work/m.gpkg $work/m.tif; ogr2ogr -f GPKG -t_srs \"+proj=merc +datum=WGS84\" $work/m.gpkg $work/lines.shp && exec gdal_rasterize -q -burn 1 -ot Byte -ts 1920 1080 $work/m.gpkg $work/m.tif'"
pair "$bin/zarvo-view render --size 1920x1080 $work/track.gpx $work/track.png" \
    "sh -c 'rm -f $work/t.tif; exec gdal_rasterize -q -burn 1 -ot Byte -ts 1920 1080 -l tracks $work/track.gpkg $work/t.tif'"
