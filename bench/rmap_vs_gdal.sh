#!/bin/bash
# Writing the own tiled raster files against GDAL doing the same work, whole
# processes taking turns: a 6000 x 4000 colour PNG saved with zlib tiles and its
# zoom pyramid ("zarvo-map rmap-write --encoding 2") against a tiled DEFLATE GeoTIFF
# with averaged overviews (gdal_translate then gdaladdo), the same for a 10000 x 10000
# tiled DEFLATE GeoTIFF (too large to be read whole: written by strips), and a
# 2500 x 2500 Int16 grid saved as "vdem" (elevation codec) against a DEFLATE
# PREDICTOR=2 GeoTIFF.
# Wall and CPU seconds and peak memory over 5 runs after a warm-up, and the sizes.
# Usage: bench/rmap_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: rmap_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"

/usr/bin/python3 - "$bin" "$work" "$(dirname "$0")" <<'PY'
import math, os, statistics, struct, subprocess, sys

bin_dir, work = sys.argv[1:3]
sys.path.insert(0, sys.argv[3])
from peers import run  # noqa: E402

def envi(path, w, h, bands, tipo, filas):
    """Rows written one at a time: the parent stays small, so the peak memory
    the children report (their fork starts from it) stays their own."""
    with open(path + ".raw", "wb") as f:
        for fila in filas:
            f.write(fila)
    with open(path + ".hdr", "w") as f:
        f.write(f"ENVI\nsamples = {w}\nlines = {h}\nbands = {bands}\nheader offset = 0\ndata type = {tipo}\n"
                "interleave = bip\nbyte order = 0\n")

W, H = 600, 400
envi(os.path.join(work, "small"), W, H, 3, 1,
     (bytes(v for x in range(W) for v in (x * 255 // W, y * 255 // H, (x // 7 + y // 5) % 256)) for y in range(H)))
png = os.path.join(work, "big.png")
subprocess.run(["gdal_translate", "-q", "-of", "PNG", "-outsize", "1000%", "1000%", "-r", "cubic",
                os.path.join(work, "small.raw"), png], check=True)
grande = os.path.join(work, "big.tif")
subprocess.run(["gdal_translate", "-q", "-outsize", "10000", "10000", "-r", "cubic", "-co", "TILED=YES", "-co",
                "COMPRESS=DEFLATE", os.path.join(work, "small.raw"), grande], check=True)
N = 2500
# Hills and valleys between about 200 and 2800 m.
envi(os.path.join(work, "dem"), N, N, 1, 2,
     (struct.pack(f"<{N}h", *(int(1500 + 800 * math.sin(x / 97) * math.cos(y / 131) + 500 * math.sin(0.0037 * x + 0.013 * y))
                               for x in range(N))) for y in range(N)))
dem = os.path.join(work, "dem.raw")

zm = os.path.join(bin_dir, "zarvo-map")
pares = {
    "colour": ([[zm, "rmap-write", "--encoding", "2", png, os.path.join(work, "o.rmap")]],
               [["gdal_translate", "-q", "-co", "TILED=YES", "-co", "COMPRESS=DEFLATE", png, os.path.join(work, "p.tif")],
                ["gdaladdo", "-q", "-r", "average", os.path.join(work, "p.tif")]],
               "o.rmap", "p.tif"),
    "large": ([[zm, "rmap-write", "--encoding", "2", grande, os.path.join(work, "o_big.rmap")]],
              [["gdal_translate", "-q", "-co", "TILED=YES", "-co", "COMPRESS=DEFLATE", grande,
                os.path.join(work, "p_big.tif")],
               ["gdaladdo", "-q", "-r", "average", os.path.join(work, "p_big.tif")]],
              "o_big.rmap", "p_big.tif"),
    "elevation": ([[zm, "vdem-write", dem, str(N), str(N), os.path.join(work, "o.vdem")]],
                  [["gdal_translate", "-q", "-co", "COMPRESS=DEFLATE", "-co", "PREDICTOR=2", dem,
                    os.path.join(work, "p_dem.tif")]],
                  "o.vdem", "p_dem.tif"),
}
runs = 5
for nombre, (ours, peer, fo, fp) in pares.items():
    medidas = {"ours": [], "peer": []}
    for _ in range(runs + 1):
        for lado, cmds in (("ours", ours), ("peer", peer)):
            t = [run(c, os.devnull, os.path.join(work, "salida-" + lado)) for c in cmds]
            medidas[lado].append((sum(x[0] for x in t), sum(x[1] + x[2] for x in t), max(x[3] for x in t)))
    for lado in ("ours", "peer"):
        m = medidas[lado][1:]
        print(f"{nombre} {lado}: wall s median {statistics.median(x[0] for x in m):.3f}  CPU s median "
              f"{statistics.median(x[1] for x in m):.3f}  peak MiB {max(x[2] for x in m) / 1024:.0f}")
    print(f"{nombre} sizes: ours {os.path.getsize(os.path.join(work, fo))} bytes, "
          f"peer {os.path.getsize(os.path.join(work, fp))} bytes")
PY
