"""zarvo-map pixel against gdallocationinfo on the same image and MAP file.

A 400x300 24-bit BMP of 20-pixel blocks, each of its own colour, is calibrated by
an OziExplorer MAP file of four UTM 31 grid points that one turned affine fit
carries exactly. At 100 random positions at least 4 pixels inside their block, the
colour that zarvo-map pixel reads equals the three band values that
gdallocationinfo -valonly -wgs84 reads from the MAP file. Positions off the image
are white for us."""

import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map, zarvo_map  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
W, H, BLOCK = 400, 300, 20


def colour(bx, by):
    return ((bx * 53 + by * 17) % 256, (bx * 29 + by * 71 + 40) % 256, (bx * 97 + by * 13 + 90) % 256)


def grid(x, y):
    """The turned affine calibration: easting and northing of a pixel."""
    return 430000 + 9.8 * x + 1.5 * y, 4583000 + 1.5 * x - 9.8 * y


def run(args, text=""):
    return zarvo_map(RUNNER, args, text)


def main():
    if not shutil.which("gdallocationinfo"):
        print("gdallocationinfo is not installed")
        sys.exit(77)
    folder = tempfile.mkdtemp(prefix="zarvo_pixel_gdal_")
    try:
        bmp, chart = os.path.join(folder, "blocks.bmp"), os.path.join(folder, "blocks.map")
        write_bmp(bmp, W, H, lambda x, y: colour(x // BLOCK, y // BLOCK))
        write_map(chart, "blocks.bmp", [(x, y, *grid(x, y)) for x, y in ((0, 0), (W, 0), (W, H), (0, H))], W, H)

        loaded = dict(l.split(" ", 1) for l in run(["load", chart]))
        check(loaded.get("size") == f"{W} {H}" and loaded.get("bits") == "24", f"load: {loaded}")

        rng = random.Random(58)
        pixels = []
        while len(pixels) < 100:
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            if min(x % BLOCK, BLOCK - x % BLOCK, y % BLOCK, BLOCK - y % BLOCK) >= 4:
                pixels.append((x, y))
        positions = run(["px2ll", chart], "".join(f"{x:.6f} {y:.6f}\n" for x, y in pixels))
        check(len(positions) == 100 and "fail" not in positions, f"px2ll: {positions[:3]}")
        ours = run(["pixel", chart], "\n".join(positions) + "\n")
        check(len(ours) == 100, f"pixel gave {len(ours)} answers")
        differ = 0
        for (x, y), position, answer in zip(pixels, positions, ours):
            lon, lat = position.split()
            p = subprocess.run(["gdallocationinfo", "-valonly", "-wgs84", chart, lon, lat], capture_output=True,
                               text=True)
            theirs = "".join(f"{int(v):02X}" for v in p.stdout.split())
            expected = "%02X%02X%02X" % colour(int(x) // BLOCK, int(y) // BLOCK)
            if answer != theirs or answer != expected:
                differ += 1
                if differ <= 5:
                    print(f"pixel {x:.1f} {y:.1f} at {lon} {lat}: ours {answer}, GDAL {theirs}, image {expected}")
        check(differ == 0, f"{differ} of 100 positions differ from gdallocationinfo")

        off = run(["pixel", chart], "".join(f"{l}\n" for l in run(["px2ll", chart], "-50 -50\n450 320\n")))
        check(off == ["FFFFFF", "FFFFFF"], f"positions off the image: {off}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    finish()


main()
