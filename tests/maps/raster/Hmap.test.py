"""A two-layer chart packed into one archive by zarvo-map hmap-pack.

Two UTM 31 layers side by side, each an IMP calibration of its own image (a 24-bit
BMP west, a JPEG east, read from inside the archive by the file class), listed by a
multi-layer IMP file. hmap-list shows the five members in writing order under
bare names, the calibration last as "mainfile.imp", each with the size of its loose
file; the archive's own bytes hold each file unchanged. zarvo-view render draws the
packed chart, with its loose files moved away, pixel for pixel as it draws the loose
one, over the same view."""

import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, zarvo_map  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
VIEW = os.path.join(BIN, "zarvo-view")
W, H = 200, 150


def layer(path, image, easting):
    """An IMP calibration of a W x H image covering 2 km by 1.5 km east of the easting."""
    with open(path, "w", newline="") as f:
        f.write("ZarvoGPS MAP File\r\n<Header>\r\nProjection=0,UTM,31,N,\r\nCoordinates=0\r\nDatum=WGS 84\r\n"
                f"</Header>\r\n<Map>\r\nBitmap={image}\r\nBitmapWidth={W}\r\nBitmapHeight={H}\r\n</Map>\r\n"
                f"<Calibration>\r\nP0=0,0,31T,{easting},4583000\r\nP1={W},{H},31T,{easting + 2000},4581500\r\n"
                f"P2={W},0,31T,{easting + 2000},4583000\r\n</Calibration>\r\n")


def render(files, out):
    p = subprocess.run([VIEW, "render", "--size", "400x300", "--center", "2.18666,41.38891", "--mpp", "12"]
                       + files + [out], capture_output=True, text=True)
    check(p.returncode == 0, f"render {files}: {p.stdout}{p.stderr}")


def pixels(png):
    """The decoded pixels, so that the comparison does not depend on the encoder."""
    bmp = png + ".bmp"
    subprocess.run(["gdal_translate", "-q", "-of", "BMP", png, bmp], check=True)
    with open(bmp, "rb") as f:
        d = f.read()
    return d[struct.unpack_from("<I", d, 10)[0]:]


def main():
    d = scratch()
    loose = os.path.join(d, "loose")
    os.mkdir(loose)
    write_bmp(os.path.join(loose, "west.bmp"), W, H, lambda x, y: (x % 256, y % 256, 40))
    write_bmp(os.path.join(d, "east.bmp"), W, H, lambda x, y: (200, x, y))
    subprocess.run(["gdal_translate", "-q", "-of", "JPEG", "-co", "QUALITY=95", os.path.join(d, "east.bmp"),
                    os.path.join(loose, "east.jpg")], check=True)
    layer(os.path.join(loose, "west.imp"), "west.bmp", 430000)
    layer(os.path.join(loose, "east.imp"), "east.jpg", 432000)
    chart = os.path.join(loose, "both.imp")
    with open(chart, "w", newline="") as f:
        f.write("ZarvoGPS MAP File\r\n<Header>\r\nProjection=0,UTM,31,N,\r\nDatum=WGS 84\r\nName=Both\r\n</Header>\r\n"
                "<RizirOraLayers>\r\n  <HLayer>\r\n    <File>west.imp</File>\r\n  </HLayer>\r\n"
                "  <HLayer>\r\n    <File>east.imp</File>\r\n  </HLayer>\r\n</RizirOraLayers>\r\n")
    packed = os.path.join(d, "both.hmap")
    zarvo_map(RUNNER, ["hmap-pack", chart, packed])

    listed = [l.split() for l in zarvo_map(RUNNER, ["hmap-list", packed])]
    loose_of = {"west.imp": "west.imp", "west.bmp": "west.bmp", "east.imp": "east.imp", "east.jpg": "east.jpg",
                "mainfile.imp": "both.imp"}
    expected = [["member", n, str(os.path.getsize(os.path.join(loose, loose_of[n])))]
                for n in ["west.imp", "west.bmp", "east.imp", "east.jpg", "mainfile.imp"]]
    check(listed == expected, f"hmap-list: {listed}")
    with open(packed, "rb") as f:
        archive = f.read()
    for name, original in loose_of.items():
        with open(os.path.join(loose, original), "rb") as f:
            check(f.read() in archive, f"{name} is not stored unchanged")

    render([chart], os.path.join(d, "loose.png"))
    shutil.move(loose, os.path.join(d, "moved"))
    render([packed], os.path.join(d, "packed.png"))
    a, b = pixels(os.path.join(d, "loose.png")), pixels(os.path.join(d, "packed.png"))
    check(a == b, "the packed chart renders other pixels than the loose one")
    # Both layers are drawn: the west image's blue on the left, the east one's red
    # (through JPEG) on the right.
    def bgr(x, y):
        o = (299 - y) * 1200 + 3 * x
        return tuple(b[o:o + 3])
    check(bgr(100, 150)[0] == 40 and abs(bgr(300, 120)[2] - 200) < 12,
          f"layers not drawn: {bgr(100, 150)} {bgr(300, 120)}")
    finish()


if __name__ == "__main__":
    main()
