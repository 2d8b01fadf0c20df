"""Zones of a large GeoTIFF read through the tile cache at 1:2 to 1:16 against GDAL's
averaged RasterIO of the same window.

A 4000x2400 image of random samples (RGB, and grey), tiled, read by zarvo-map zone
at each whole reduction 2^k of a zone one tile wide and high inside the image and
of one that ends at its right and bottom edges: every sample of our picture equals
GDAL's average of the window (rounded as GDAL rounds it), and the 1:1 zone equals the
window itself."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import zarvo_map  # noqa: E402

try:
    import numpy as np
    from osgeo import gdal
except ImportError:
    print("python3-gdal and python3-numpy are needed")
    sys.exit(77)

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
W, H, TILE = 4000, 2400, 256


def image(path, bands):
    rng = np.random.default_rng(bands)
    d = gdal.GetDriverByName("GTiff").Create(path, W, H, bands, gdal.GDT_Byte, ["TILED=YES"])
    for b in range(bands):
        d.GetRasterBand(b + 1).WriteArray(rng.integers(0, 256, (H, W), dtype=np.uint8))
    d = None
    with open(os.path.splitext(path)[0] + ".tfw", "w") as f:
        f.write("10\n0\n0\n-10\n430005\n4583995\n")


def samples(path, bands):
    """Rows x columns x bands of a picture, red first."""
    d = gdal.Open(path)
    a = np.dstack([d.GetRasterBand(b + 1).ReadAsArray() for b in range(min(d.RasterCount, 3))])
    return a[:, :, :bands]


def main():
    folder = tempfile.mkdtemp(prefix="zarvo_zonas_media_")
    os.environ["ZARVOGPS_HOME"] = folder
    try:
        for bands in (3, 1):
            tif = os.path.join(folder, f"ruido{bands}.tif")
            image(tif, bands)
            ds = gdal.Open(tif)
            for k in range(0, 5):
                f = 1 << k
                side = TILE * f
                for x, y in ((side if 2 * side <= W else 0, 0), ((W - 1) // side * side, (H - 1) // side * side)):
                    w, h = min(side, W - x), min(side, H - y)
                    bw, bh = w // f, h // f
                    png = os.path.join(folder, "zona.png")
                    zarvo_map(RUNNER, ["zone", "--proj", "NUTM31", tif, "--src", f"{x},{y},{w},{h}", "--size",
                                       f"{bw}x{bh}", png])
                    ours = samples(png, bands)
                    theirs = np.dstack([ds.GetRasterBand(b + 1).ReadAsArray(
                        x, y, w, h, bw, bh, resample_alg=gdal.GRIORA_Average) for b in range(bands)])
                    what = f"{bands} bands, 1:{f} zone {x},{y} {w}x{h}"
                    check(ours.shape == theirs.shape, f"{what}: {ours.shape} against {theirs.shape}")
                    if ours.shape == theirs.shape:
                        differ = int(np.count_nonzero(ours != theirs))
                        check(differ == 0, f"{what}: {differ} samples differ from GDAL's average")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    finish()


main()
