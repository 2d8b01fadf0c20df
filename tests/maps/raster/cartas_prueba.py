"""What the chart script tests share: zarvo-map runs, an OziExplorer MAP file of UTM
31 grid points (WGS 84) and a 24-bit BMP of a colour function, both written as other
programs write them, a two-layer chart of such files and the check of a screenshot
of it."""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check  # noqa: E402


def zarvo_map(runner, args, text=""):
    """The lines zarvo-map prints; a failure is a failed check."""
    p = subprocess.run([runner] + args, input=text, capture_output=True, text=True)
    check(p.returncode == 0, f"zarvo-map {' '.join(args)}: {p.stdout}{p.stderr}")
    return p.stdout.splitlines()


def write_map(path, image, points, width, height, zone=31):
    """points: (PX, PY, EASTING, NORTHING) in the northern UTM zone, at most 30."""
    lines = ["OziExplorer Map Data File Version 2.2", "test", image, "1 ,Map Code,",
             "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84", "Reserved 1", "Reserved 2", "Magnetic Variation,,,E",
             "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No"]
    for i in range(30):
        if i < len(points):
            x, y, e, n = points[i]
            lines.append(f"Point{i + 1:02d},xy,{x:5d},{y:5d},in, deg,    ,        ,N,    ,        ,E, grid,   {zone},"
                         f"{e:12.1f},{n:12.1f},N")
        else:
            lines.append(f"Point{i + 1:02d},xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,"
                         "           ,           ,")
    lines += ["Projection Setup,,,,,,,,,,", "MM0,Yes", "MOP,Map Open Position,0,0",
              f"IWH,Map Image Width/Height,{width},{height}"]
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def write_bmp(path, width, height, colour):
    """colour(x, y) -> (r, g, b) of the pixel, y downwards."""
    row = (3 * width + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b = colour(x, y)
            data += bytes((b, g, r))
        data += bytes(row - 3 * width)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + data)


def filas_bmp(nombre):
    """The pixel rows of a 24-bit BMP, top row first, without padding."""
    with open(nombre, "rb") as f:
        d = f.read()
    inicio = struct.unpack_from("<I", d, 10)[0]
    w, h, _, bits = struct.unpack_from("<iiHH", d, 18)
    check(bits == 24, f"{nombre}: {bits} bits")
    paso = (3 * w + 3) & ~3
    filas = [d[inicio + y * paso:inicio + y * paso + 3 * w] for y in range(abs(h))]
    return filas[::-1] if h > 0 else filas


def write_two_layers(d):
    """A multi-layer chart dos.imp of two MAP layers side by side on UTM 31: a red
    200 x 150 image west (oeste) and a blue one east (este), 4 km by 3 km each."""
    for name, east, colour in (("oeste", 430000, (255, 0, 0)), ("este", 434000, (0, 0, 255))):
        write_bmp(os.path.join(d, name + ".bmp"), 200, 150, lambda x, y, c=colour: c)
        write_map(os.path.join(d, name + ".map"), name + ".bmp",
                  [(0, 0, east, 4583000), (200, 0, east + 4000, 4583000), (0, 150, east, 4580000)], 200, 150)
    with open(os.path.join(d, "dos.imp"), "w", newline="") as f:
        f.write("ZarvoGPS MAP File\r\n<Header>\r\nProjection=0,UTM,31,N,\r\nDatum=WGS 84\r\n</Header>\r\n"
                "<RizirOraLayers>\r\n<HLayer><File>oeste.map</File></HLayer>\r\n"
                "<HLayer><File>este.map</File></HLayer>\r\n</RizirOraLayers>\r\n")


def red_west_of_blue(png):
    """The screenshot shows the two layers of write_two_layers: red left of blue, at
    one height."""
    import numpy as np
    from PIL import Image
    a = np.asarray(Image.open(png).convert("RGB")).astype(int)
    r, g, b = a[..., 0], a[..., 1], a[..., 2]
    red = (r > 200) & (g < 60) & (b < 60)
    blue = (b > 200) & (r < 60) & (g < 60)
    print(f"red {red.sum()} blue {blue.sum()} pixels")
    if red.sum() <= 5000 or blue.sum() <= 5000:
        return False
    ry, rx = np.nonzero(red)
    by, bx = np.nonzero(blue)
    print(f"red x {rx.mean():.0f} y {ry.mean():.0f}, blue x {bx.mean():.0f} y {by.mean():.0f}")
    return rx.mean() < bx.mean() and abs(ry.mean() - by.mean()) < 20
