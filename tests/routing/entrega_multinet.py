"""A MultiNet-style delivery made with ogr2ogr from generated GeoJSON: a grid of
N x N junctions (and one junction not of the network kind), network elements
between neighbours with some one-ways, a manoeuvre with its path, administrative
areas of orders 0, 1 and 8 and a street table. Run as a script: python3
entrega_multinet.py DIR writes it into DIR."""

import json
import os
import subprocess
import sys

from pyproj import Geod

GEOD = Geod(ellps="WGS84")
N = 6
STEP = 0.002
LON0, LAT0 = 2.1, 41.3


def jid(i, j):
    return 100000000000000 + i * 100 + j


def pos(i, j):
    return (LON0 + i * STEP, LAT0 + j * STEP)


def write(folder, name, features, geometry=True):
    src = os.path.join(folder, name + ".geojson")
    with open(src, "w") as f:
        json.dump({"type": "FeatureCollection", "features": features}, f)
    args = ["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(folder, name + ".shp"), src]
    if not geometry:
        args[3] = os.path.join(folder, name + ".dbf")
        args += ["-nlt", "NONE"]
    subprocess.run(args, check=True, capture_output=True)
    os.remove(src)


def feature(props, geom=None):
    return {"type": "Feature", "properties": props, "geometry": geom}


def delivery(folder):
    jc = [feature({"ID": jid(i, j), "FEATTYP": 4120, "JNCTTYP": 2},
                  {"type": "Point", "coordinates": pos(i, j)}) for i in range(N) for j in range(N)]
    # A junction that is not of the network kind.
    jc.append(feature({"ID": jid(50, 50), "FEATTYP": 4199, "JNCTTYP": 2},
                      {"type": "Point", "coordinates": pos(N + 1, N + 1)}))
    write(folder, "jc", jc)
    elements, streets, k = [], [], 0
    for i in range(N):
        for j in range(N):
            for di, dj in ((1, 0), (0, 1)):
                a, b = (i, j), (i + di, j + dj)
                if b[0] >= N or b[1] >= N:
                    continue
                k += 1
                pa, pb = pos(*a), pos(*b)
                metres = round(GEOD.inv(pa[0], pa[1], pb[0], pb[1])[2], 2)
                oneway = "FT" if k % 7 == 0 else "TF" if k % 11 == 0 else ""
                elements.append((k, a, b, metres, oneway))
                if dj == 0:
                    streets.append((k, f"Carrer {j}"))
    nw = [feature({"ID": 2000000000 + k, "F_JNCTID": jid(*a), "T_JNCTID": jid(*b), "FEATTYP": 4110,
                   "FRC": 3, "FOW": 3, "KPH": 50, "TOLLRD": "", "ONEWAY": ow, "PJ": 0, "METERS": m,
                   "RDCOND": 1},
                  {"type": "LineString", "coordinates": [pos(*a), pos(*b)]}) for k, a, b, m, ow in elements]
    write(folder, "r-nw", nw)
    write(folder, "mn", [feature({"ID": 1, "FEATTYP": 2103, "JNCTID": jid(1, 1), "BIFTYP": 0})], False)
    write(folder, "mp", [feature({"ID": 1, "SEQNR": 1, "TRPELID": 2000000001}),
                         feature({"ID": 1, "SEQNR": 2, "TRPELID": 2000000002})], False)
    box = {"type": "Polygon", "coordinates": [[(LON0 - 0.01, LAT0 - 0.01), (LON0 + 0.03, LAT0 - 0.01),
                                                (LON0 + 0.03, LAT0 + 0.03), (LON0 - 0.01, LAT0 + 0.03),
                                                (LON0 - 0.01, LAT0 - 0.01)]]}
    orders = {"ORDER00": "ESP", "ORDER01": "CAT", "ORDER08": "BCN"}
    for level, name in ((0, "Espanya"), (1, "Catalunya"), (8, "Barcelona")):
        props = {"ID": level + 1, "NAME": name}
        for o in range(level + 1):
            props[f"ORDER{o:02d}"] = orders.get(f"ORDER{o:02d}", "")
        write(folder, f"a{level}", [feature(props, box)])
    gc = [feature({"ID": 2000000000 + k, "NAME": name, "NAMEPREFIX": "", "NAMESUFFIX": "",
                   "L_F_ADD": 1, "L_T_ADD": 9, "L_ORDER00": "ESP", "L_ORDER01": "CAT",
                   "L_ORDER08": "BCN"}) for k, name in streets]
    write(folder, "prueba_GC", gc, False)
    return elements, sorted({name for _, name in streets})


if __name__ == "__main__":
    delivery(sys.argv[1])
