"""zarvo-map cut and convert against GDAL.

- A GeoTIFF in UTM 31 cut over a lon/lat rectangle: the cut's size equals that of
  gdal_translate -projwin over the same rectangle's UTM corners within 1 px, and the
  cut's corners fall on the source pixels GDAL's window starts and ends at within
  1 px; a rectangle partly off the image is cut to the image.
- MAP charts converted to RMAP: layer 0 equals a grey source image and is within
  30 dB PSNR of a colour one (JPEG tiles), the corners keep their positions; a
  missing file in the list fails alone; ECW targets fail and write nothing."""

import json
import math
import os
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
W, H = 400, 300
UTM = "EPSG:32631"
LONLAT = "+proj=longlat +datum=WGS84"


def run(*args, text=""):
    return zarvo_map(RUNNER, list(args), text)


def transform(args, points):
    text = "".join(f"{a:.9f} {b:.9f}\n" for a, b in points)
    out = subprocess.run(["gdaltransform"] + args, input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def geotransform(path):
    data = json.loads(subprocess.run(["gdalinfo", "-json", path], capture_output=True, text=True, check=True).stdout)
    return data["geoTransform"], data["size"]


def colour(x, y):
    return (x * 255 // W, y * 255 // H, ((x // 37 + y // 23) % 7) * 36)


def cut(d, tif, rect, name):
    """The cut of the lon/lat rectangle against GDAL's window over its UTM corners."""
    out = os.path.join(d, name + ".png")
    lines = run("cut", "--proj", "NUTM31", tif, "--rect", ",".join(f"{v:.9f}" for v in rect), out)
    check(len(lines) == 1 and lines[0].startswith("size "), f"cut {name}: {lines}")
    w, h = (int(v) for v in lines[0].split()[1:])
    (e1, n1), (e2, n2) = transform(["-s_srs", LONLAT, "-t_srs", UTM], [rect[:2], rect[2:]])
    ref = os.path.join(d, name + "_gdal.tif")
    subprocess.run(["gdal_translate", "-q", "-projwin", str(min(e1, e2)), str(max(n1, n2)), str(max(e1, e2)),
                    str(min(n1, n2)), tif, ref], check=True)
    (gt, (sw, sh)), (rt, (rw, rh)) = geotransform(tif), geotransform(ref)
    # GDAL pads a window off the image; the cut is clipped to it.
    x0, y0 = (rt[0] - gt[0]) / gt[1], (rt[3] - gt[3]) / gt[5]
    x1, y1 = min(sw, x0 + rw), min(sh, y0 + rh)
    x0, y0 = max(0, x0), max(0, y0)
    rw, rh = x1 - x0, y1 - y0
    check(abs(w - rw) <= 1 and abs(h - rh) <= 1, f"cut {name}: size {w} x {h}, GDAL {rw} x {rh}")
    corners = run("px2ll", out.replace(".png", ".imp"), text=f"0 0\n{w} {h}\n")
    on_source = [tuple(float(v) for v in l.split()) for l in
                 run("ll2px", "--proj", "NUTM31", tif, text="\n".join(corners) + "\n")]
    expected = [(x0, y0), (x0 + rw, y0 + rh)]
    worst = max(max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(on_source, expected))
    check(worst <= 1, f"cut {name}: corners {on_source}, GDAL {expected}")
    return w, h


def cuts(d):
    write_bmp(os.path.join(d, "img.bmp"), W, H, colour)
    tif = os.path.join(d, "geo.tif")
    subprocess.run(["gdal_translate", "-q", "-a_srs", UTM, "-a_ullr", "430000", "4580000", "434000", "4577000",
                    "-co", "TFW=YES", os.path.join(d, "img.bmp"), tif], check=True)
    # UTM corners of the image in lon/lat.
    (lon0, lat0), (lon1, lat1) = transform(["-s_srs", UTM, "-t_srs", LONLAT], [(430000, 4580000), (434000, 4577000)])
    inside = [lon0 + 0.21 * (lon1 - lon0), lat0 + 0.13 * (lat1 - lat0),
              lon0 + 0.77 * (lon1 - lon0), lat0 + 0.64 * (lat1 - lat0)]
    w, h = cut(d, tif, inside, "inside")
    check(w > 200 and h > 140, f"inside cut of {w} x {h}")
    # Beyond the west and north edges: GDAL's window is clipped the same way.
    partly = [lon0 - 0.1 * (lon1 - lon0), lat0 - 0.2 * (lat1 - lat0),
              lon0 + 0.5 * (lon1 - lon0), lat0 + 0.5 * (lat1 - lat0)]
    w, h = cut(d, tif, partly, "partly")
    check(w <= W // 2 + 1 and h <= H // 2 + 1, f"partly outside cut of {w} x {h}")


def band_bytes(d, path, bands):
    raw = path + ".raw"
    subprocess.run(["gdal_translate", "-q", "-of", "ENVI", "-co", "INTERLEAVE=BIP",
                    *[a for b in bands for a in ("-b", str(b))], path, raw], check=True)
    return open(raw, "rb").read()


def conversions(d):
    bmp = os.path.join(d, "conv.bmp")
    write_bmp(bmp, W, H, colour)
    grey = os.path.join(d, "grey.png")
    subprocess.run(["gdal_translate", "-q", "-of", "PNG", "-b", "1", bmp, grey], check=True)
    points = [(0, 0, 430000, 4580000), (W, 0, 434000, 4580000), (W, H, 434000, 4577000), (0, H, 430000, 4577000)]
    charts = {}
    for name, image in (("conv", "conv.bmp"), ("grey", "grey.png")):
        charts[name] = os.path.join(d, name + ".map")
        write_map(charts[name], image, points, W, H)
    missing = os.path.join(d, "missing.map")
    lines = run("convert", "--to", "rmap", charts["conv"], missing, charts["grey"])
    rmap = {n: os.path.join(d, n + ".rmap") for n in charts}
    check(len(lines) == 3 and lines[0] == f"converted {charts['conv']} {rmap['conv']}" and
          lines[1].startswith(f"failed {missing} ") and lines[2] == f"converted {charts['grey']} {rmap['grey']}",
          f"convert: {lines}")

    def layer0(name):
        png = os.path.join(d, name + "_layer0.png")
        run("rmap-read", rmap[name], "--layer", "0", png)
        return png

    # A grey image is kept losslessly; colour goes into JPEG tiles.
    check(band_bytes(d, layer0("grey"), [1]) == band_bytes(d, grey, [1]), "layer 0 differs from the grey source")
    ours, source = band_bytes(d, layer0("conv"), [1, 2, 3]), band_bytes(d, bmp, [1, 2, 3])
    check(len(ours) == len(source), "layer 0 has the size of the colour source")
    mse = sum((a - b) ** 2 for a, b in zip(ours, source)) / len(source)
    psnr = 10 * math.log10(255 * 255 / mse) if mse else 99
    check(psnr >= 30, f"colour layer 0: PSNR {psnr:.1f} dB")
    corners = "0 0\n400 300\n"
    check(run("px2ll", rmap["conv"], text=corners) == run("px2ll", charts["conv"], text=corners),
          "the RMAP keeps the corners")

    lines = run("convert", "--to", "ecw", charts["conv"])
    ecw = os.path.join(d, "conv.ecw")
    check(lines == [f"failed {charts['conv']} ECW images are not available: {ecw}"], f"convert to ECW: {lines}")
    check(not os.path.exists(ecw), "no ECW file is written")
    check(not [f for f in os.listdir(d) if "$$$" in f], "no temporary file is left")


def main():
    if not shutil.which("gdal_translate"):
        print("gdal-bin is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as d:
        cuts(d)
        conversions(d)
    finish()


main()
