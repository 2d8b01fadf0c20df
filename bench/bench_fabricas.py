"""The TeleAtlas factory of zarvo-vmap on a generated MultiNet-style delivery of
200,000 network points (100,000 two-point elements of bench_multinet_peer.py's
grid in one area folder, an area-table folder with the country outline, a coarse
road table and settlements), run from a fresh copy once with "pinceladas" 1 and
once with 8: wall time and peak memory of the whole process (the kernel's count).
Usage: bench_fabricas.py BUILD/bin [ELEMENTS]

Last figures, Debug+ASan, shared machine, table polylines handed to the writer as
they are read: pinceladas 1: 20.0 s, 829 MiB; pinceladas 8: 29.0 s, 829 MiB (loading
whole tables first: 20.6 s, 821 MiB and 28.2 s, 815 MiB)."""

import os
import shutil
import sys
import tempfile

from osgeo import ogr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_multinet_peer import delivery, table  # noqa: E402
from bench_red_peer import timed  # noqa: E402

LAYERS = "<Layers>\r\n" + "".join(
    f"  Layer{i}={ident},L{ident},0,16777215,1,0.0000,1.0000,0,1,0.0000,0.0000,,0,1,13.8889\r\n"
    for i, ident in enumerate((0, 1, 2, 3, 4, 31, 32, 11510))) + "</Layers>\r\n"


def source(root, n):
    area, ax = os.path.join(root, "fuentes", "es1"), os.path.join(root, "fuentes", "es_ax")
    os.makedirs(area)
    os.makedirs(ax)
    delivery(area, n)
    for old, new in (("r-nw", "es1_nw"), ("jc", "es1_jc"), ("mn", "es1_mn"), ("mp", "es1_mp")):
        for ext in (".shp", ".shx", ".dbf", ".prj"):
            if os.path.exists(os.path.join(area, old + ext)):
                os.rename(os.path.join(area, old + ext), os.path.join(area, new + ext))
    # The road condition that the road classes read: paved.
    ds = ogr.Open(os.path.join(area, "es1_nw.shp"), 1)
    layer = ds.GetLayer()
    layer.CreateField(ogr.FieldDefn("RDCOND", ogr.OFTInteger))
    for f in layer:
        f.SetField("RDCOND", 1)
        layer.SetFeature(f)
    x1, x2, y1, y2 = layer.GetExtent()
    ds = None
    box = f"POLYGON (({x1} {y1}, {x2} {y1}, {x2} {y2}, {x1} {y2}, {x1} {y1}))"
    I, S = ogr.OFTInteger, ogr.OFTString
    table(os.path.join(ax, "es_a0.shp"), ogr.wkbPolygon, [("ID", I), ("NAME", S), ("ORDER00", S), ("FEATTYP", I)],
          [((1, "Espanya", "ESP", 1111), box)])
    table(os.path.join(area, "es1_00.shp"), ogr.wkbLineString, [("FRC", I), ("NAME", S)],
          [((0, "A-1"), f"LINESTRING ({x1} {y1}, {x2} {y2})")])
    table(os.path.join(area, "es1_sm.shp"), ogr.wkbPoint, [("DISPCLASS", I), ("NAME", S)],
          [((1, "Ciutat"), f"POINT ({(x1 + x2) / 2} {(y1 + y2) / 2})")])
    open(os.path.join(root, "layers.vlay"), "w", newline="").write(LAYERS)
    open(os.path.join(root, "version.ini"), "w").write("nombre_fecha=bench\n")


def main():
    bindir = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    tmp = tempfile.mkdtemp(prefix="bench-fabricas-")
    base = os.path.join(tmp, "base")
    source(base, n)
    print("| network points | pinceladas | zarvo-vmap factory |")
    print("|---|---|---|")
    for bands in (1, 8):
        run = os.path.join(tmp, f"p{bands}")
        shutil.copytree(base, run)
        job = os.path.join(run, "bench.ta_creator")
        open(job, "w").write(f"nom_mapa=bench\npinceladas={bands}\nsrc1=fuentes\n")
        wall, mib, last = timed([os.path.join(bindir, "zarvo-vmap"), "factory", job])
        print(f"| {2 * n} | {bands} | {wall:.2f} s, {mib:.0f} MiB ({last}) |", flush=True)
    shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
