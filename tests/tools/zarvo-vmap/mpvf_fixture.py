#!/usr/bin/env python3
"""Writer of small fast vector map files for the tests, of our own (struct, zlib).

    mpvf_fixture.py --version V [--lines N] [--seed S] [--damage KIND] OUT

writes OUT.mpvf and OUT.csv: the map in file version V (12, 20 or 22) and its
source lines in the columns of zarvo-vmap dump (ID,LAYER,KIND,NAME,WKT, with a
header line), longitude and latitude on WGS 84. The map has two levels over the
same lines: level 0 a 2 x 2 grid drawn up to 0.002 pixels a metre, level 1 an
8 x 6 grid drawn at every scale. Each source line is cut at the cell borders into
pieces, one piece a cell it crosses; the element id of every piece is the ID of
its source line. Named points of layer 11500 come after the lines.

Version 12 files hold float cells of cell format 8 (written here); versions 20
and 22 packed cells of formats 11 and 12, encoded by mpvf_codec.py. Version 20
is in latitude and longitude, the others in Mercator on WGS 84.

--damage writes a damaged copy instead: cut (the file cut in its middle),
flip (bytes of the header flipped), count (a huge level count), cells (a huge
cell grid), archive (a huge symbols archive size).
"""

import argparse
import math
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mpvf_codec  # noqa: E402

A_WGS84 = 6378137.0
E_WGS84 = 0.0818191908426215
EXTENT = (2.0, 41.3, 2.4, 41.6)  # lon1, lat1, lon2, lat2
LEVELS = [(2, 2, 0.002), (8, 6, 0.0)]  # columns, rows, threshold
ROAD_LAYER, POI_LAYER = 1, 11500
CELL_VERSION = {12: 0, 20: 11, 22: 12}


def mercator(lon, lat):
    fi = math.radians(lat)
    es = E_WGS84 * math.sin(fi)
    y = A_WGS84 * (math.log(math.tan(fi / 2 + math.pi / 4)) + E_WGS84 / 2 * math.log((1 - es) / (1 + es)))
    return A_WGS84 * math.radians(lon), y


def text(s):
    b = s.encode("utf-8")
    return struct.pack("<H", len(b)) + b + b"\0"


def point(lon, lat):
    return struct.pack("<3d", lon, lat, 0.0)


def layer(ident, name, colour, routing):
    """One layer record of the binary layer block, block version 15."""
    return (struct.pack("<iIIBd", ident, colour, 0x00FFFFFF, 1, 0.0) + text(name)
            + struct.pack("<dbBdhd", 1.0, 0, 1, 0.0, 0, 0.0) + text("")
            + struct.pack("<bfiBBBB", routing, 0.0, -1, 0, 1, 1, 0))


def layer_block():
    layers = [layer(ROAD_LAYER, "roads", 0x000000, 1), layer(POI_LAYER, "places", 0x0000FF, 0)]
    return struct.pack("<ii", 15, len(layers)) + b"".join(layers) + struct.pack("<i", -1)


# --- Source data ---

def source_lines(n, seed):
    """Random polylines inside the extent: (id, name, [(lon, lat), ...])."""
    rnd = random.Random(seed)
    lon1, lat1, lon2, lat2 = EXTENT
    lines = []
    for i in range(n):
        k = rnd.choice((2, 3, 5, 8, 12, 20)) if i % 50 else 60
        step = 0.002 if i % 50 else 0.01
        lon, lat = rnd.uniform(lon1 + 0.01, lon2 - 0.01), rnd.uniform(lat1 + 0.01, lat2 - 0.01)
        heading = rnd.uniform(0, 2 * math.pi)
        pts = [(lon, lat)]
        for _ in range(k - 1):
            heading += rnd.uniform(-0.6, 0.6)
            lon = min(max(lon + step * math.cos(heading), lon1 + 1e-4), lon2 - 1e-4)
            lat = min(max(lat + step * math.sin(heading), lat1 + 1e-4), lat2 - 1e-4)
            pts.append((lon, lat))
        lines.append((i + 1, "Street %d" % (i + 1) if i % 3 else "", pts))
    return lines


def source_points(n, seed):
    rnd = random.Random(seed + 1)
    lon1, lat1, lon2, lat2 = EXTENT
    return [(100000 + i, "Place %d" % i, (rnd.uniform(lon1, lon2), rnd.uniform(lat1, lat2))) for i in range(n)]


def write_csv(path, lines, points):
    with open(path, "w", newline="") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\r\n")
        for ident, name, pts in lines:
            wkt = "LINESTRING (" + ", ".join("%.9g %.9g" % p for p in pts) + ")"
            f.write('%d,%d,4,%s,"%s"\r\n' % (ident, ROAD_LAYER, name, wkt))
        for ident, name, (lon, lat) in points:
            f.write("%d,%d,9,%s,POINT (%.9g %.9g)\r\n" % (ident, POI_LAYER, name, lon, lat))


# --- Cutting lines at cell borders ---

def clip_segment(a, b, r):
    """Liang-Barsky: the part of segment a-b inside r = (x1, y1, x2, y2), or None."""
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - r[0]), (dx, r[2] - a[0]), (-dy, a[1] - r[1]), (dy, r[3] - a[1])):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)


def pieces(pts, r):
    """The runs of the polyline inside the rectangle, each at most 2047 points."""
    out, run = [], []
    for a, b in zip(pts, pts[1:]):
        s = clip_segment(a, b, r)
        if s is None:
            if run:
                out.append(run)
            run = []
            continue
        if run and run[-1] == s[0]:
            run.append(s[1])
        else:
            if run:
                out.append(run)
            run = [s[0], s[1]]
    if run:
        out.append(run)
    split = []
    for p in out:
        while len(p) > mpvf_codec.MAX_POINTS:
            split.append(p[:mpvf_codec.MAX_POINTS])
            p = p[mpvf_codec.MAX_POINTS - 1:]
        split.append(p)
    return split


class Grid:
    def __init__(self, bounds, columns, rows):
        self.bounds, self.columns, self.rows = bounds, columns, rows
        self.w = (bounds[2] - bounds[0]) / columns
        self.h = (bounds[3] - bounds[1]) / rows

    def rect(self, c, r):
        x, y = self.bounds[0] + c * self.w, self.bounds[1] + r * self.h
        return (x, y, x + self.w, y + self.h)

    def index(self, x, y):
        c = min(max(int((x - self.bounds[0]) / self.w), 0), self.columns - 1)
        r = min(max(int((y - self.bounds[1]) / self.h), 0), self.rows - 1)
        return c, r


def cell_contents(grid, lines, points):
    """Per cell (c, r): its elements as (points, layer, kind, name, element id)."""
    cells = {}
    for ident, name, pts in lines:
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        c0, r0 = grid.index(min(xs), min(ys))
        c1, r1 = grid.index(max(xs), max(ys))
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                for piece in pieces(pts, grid.rect(c, r)):
                    cells.setdefault((c, r), []).append((piece, ROAD_LAYER, mpvf_codec.KIND_LINE, name, ident))
    for ident, name, p in points:
        cells.setdefault(grid.index(*p), []).append(([p], POI_LAYER, mpvf_codec.KIND_POINT, name, mpvf_codec.NO_ELEMENT))
    return cells


# --- Cell blocks ---

def old_body(rect, elements):
    """Cell format 8: float points, 16-byte records, names block of offsets (0 none)."""
    if not elements:
        return struct.pack("<h", 8) + struct.pack("<4d", *rect) + struct.pack("<ii", 0, 0) + struct.pack("<ii", 0, 0)
    names, offsets = b"\0", {}
    pts, records = b"", b""
    n = 0
    for piece, lay, kind, name, ident in elements:
        off = 0
        if name:
            if name not in offsets:
                offsets[name] = len(names)
                names += name.encode("utf-8") + b"\0"
            off = offsets[name]
        pts += b"".join(struct.pack("<2f", x, y) for x, y in piece)
        n += len(piece)
        records += struct.pack("<iiihBB", ident, lay, off, len(piece), 0, kind)
    return (struct.pack("<h", 8) + struct.pack("<4d", *rect) + struct.pack("<i", n) + pts
            + struct.pack("<i", len(elements)) + records + struct.pack("<i", len(names)) + names + struct.pack("<i", 0))


def frame(body):
    z = zlib.compress(body)
    return struct.pack("<ii", mpvf_codec.K - 2 * len(z), mpvf_codec.K - 2 * len(body)) + z


def cell_block(version, rect, elements):
    if version == 12:
        return frame(old_body(rect, elements))
    cell = mpvf_codec.Cell(rect=rect, road_layers={ROAD_LAYER})
    for piece, lay, kind, name, ident in elements:
        cell.add(piece, layer=lay, kind=kind, name=name, element_id=ident)
    return mpvf_codec.encode_cell(cell, CELL_VERSION[version], 12, 1)


# --- The file ---

def header(version, bounds, projection):
    lon1, lat1, lon2, lat2 = EXTENT
    h = struct.pack("<i", version) + text("WGS 84") + point(lon1, lat1) + point(lon2, lat2) + text(projection)
    h += struct.pack("<4d", *bounds) + struct.pack("<d", 0.0)
    if version >= 14:
        h += struct.pack("<i", 0)
    if version >= 19:
        h += struct.pack("<i", 0) + text("fixture")
    if version >= 20:
        h += struct.pack("<i", 0)
    h += layer_block() + b"\0"  # no road network
    h += struct.pack("<i", 1)  # compressed cells
    h += struct.pack("<i", 0) + text("")
    h += b"\0"  # no address index
    if version >= 15:
        h += struct.pack("<iiid", 2026, 12, 30, 0.0) + text("fixture of the tests")
    return h


def write_map(path, version, lines, points):
    latlon = version == 20
    project = (lambda lon, lat: (lon, lat)) if latlon else mercator
    projection = "Latitude/Longitude" if latlon else "Mercator"
    x1, y1 = project(EXTENT[0], EXTENT[1])
    x2, y2 = project(EXTENT[2], EXTENT[3])
    bounds = (x1, y1, x2, y2)
    plines = [(i, n, [project(*p) for p in pts]) for i, n, pts in lines]
    ppoints = [(i, n, project(*p)) for i, n, p in points]
    out = bytearray(header(version, bounds, projection))
    out += struct.pack("<i", len(LEVELS))
    offsets_at = len(out)
    out += b"\0" * 8 * len(LEVELS)
    for k, (columns, rows, threshold) in enumerate(LEVELS):
        struct.pack_into("<q", out, offsets_at + 8 * k, len(out))
        grid = Grid(bounds, columns, rows)
        out += struct.pack("<iid", columns, rows, threshold)
        if version >= 20:
            out += struct.pack("<b", 12)
        table = len(out)
        out += b"\0" * 8 * columns * rows
        cells = cell_contents(grid, plines, ppoints)
        for r in range(rows):
            for c in range(columns):
                struct.pack_into("<q", out, table + 8 * (r * columns + c), len(out))
                out += cell_block(version, grid.rect(c, r), cells.get((c, r), []))
    with open(path, "wb") as f:
        f.write(out)
    return bytes(out)


def damage(data, kind, version):
    """A damaged copy of a written map."""
    d = bytearray(data)
    if kind == "cut":
        return bytes(d[: len(d) // 2])
    if kind == "flip":
        for i in range(4, min(len(d), 120), 7):
            d[i] ^= 0xFF
        return bytes(d)
    # The level count follows the header: find it by writing the header again.
    lon1, lat1, lon2, lat2 = EXTENT
    h = len(header(version, (0, 0, 1, 1), "Latitude/Longitude" if version == 20 else "Mercator"))
    if kind == "count":
        struct.pack_into("<i", d, h, 0x7FFFFFF0)
    elif kind == "cells":
        level0 = struct.unpack_from("<q", d, h + 4)[0]
        struct.pack_into("<ii", d, level0, 0x40000000, 0x40000000)
    elif kind == "archive":
        if version < 20:
            raise SystemExit("error: archive damage needs version 20 or later")
        at = d.find(text("fixture")) + len(text("fixture"))
        struct.pack_into("<i", d, at, 0x7FFFFFF0)
    return bytes(d)


def main(argv):
    ap = argparse.ArgumentParser(description="fast vector map fixtures")
    ap.add_argument("--version", type=int, choices=sorted(CELL_VERSION), required=True)
    ap.add_argument("--lines", type=int, default=200)
    ap.add_argument("--points", type=int, default=60)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--damage", choices=("cut", "flip", "count", "cells", "archive"))
    ap.add_argument("out")
    a = ap.parse_args(argv[1:])
    lines, points = source_lines(a.lines, a.seed), source_points(a.points, a.seed)
    data = write_map(a.out + ".mpvf", a.version, lines, points)
    write_csv(a.out + ".csv", lines, points)
    if a.damage:
        with open(a.out + ".mpvf", "wb") as f:
            f.write(damage(data, a.damage, a.version))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
