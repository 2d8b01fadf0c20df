#!/bin/sh
# Makes the fixtures of the world-file tests and the positions GDAL gives for their
# pixels: a 400 x 300 grey ramp as a GeoTIFF on UTM zone 31 north (WGS 84) with
# the .tfw world file GDAL writes, with "PX PY LON LAT" lines from gdaltransform on
# pixel/line input; and the same ramp as a plain TIFF with a turned world file of
# unequal scales, with "PX PY X Y" lines of GDAL's plane positions.
# Needs gdal-bin and python3; run it in this folder.
set -e
python3 -c '
import sys
w, h = 400, 300
sys.stdout.buffer.write(b"P5\n%d %d\n255\n" % (w, h))
sys.stdout.buffer.write(bytes(((x // 20) * 8 + (y // 20) * 4) % 256 for y in range(h) for x in range(w)))
' > ramp.pgm
gdal_translate -q -of GTiff -co COMPRESS=DEFLATE -co TFW=YES -a_srs EPSG:32631 \
    -a_ullr 430000.3 4580000.7 431001.1 4579249.2 ramp.pgm utm31.tif
gdal_translate -q -of GTiff -co COMPRESS=DEFLATE -co PROFILE=BASELINE ramp.pgm girado.tif
printf '2.1\n0.37\n0.41\n-1.9\n430000.25\n4580000.75\n' > girado.tfw
rm -f ramp.pgm utm31.tif.aux.xml girado.tif.aux.xml
python3 -c '
import random
random.seed(31)
print("0 0\n400 0\n400 300\n0 300\n0.5 0.5\n200.5 100.5")
for _ in range(20): print("%.3f %.3f" % (random.uniform(0, 400), random.uniform(0, 300)))
' > pixels.txt
gdaltransform -t_srs '+proj=longlat +datum=WGS84' -output_xy utm31.tif < pixels.txt | paste -d ' ' pixels.txt - > gdal_px2ll.txt
gdaltransform -output_xy girado.tif < pixels.txt | paste -d ' ' pixels.txt - > gdal_px2proj_girado.txt
rm -f pixels.txt
