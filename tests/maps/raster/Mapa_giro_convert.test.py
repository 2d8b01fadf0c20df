"""zarvo-map turn against ImageMagick's convert -rotate on the same picture.

A 400x300 PNG of 20-pixel blocks, each of its own colour, is calibrated by the
chart file of tests/maps/raster/data/ozi (its image name swapped). Turned by 90
degrees our image equals convert -rotate 90 pixel for pixel. Turned by 30 and -30
degrees, both boxes share their centre; at least 98 % of our pixels whose centre
lies on the picture at least a pixel from its border find their colour, within 2
per channel, among convert's pixels at most one pixel away."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

import numpy as np  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
CHART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "ozi", "cuatro_utm31.map")
W, H, BLOCK = 400, 300, 20


def write_png(path):
    y, x = np.mgrid[0:H, 0:W] // BLOCK
    rgb = np.stack([(x * 53 + y * 17) % 256, (x * 29 + y * 71 + 40) % 256, (x * 97 + y * 13 + 90) % 256], -1)
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (W, H) + rgb.astype(np.uint8).tobytes())
    subprocess.run(["convert", ppm, path], check=True)


def read(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(h, w, 3).astype(int)


def turn(chart, degrees, out):
    p = subprocess.run([RUNNER, "turn", chart, str(degrees), out], capture_output=True, text=True)
    check(p.returncode == 0, f"zarvo-map turn {degrees}: {p.stdout}{p.stderr}")
    values = dict(line.split(" ", 1) for line in p.stdout.splitlines())
    return [int(v) for v in values["size"].split()], [float(v) for v in values["offset"].split()]


def on_picture(shape, degrees, offset):
    """Our pixels whose centre maps back at least a pixel inside the picture."""
    a = np.radians(degrees)
    c, s = np.cos(a), np.sin(a)
    v, u = np.mgrid[0:shape[0], 0:shape[1]] + 0.5
    u, v = u + offset[0], v + offset[1]
    x, y = u * c + v * s, v * c - u * s
    return (x > 1) & (y > 1) & (x < W - 1) & (y < H - 1)


def main():
    if not shutil.which("convert"):
        print("ImageMagick's convert is not installed")
        sys.exit(77)
    folder = tempfile.mkdtemp(prefix="zarvo_giro_convert_")
    try:
        picture, chart = os.path.join(folder, "blocks.png"), os.path.join(folder, "blocks.map")
        write_png(picture)
        with open(CHART, newline="") as f:
            text = f.read()
        with open(chart, "w", newline="") as f:
            f.write(text.replace("cuatro_utm31.png", "blocks.png"))

        ours, theirs = os.path.join(folder, "ours.png"), os.path.join(folder, "theirs.png")
        size, offset = turn(chart, 90, ours)
        check(size == [H, W] and offset == [-H, 0], f"90: size {size} offset {offset}")
        subprocess.run(["convert", picture, "-rotate", "90", "+repage", theirs], check=True)
        a, b = read(ours), read(theirs)
        check(a.shape == b.shape and (a == b).all(),
              f"90: {a.shape} {b.shape}, {int((a != b).any(-1).sum()) if a.shape == b.shape else '-'} differ")

        for degrees in (30, -30):
            size, offset = turn(chart, degrees, ours)
            subprocess.run(["convert", picture, "-rotate", str(degrees), "+repage", theirs], check=True)
            a, b = read(ours), read(theirs)
            # Where our pixel centre lies in convert's image, both centred alike.
            dy, dx = (b.shape[0] - a.shape[0]) / 2, (b.shape[1] - a.shape[1]) / 2
            covered = on_picture(a.shape, degrees, offset)
            found = np.zeros(a.shape[:2], bool)
            v, u = np.nonzero(covered)
            cu, cv = np.floor(u + 0.5 + dx).astype(int), np.floor(v + 0.5 + dy).astype(int)
            for ey in (-1, 0, 1):
                for ex in (-1, 0, 1):
                    yy = np.clip(cv + ey, 0, b.shape[0] - 1)
                    xx = np.clip(cu + ex, 0, b.shape[1] - 1)
                    near = (np.abs(b[yy, xx] - a[v, u]) <= 2).all(-1)
                    found[v, u] |= near
            share = found[covered].mean()
            print(f"{degrees}: {covered.sum()} covered pixels, {100 * share:.2f} % match")
            check(covered.sum() > 0.9 * W * H and share >= 0.98, f"{degrees}: {100 * share:.2f} % match")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    finish()


if __name__ == "__main__":
    main()
