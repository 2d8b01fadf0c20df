"""zarvo-route build-multinet beside networkx in one run: generated MultiNet-style
deliveries (a grid of junctions and network elements as shapefiles written with
GDAL's Python bindings, with a manoeuvre table) of 10,000 and 100,000 elements,
built by the whole runner process and by a Python process that reads the same
tables with OGR and builds the directed networkx graph by junction ids; wall time
and peak memory of both (the kernel's count of each process).
Usage: bench_multinet_peer.py BUILD/bin [SIZES...]"""

import os
import sys
import tempfile

from osgeo import ogr, osr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_red_peer import timed  # noqa: E402

PEER = r"""
import sys, os, networkx as nx
from osgeo import ogr
d = sys.argv[1]
g = nx.DiGraph()
jc_ds = ogr.Open(os.path.join(d, "jc.shp"))
for f in jc_ds.GetLayer():
    if f.GetField("FEATTYP") == 4120:
        g.add_node(f.GetField("ID"))
nw_ds = ogr.Open(os.path.join(d, "r-nw.shp"))
for f in nw_ds.GetLayer():
    a, b, m, ow = f.GetField("F_JNCTID"), f.GetField("T_JNCTID"), f.GetField("METERS"), f.GetField("ONEWAY")
    if ow != "TF":
        g.add_edge(a, b, weight=m)
    if ow != "FT":
        g.add_edge(b, a, weight=m)
print("nodes", g.number_of_nodes(), "links", g.number_of_edges())
"""


def table(path, geom, fields, rows):
    drv = ogr.GetDriverByName("ESRI Shapefile")
    ds = drv.CreateDataSource(path)
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(4326)
    layer = ds.CreateLayer(os.path.basename(path)[:-4], srs if geom else None, geom)
    for name, kind in fields:
        layer.CreateField(ogr.FieldDefn(name, kind))
    for values, wkt in rows:
        f = ogr.Feature(layer.GetLayerDefn())
        for (name, _), v in zip(fields, values):
            f.SetField(name, v)
        if wkt:
            f.SetGeometry(ogr.CreateGeometryFromWkt(wkt))
        layer.CreateFeature(f)
    ds = None


def delivery(folder, n):
    side = int((n / 2) ** 0.5) + 1
    jid = lambda i, j: 100000000000000 + i * 100000 + j  # noqa: E731
    xy = lambda i, j: (2.0 + j * 0.001, 41.0 + i * 0.001)  # noqa: E731
    I64, INT, STR, REAL = ogr.OFTInteger64, ogr.OFTInteger, ogr.OFTString, ogr.OFTReal
    table(os.path.join(folder, "jc.shp"), ogr.wkbPoint, [("ID", I64), ("FEATTYP", INT), ("JNCTTYP", INT)],
          (((jid(i, j), 4120, 2), "POINT (%f %f)" % xy(i, j)) for i in range(side) for j in range(side)))

    def elements():
        k = 0
        for i in range(side):
            for j in range(side):
                for di, dj in ((0, 1), (1, 0)):
                    if k == n:
                        return
                    a, b = (i, j), (i + di, j + dj)
                    if b[0] >= side or b[1] >= side:
                        continue
                    k += 1
                    ow = "FT" if k % 7 == 0 else ""
                    metres = 111.0 if dj else 84.0
                    yield ((2000000000 + k, jid(*a), jid(*b), 4110, 3, 3, 50, "", ow, 0, metres),
                           "LINESTRING (%f %f, %f %f)" % (*xy(*a), *xy(*b)))

    table(os.path.join(folder, "r-nw.shp"), ogr.wkbLineString,
          [("ID", I64), ("F_JNCTID", I64), ("T_JNCTID", I64), ("FEATTYP", INT), ("FRC", INT), ("FOW", INT),
           ("KPH", INT), ("TOLLRD", STR), ("ONEWAY", STR), ("PJ", INT), ("METERS", REAL)], elements())
    table(os.path.join(folder, "mn.dbf"), ogr.wkbNone, [("ID", I64), ("FEATTYP", INT), ("JNCTID", I64)],
          [((1, 2103, jid(1, 1)), None)])
    table(os.path.join(folder, "mp.dbf"), ogr.wkbNone, [("ID", I64), ("SEQNR", INT), ("TRPELID", I64)],
          [((1, 1, 2000000001), None), ((1, 2, 2000000002), None)])


def main():
    bindir = sys.argv[1]
    sizes = [int(s) for s in sys.argv[2:]] or [10000, 100000]
    tmp = tempfile.mkdtemp(prefix="bench-multinet-")
    peer = os.path.join(tmp, "peer.py")
    open(peer, "w").write(PEER)
    print("| elements | zarvo-route build-multinet | networkx |")
    print("|---|---|---|")
    for n in sizes:
        src = os.path.join(tmp, f"d{n}")
        os.mkdir(src)
        delivery(src, n)
        a = timed([os.path.join(bindir, "zarvo-route"), "build-multinet", src, os.path.join(tmp, f"d{n}.mpvf")])
        b = timed(["/usr/bin/python3", peer, src])
        print(f"| {n} | {a[0]:.2f} s, {a[1]:.0f} MiB ({a[2]}) | {b[0]:.2f} s, {b[1]:.0f} MiB ({b[2]}) |", flush=True)


if __name__ == "__main__":
    main()
