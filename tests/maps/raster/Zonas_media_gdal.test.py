"""Zones of a large GeoTIFF read through the tile cache at 1:2 to 1:16 against GDAL's
averaged RasterIO of the same window.

A 4000x2400 image of random samples (RGB, and grey), tiled, read by zarvo-map zone
at each whole reduction 2^k of a zone one tile wide and high inside the image and
of one that ends at its right and bottom edges: every sample of our picture equals
GDAL's average of the window (rounded as GDAL rounds it), and the 1:1 zone equals the
window itself. The same for the layouts whose blocks are decoded without GDAL: tiles
under each lossless codec (with a predictor, of another size, some never written)
and strips of an image no wider than a zone."""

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
# Name, bands, size and creation options of each image; a sparse one has only its
# top left quarter and its last pixel written (a file whose last block is missing is
# taken as cut).
IMAGES = (
    ("tiles", 3, (W, H), ["TILED=YES"]),
    ("grey tiles", 1, (W, H), ["TILED=YES"]),
    ("Deflate tiles with a predictor", 3, (W, H), ["TILED=YES", "COMPRESS=DEFLATE", "PREDICTOR=2"]),
    ("LZW tiles of 512x128", 3, (W, H), ["TILED=YES", "BLOCKXSIZE=512", "BLOCKYSIZE=128", "COMPRESS=LZW"]),
    ("Zstandard grey tiles", 1, (W, H), ["TILED=YES", "COMPRESS=ZSTD"]),
    ("sparse tiles", 3, (W, H), ["TILED=YES", "SPARSE_OK=TRUE"]),
    ("PackBits strips", 3, (2048, 1200), ["COMPRESS=PACKBITS", "BLOCKYSIZE=5"]),
    ("plain strips", 1, (2048, 1200), []),
)


def image(path, bands, size, options):
    w, h = size
    rng = np.random.default_rng(bands)
    d = gdal.GetDriverByName("GTiff").Create(path, w, h, bands, gdal.GDT_Byte, options)
    sparse = "SPARSE_OK=TRUE" in options
    for b in range(bands):
        a = rng.integers(0, 256, (h, w), dtype=np.uint8)
        if sparse:
            d.GetRasterBand(b + 1).WriteArray(a[:h // 2, :w // 2])
            d.GetRasterBand(b + 1).WriteArray(a[-1:, -1:], w - 1, h - 1)
        else:
            d.GetRasterBand(b + 1).WriteArray(a)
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
        for n, (name, bands, (iw, ih), options) in enumerate(IMAGES):
            tif = os.path.join(folder, f"ruido{n}.tif")
            image(tif, bands, (iw, ih), options)
            ds = gdal.Open(tif)
            for k in range(0, 5):
                f = 1 << k
                side = TILE * f
                for x, y in ((side if 2 * side <= iw else 0, 0), ((iw - 1) // side * side, (ih - 1) // side * side)):
                    w, h = min(side, iw - x), min(side, ih - y)
                    bw, bh = w // f, h // f
                    png = os.path.join(folder, "zona.png")
                    zarvo_map(RUNNER, ["zone", "--proj", "NUTM31", tif, "--src", f"{x},{y},{w},{h}", "--size",
                                       f"{bw}x{bh}", png])
                    ours = samples(png, bands)
                    theirs = np.dstack([ds.GetRasterBand(b + 1).ReadAsArray(
                        x, y, w, h, bw, bh, resample_alg=gdal.GRIORA_Average) for b in range(bands)])
                    what = f"{name}, 1:{f} zone {x},{y} {w}x{h}"
                    check(ours.shape == theirs.shape, f"{what}: {ours.shape} against {theirs.shape}")
                    if ours.shape == theirs.shape:
                        differ = int(np.count_nonzero(ours != theirs))
                        check(differ == 0, f"{what}: {differ} samples differ from GDAL's average")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    finish()


main()
