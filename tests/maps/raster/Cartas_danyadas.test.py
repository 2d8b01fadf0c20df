"""Damaged charts through zarvo-map info, each a clear error or a warning naming what
was refused:

- GeoTIFFs written by GDAL (strips, uncompressed and LZW) whose width or height tag
  is made 65535 or 2^31-1: the image is larger than its file holds and is refused,
  its size never taken as the chart's; the intact files read with their size, and so
  do sparse files (tiles or strips) whose blocks after the first were never written.
- World files whose steps put every pixel on one line (a singular matrix).
- OziExplorer MAP files whose UTM grid points have negative northings or eastings
  more than 2,000 km from the zone's middle: the points are refused by name; a file
  left with fewer than two fails. A chart calibrated in the zone west of its ground
  (easting 1,210 km) reads.
- zone and rmap-write on images they cannot read say why: a PNG whose header claims
  1,000,000 x 1,000,000 pixels (too big to be loaded whole, and its data cannot give
  its rows to a reader by tiles), a zone of an image held whole."""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

import numpy as np
from osgeo import gdal, osr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
gdal.UseExceptions()


def info(*args):
    r = subprocess.run([RUNNER, "info", *args], capture_output=True, text=True)
    return r.returncode, r.stdout.splitlines(), r.stderr


def geotiff(path, compresion):
    mem = gdal.GetDriverByName("MEM").Create("", 40, 30, 3, gdal.GDT_Byte)
    for b in range(3):
        mem.GetRasterBand(b + 1).WriteArray(np.full((30, 40), 60 * b, np.uint8))
    mem.SetGeoTransform((500000, 30, 0, 4500000, 0, -30))
    s = osr.SpatialReference()
    s.ImportFromEPSG(32631)
    mem.SetProjection(s.ExportToWkt())
    gdal.GetDriverByName("GTiff").CreateCopy(path, mem, options=["COMPRESS=" + compresion])


def cambia_etiqueta(origen, destino, etiqueta, valor):
    """The first IFD's entry of the tag given the value (as a LONG)."""
    d = bytearray(open(origen, "rb").read())
    ifd = struct.unpack_from("<I", d, 4)[0]
    for i in range(struct.unpack_from("<H", d, ifd)[0]):
        e = ifd + 2 + 12 * i
        if struct.unpack_from("<H", d, e)[0] == etiqueta:
            struct.pack_into("<HHII", d, e, etiqueta, 4, 1, valor)
    open(destino, "wb").write(d)


def main():
    with tempfile.TemporaryDirectory() as d:
        for compresion in ("NONE", "LZW"):
            intacto = os.path.join(d, f"t_{compresion}.tif")
            geotiff(intacto, compresion)
            rc, out, err = info(intacto)
            check(rc == 0 and "size 40 30" in out, f"{compresion}: the intact GeoTIFF: {rc} {out} {err}")
            for etiqueta, nombre in ((256, "width"), (257, "height")):
                for valor in (65535, 2**31 - 1):
                    danyado = os.path.join(d, f"t_{compresion}_{nombre}_{valor}.tif")
                    cambia_etiqueta(intacto, danyado, etiqueta, valor)
                    rc, out, err = info(danyado)
                    check(rc == 1 and err.strip().endswith("the image is larger than the data its file holds"),
                          f"{compresion} {nombre} {valor}: {rc} {out} {err!r}")
                    check(not any(l.startswith("size") for l in out), f"{compresion} {nombre} {valor}: {out}")

        for opciones in (["TILED=YES", "BLOCKXSIZE=16", "BLOCKYSIZE=16", "COMPRESS=LZW"], ["BLOCKYSIZE=16"]):
            disperso = os.path.join(d, "disperso.tif")
            t = gdal.GetDriverByName("GTiff").Create(disperso, 64, 64, 1, gdal.GDT_Byte,
                                                     options=["SPARSE_OK=TRUE", *opciones])
            t.SetGeoTransform((500000, 30, 0, 4500000, 0, -30))
            utm = osr.SpatialReference()
            utm.ImportFromEPSG(32631)
            t.SetProjection(utm.ExportToWkt())
            t.GetRasterBand(1).WriteArray(np.full((16, 16), 7, np.uint8), 0, 0)
            t = None
            rc, out, err = info(disperso)
            check(rc == 0 and "size 64 64" in out, f"sparse {opciones}: {rc} {out} {err!r}")

        bmp = os.path.join(d, "w.bmp")
        write_bmp(bmp, 40, 30, lambda x, y: (x * 6, y * 8, 100))
        for pasos in (("30", "0", "0", "0"), ("30", "60", "15", "30"), ("0", "0", "0", "0")):
            with open(os.path.join(d, "w.wld"), "w") as f:
                f.write("\n".join(pasos + ("500000", "4500000")) + "\n")
            rc, out, err = info("--proj", "NUTM31", bmp)
            check(rc == 1 and "w.wld: the steps of lines 1 to 4 put every pixel on one line" in err,
                  f"singular world file {pasos}: {rc} {out} {err!r}")
        with open(os.path.join(d, "w.wld"), "w") as f:
            f.write("30\n0\n0\n-30\n500000\n4500000\n")
        rc, out, err = info("--proj", "NUTM31", bmp)
        check(rc == 0 and "size 40 30" in out, f"world file: {rc} {out} {err}")

        puntos = [(0, 0, 500000, 4500000), (400, 0, 512000, 4500000), (0, 300, 500000, 4491000),
                  (400, 300, 512000, 4491000)]
        mapa = os.path.join(d, "m.map")
        write_map(mapa, "w.bmp", puntos[:3] + [(400, 300, 512000, -4491000)], 400, 300)
        rc, out, err = info(mapa)
        check(rc == 0 and err == "warning: Point 4 refused: the position is no number or off the globe\n",
              f"negative northing: {rc} {err!r}")
        write_map(mapa, "w.bmp", [(0, 0, -1600000, 4500000), (400, 0, 512000, -4500000)] + puntos[2:3], 400, 300)
        rc, out, err = info(mapa)
        check(rc == 1 and "Could not read 2 calibration points" in err and "Point 1 refused" in err and
              "Point 2 refused" in err, f"two refused: {rc} {err!r}")
        write_map(mapa, "w.bmp", [(x, y, e + 710000, n + 500000) for x, y, e, n in puntos], 400, 300, zone=30)
        rc, out, err = info(mapa)
        check(rc == 0 and err == "", f"a chart in the zone west of its ground: {rc} {err!r}")

        def trozo(tipo, datos):
            return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos))
        bomba = os.path.join(d, "bomba.png")
        with open(bomba, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", 10**6, 10**6, 8, 2, 0, 0, 0)) +
                    trozo(b"IDAT", zlib.compress(b"\x00" + b"\x80" * 900)) + trozo(b"IEND", b""))
        r = subprocess.run([RUNNER, "rmap-write", bomba, os.path.join(d, "b.rmap")], capture_output=True, text=True,
                           timeout=120)
        # Refused with its reason; nothing is written.
        check(r.returncode == 1 and "This image is too big to be loaded" in r.stderr and
              not [n for n in os.listdir(d) if n.startswith("b.rmap")],
              f"rmap-write of a PNG bomb: {r.returncode} {r.stderr!r}")
        r = subprocess.run([RUNNER, "zone", mapa.replace("m.map", "w.bmp"), "--proj", "NUTM31", "--src", "0,0,10,10",
                            "--size", "5x5", os.path.join(d, "z.png")], capture_output=True, text=True)
        check(r.returncode == 1 and "The image is held whole: it has no zones to read" in r.stderr,
              f"zone of an image held whole: {r.returncode} {r.stderr!r}")
    finish()


main()
