"""What the chart script tests share: zarvo-map runs, an OziExplorer MAP file of UTM
31 grid points (WGS 84) and a 24-bit BMP of a colour function, both written as other
programs write them."""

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
