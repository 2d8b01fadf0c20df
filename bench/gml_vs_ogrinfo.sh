#!/bin/bash
# Reading GML zones as whole processes in the same run, taking turns (peers.py pair):
# "zarvo-vmap dump FILE" printing every zone as WKT against "ogrinfo -ro -al -q FILE"
# printing every feature with its geometry, on a generated feature collection of
# 20,000 lines of 50 vertices (1,000,000 vertices) in geographic coordinates.
# Usage: bench/gml_vs_ogrinfo.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: gml_vs_ogrinfo.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"

/usr/bin/python3 - "$work/zonas.gml" <<'PY'
import random, sys
r = random.Random(1)
with open(sys.argv[1], "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml">\n')
    for i in range(20000):
        x, y = r.uniform(-5, 5), r.uniform(38, 48)
        pts = []
        for _ in range(50):
            x, y = x + r.gauss(0, 0.001), y + r.gauss(0, 0.001)
            pts.append(f"{x:.7f},{y:.7f}")
        f.write(f"<gml:featureMember><Zona><rtn1>z{i}</rtn1><gml:multiLineStringProperty>"
                f'<gml:MultiLineString srsName="EPSG:4326"><gml:lineStringMember><gml:LineString>'
                f"<gml:coordinates>{' '.join(pts)}</gml:coordinates></gml:LineString></gml:lineStringMember>"
                f"</gml:MultiLineString></gml:multiLineStringProperty></Zona></gml:featureMember>\n")
    f.write("</gml:FeatureCollection>\n")
PY
echo "file: $(du -h "$work/zonas.gml" | cut -f1), 20000 lines, 1000000 vertices"
echo "zones read: ours $("$bin/zarvo-vmap" dump "$work/zonas.gml" | wc -l)," \
    "ogrinfo $(ogrinfo -ro -al -so "$work/zonas.gml" | awk -F': ' '/Feature Count/ { print $2 }')"
ours="exec $bin/zarvo-vmap dump $work/zonas.gml > /dev/null"
peer="exec ogrinfo -ro -al -q $work/zonas.gml > /dev/null"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer"
