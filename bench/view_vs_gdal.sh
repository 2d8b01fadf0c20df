#!/bin/bash
# The view's paint at 1920 x 1080 of a generated 200,000-point track with 10,000
# waypoints (bench_view: base layers and overlays), against gdal_rasterize burning
# the same track, taken to Mercator, into a 1920 x 1080 raster, in the same run.
# Then whole processes against gdal_rasterize and gpsbabel, and the memory a point.
# Usage: bench/view_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: view_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gpx="$work/vista_200000.gpx"
"$bin/bench_view" --write-gpx "$gpx"
ogr2ogr -q -f GPKG -t_srs "+proj=merc +datum=WGS84" "$work/vista.gpkg" "$gpx" tracks

"$bin/bench_view" --benchmark_filter='Paint'

# The fastest of three runs, from the peers module.
theirs=$(/usr/bin/python3 - "$work" "$(dirname "$0")" <<'PY'
import os, subprocess, sys
sys.path.insert(0, sys.argv[2])
from peers import best
work = sys.argv[1]
tif = os.path.join(work, "vista.tif")
def rasteriza():
    if os.path.exists(tif):
        os.remove(tif)
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-ts", "1920", "1080", "-l", "tracks",
                    os.path.join(work, "vista.gpkg"), tif], check=True)
print(f"{best(rasteriza):.1f}")
PY
)
echo "gdal_rasterize of the track at 1920 x 1080 (whole process, best of 3): ${theirs} ms"

# Whole processes on the same GPX file, in CPU seconds (user + system): zarvo-view
# render at 1920 x 1080 against gdal_rasterize of the track (from the GeoPackage made
# above) and gpsbabel reading and writing the GPX file. Then the memory that holding
# a track takes a point: the peak resident size of "zarvo-view doc" on own-format
# tracks of 200,000 and 1,000,000 points, its difference over the 800,000 points.
/usr/bin/python3 - "$bin" "$work" "$gpx" <<'PY'
import os, statistics, subprocess, sys

bin_dir, work, gpx = sys.argv[1:4]
env = dict(os.environ, ZARVOGPS_HOME=work)

def proceso(cmd):
    """CPU seconds and peak resident KiB of one finished run."""
    with open(os.devnull, "wb") as nulo:
        p = subprocess.Popen(cmd, stdout=nulo, stderr=nulo, env=env)
        _, status, uso = os.wait4(p.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{cmd[0]} failed")
    return uso.ru_utime + uso.ru_stime, uso.ru_maxrss

def cifras(cmd, runs=5):
    cpu = sorted(proceso(cmd)[0] for _ in range(runs))
    return min(cpu), statistics.median(cpu), max(cpu)

tif = os.path.join(work, "todo.tif")
ordenes = {
    "zarvo-view render": [os.path.join(bin_dir, "zarvo-view"), "render", "--size", "1920x1080", gpx,
                          os.path.join(work, "render.png")],
    "gdal_rasterize": ["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-ts", "1920", "1080", "-l", "tracks",
                       os.path.join(work, "vista.gpkg"), tif],
    "gpsbabel gpx to gpx": ["gpsbabel", "-i", "gpx", "-f", gpx, "-o", "gpx", "-F", os.path.join(work, "babel.gpx")],
}
medianas = {}
for nombre, cmd in ordenes.items():
    if os.path.exists(tif):
        os.remove(tif)
    lo, med, hi = cifras(cmd)
    medianas[nombre] = med
    print(f"{nombre:22s} CPU s (whole process, 5 runs): min {lo:.3f}  median {med:.3f}  max {hi:.3f}")
ours = medianas["zarvo-view render"]
print(f"render / gdal_rasterize: {ours / medianas['gdal_rasterize']:.2f}   "
      f"render / gpsbabel: {ours / medianas['gpsbabel gpx to gpx']:.2f}")

def track(n):
    """An own-format track of n points, one a second, written from a GPX file."""
    origen = os.path.join(work, f"vuelo_{n}.gpx")
    with open(origen, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="bench">\n<trk><trkseg>\n')
        for i in range(n):
            s = i % 86400
            f.write(f'<trkpt lat="{45 + i * 1e-6:.7f}" lon="{6 + (i % 5000) * 1e-5:.7f}"><ele>{1500 + i % 700}.0</ele>'
                    f'<time>2024-05-{1 + i // 86400:02d}T{s // 3600:02d}:{s // 60 % 60:02d}:{s % 60:02d}Z</time></trkpt>\n')
        f.write("</trkseg></trk></gpx>\n")
    destino = os.path.join(work, f"vuelo_{n}.trk")
    subprocess.run([os.path.join(bin_dir, "zarvo-track"), "convert", origen, destino], check=True, env=env)
    return destino

doc = os.path.join(bin_dir, "zarvo-view")
rss = {}
for n in (200000, 1000000):
    fichero = track(n)
    rss[n] = min(proceso([doc, "doc", fichero])[1] for _ in range(3))
por_punto = (rss[1000000] - rss[200000]) * 1024 / 800000
print(f"zarvo-view doc peak resident: {rss[200000] / 1024:.0f} MiB at 200,000 points, "
      f"{rss[1000000] / 1024:.0f} MiB at 1,000,000 points: {por_punto:.0f} bytes a point held")
PY
