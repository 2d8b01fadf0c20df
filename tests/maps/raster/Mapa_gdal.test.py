"""zarvo-map against GDAL on OziExplorer MAP files and world files.

- A MAP file with four grid points (UTM 31, WGS 84) on a parallelogram of a 400x300
  image: the corners and 200 random pixels of px2ll equal gdaltransform within 1e-7
  degrees.
- Four points that no affine transform fits: ll2px equals the reverse least-squares
  fit of gdaltransform -i -order 1 within 1e-4 px.
- A GeoTIFF with its .tfw from gdal_translate: px2ll --proj NUTM31 equals
  gdaltransform on the same pixel/line within 1e-7 degrees, and the world file that
  save writes holds GDAL's six numbers within 1e-6.
- The MAP file that save writes is read by gdalinfo -json with the same GCPs within
  0.01 m in UTM zone 31N, and an IMP file written from the MAP chart reads back with
  the same info (but the calibration error, which only the MAP reader measures)."""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_map, zarvo_map  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
LONLAT = "+proj=longlat +datum=WGS84"
W, H = 400, 300


def run(args, text=""):
    return zarvo_map(RUNNER, args, text)


def gdaltransform(args, points):
    text = "".join(f"{a:.9f} {b:.9f}\n" for a, b in points)
    out = subprocess.run(["gdaltransform"] + args, input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def ours(command, path, points, extra=()):
    text = "".join(f"{a:.9f} {b:.9f}\n" for a, b in points)
    lines = run([command, *extra, path], text)
    check(len(lines) == len(points), f"{command} {path}: {len(lines)} answers for {len(points)} points")
    check("fail" not in lines, f"{command} {path}: a point failed")
    return [tuple(float(v) for v in l.split()) for l in lines if l != "fail"]


def compare(name, a, b, tolerance):
    worst = max((max(abs(p[0] - q[0]), abs(p[1] - q[1])) for p, q in zip(a, b)), default=0)
    check(worst <= tolerance, f"{name}: largest difference {worst:.3g} > {tolerance}")


def info(path, extra=()):
    return run(["info", *extra, path])


def random_pixels(n):
    rng = random.Random(57)
    return [(rng.uniform(0, W), rng.uniform(0, H)) for _ in range(n)]


CORNERS = [(0, 0), (W, 0), (W, H), (0, H)]


def affine_map(d):
    # A parallelogram: the fit through four points is exact.
    path = os.path.join(d, "affine.map")
    write_map(path, "img.tif", [(0, 0, 430000, 4580000), (W, 0, 434000, 4580400), (W, H, 434300, 4577400),
                                (0, H, 430300, 4577000)], W, H)
    pixels = CORNERS + random_pixels(200)
    compare("affine MAP px2ll", ours("px2ll", path, pixels), gdaltransform(["-t_srs", LONLAT, path], pixels), 1e-7)


def skewed_map(d):
    path = os.path.join(d, "skewed.map")
    write_map(path, "img.tif", [(0, 0, 430000, 4580000), (W, 0, 434000, 4580100), (W, H, 434100, 4577100),
                                (0, H, 430050, 4577000)], W, H)
    positions = gdaltransform(["-t_srs", LONLAT, path], CORNERS + random_pixels(50))
    expected = gdaltransform(["-i", "-order", "1", "-t_srs", LONLAT, path], positions)
    compare("skewed MAP ll2px", ours("ll2px", path, positions), expected, 1e-4)
    return path


def geotiff(d):
    tif = os.path.join(d, "geo.tif")
    subprocess.run(["gdal_translate", "-q", "-a_srs", "EPSG:32631", "-a_ullr", "430000", "4580000", "434000",
                    "4577000", "-co", "TFW=YES", os.path.join(d, "img.tif"), tif], check=True)
    pixels = CORNERS + random_pixels(200)
    compare("GeoTIFF px2ll", ours("px2ll", tif, pixels, ("--proj", "NUTM31")),
            gdaltransform(["-t_srs", LONLAT, tif], pixels), 1e-7)
    with open(os.path.join(d, "geo.tfw")) as f:
        gdal_world = [float(v) for v in f.read().split()]
    out = os.path.join(d, "ours.tfw")
    check(run(["save", "--proj", "NUTM31", tif, out]) == [f"saved {out}"], "save of the world file")
    with open(out) as f:
        our_world = [float(v) for v in f.read().replace(",", ".").split()]
    compare("world file", [tuple(our_world[i:i + 2]) for i in range(0, 6, 2)],
            [tuple(gdal_world[i:i + 2]) for i in range(0, 6, 2)], 1e-6)


def gcps(path):
    data = json.loads(subprocess.run(["gdalinfo", "-json", path], capture_output=True, text=True, check=True).stdout)
    g = data.get("gcps", {})
    wkt = g.get("coordinateSystem", {}).get("wkt", "")
    return [(p["pixel"], p["line"], p["x"], p["y"]) for p in g.get("gcpList", [])], wkt


def written_map(d, source):
    out = os.path.join(d, "written.map")
    check(run(["save", source, out]) == [f"saved {out}"], "save of the MAP file")
    theirs, _ = gcps(source)
    mine, wkt = gcps(out)
    check(len(mine) == len(theirs) == 4, f"GCPs of the written MAP: {len(mine)}")
    for a, b in zip(mine, theirs):
        check(abs(a[0] - b[0]) < 1e-9 and abs(a[1] - b[1]) < 1e-9, f"GCP pixel {a[:2]} != {b[:2]}")
        check(abs(a[2] - b[2]) <= 0.01 and abs(a[3] - b[3]) <= 0.01, f"GCP position {a[2:]} != {b[2:]}")
    check("UTM zone 31N" in wkt, "the written MAP is in UTM zone 31N")
    imp = os.path.join(d, "written.imp")
    check(run(["save", source, imp]) == [f"saved {imp}"], "save of the IMP file")
    # The image line names the file; the calibration error is measured by the MAP reader alone.
    strip = lambda lines: [l for l in lines if not l.startswith(("image ", "error "))]  # noqa: E731
    check(strip(info(imp)) == strip(info(source)), "the IMP written from the MAP chart reads back alike")


def main():
    if not shutil.which("gdaltransform"):
        print("gdal-bin is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["gdal_create", "-q", "-of", "GTiff", "-outsize", str(W), str(H), "-bands", "1",
                        "-ot", "Byte", os.path.join(d, "img.tif")], check=True)
        affine_map(d)
        # GDAL lists the GCPs of a MAP file only where no affine transform fits them.
        skewed = skewed_map(d)
        geotiff(d)
        written_map(d, skewed)
    finish()


main()
