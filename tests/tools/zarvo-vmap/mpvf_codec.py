"""Encoder of one cell's data block of a fast vector map (formats 10 to 12).

Writes the block byte for byte as the program's cell writer does: the optional
compressed frame, the rectangle, the points (triplets, or the PacketBits delta
stream), the element headers (8-byte records, or the version-12 bit stream),
the names block and an empty label list. Only struct and zlib are used.

    cell = Cell(rect=(x1, y1, x2, y2), road_layers={5})
    cell.add([(x, y), ...], layer=5, name="Main St", element_id=100)
    block = encode_cell(cell, version=12, bits=12, mode=1)

Command line (for tests): python3 mpvf_codec.py CELL.json OUT.bin, where the
JSON holds version, bits, mode, rect, road_layers and polylines (each with
points and the optional header fields of Poly).
"""

import json
import struct
import sys
import zlib
from dataclasses import dataclass, field

# The constant of the compressed frame: a size n is stored as K - 2 n.
K = 2147483647

KIND_LINE, KIND_POINT, KIND_AREA = 0, 1, 3
NO_ELEMENT = 0xFFFFFF
MAX_POINTS = 2047


@dataclass
class Poly:
    points: list
    layer: int = 0
    kind: int = KIND_LINE
    name: str = ""
    one_way: bool = False
    truck: bool = False
    flag7: bool = False
    element_id: int = NO_ELEMENT
    speed: int = 0
    lanes: int = 0
    name_mode: int = 0

    def header(self):
        return ((self.layer & 0x3FFF) | (len(self.points) & 0x7FF) << 14 | int(self.one_way) << 25
                | (self.kind & 3) << 26 | (self.name_mode & 3) << 28 | int(self.truck) << 30
                | int(self.flag7) << 31 | (self.element_id & 0xFFFFFF) << 32 | (self.speed & 0xF) << 56
                | (self.lanes & 7) << 60)


@dataclass
class Cell:
    rect: tuple = (0.0, 0.0, 0.0, 0.0)  # minimum x, minimum y, maximum x, maximum y
    polylines: list = field(default_factory=list)
    road_layers: set = field(default_factory=set)  # ids of layers with a routing class

    def add(self, points, **kw):
        p = Poly(list(points), **kw)
        self.polylines.append(p)
        return p


class CellError(Exception):
    pass


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def largest_unit(bits):
    return {10: 1022, 11: 2046}.get(bits, 4093)


class BitWriter:
    """Fields least significant bit first in 32-bit little-endian words."""

    def __init__(self):
        self.acc = 0
        self.pos = 0

    def put(self, v, n):
        if n > 0:
            self.acc |= (v & ((1 << n) - 1)) << self.pos
            self.pos += n

    def count(self, v):
        if v <= 7:
            self.put(v, 4)
        else:
            n = max(8, v.bit_length())
            self.put(n, 4)
            self.put(v, n)

    def delta(self, value, previous):
        d = value - previous
        if d == 1:
            self.put(0, 2)
        elif d == -1:
            self.put(1, 2)
        elif abs(d) <= 2047:
            self.put(2, 2)
            self.put(d, 12)
        else:
            self.put(3, 2)
            self.put(value, 24)

    def data(self):
        words, bit = divmod(self.pos, 32)
        n = words * 4 + (bit // 8 + 1 if bit else 0)
        return self.acc.to_bytes(n + 4, "little")[:n]


def pack_units(cell, bits):
    """Float points to 12-bit cell units: 2 at the minimum, M at the maximum."""
    m = largest_unit(bits)
    x1, y1, x2, y2 = cell.rect
    sx = (m - 2) / (x2 - x1) if x2 != x1 else 0.0
    sy = (m - 2) / (y2 - y1) if y2 != y1 else 0.0

    def unit(u):
        if u < 2:
            u = 2.1
        if u > 4093:
            u = 4093
        return int(u)

    return [[(unit((f32(x) - x1) * sx + 2 + 0.5), unit((f32(y) - y1) * sy + 2 + 0.5)) for x, y in p.points]
            for p in cell.polylines]


def width(m, bits):
    return 0 if m == 0 else min(m.bit_length() + 1, bits)


def packet_bits(units, version, bits):
    """The PacketBits stream: greedy groups of elements sharing one pair of widths."""
    items = [i for i, u in enumerate(units) if u]
    own, join, deltas, cost = {}, {}, {}, {}
    last = None
    for i in items:
        u = units[i]
        mx = max((abs(u[k][0] - u[k - 1][0]) for k in range(1, len(u))), default=0)
        my = max((abs(u[k][1] - u[k - 1][1]) for k in range(1, len(u))), default=0)
        own[i] = (width(mx, bits), width(my, bits))
        deltas[i] = len(u) - 1
        cost[i] = 2 * bits + 8 + deltas[i] * (own[i][0] + own[i][1])
        join[i] = (0, 0)
        if last is not None:
            a, b = units[last][-1], u[0]
            join[i] = (width(abs(b[0] - a[0]), bits), width(abs(b[1] - a[1]), bits))
        last = i
    groups, group_of = [], {}
    gd = gc = 0
    for i in items:
        if groups:
            g = groups[-1]
            mw = (max(g[0], own[i][0], join[i][0]), max(g[1], own[i][1], join[i][1]))
            md = gd + deltas[i] + 1
            mc = 2 * bits + (mw[0] + mw[1]) * md + 8
            if mc < gc + cost[i]:
                groups[-1], gd, gc = mw, md, mc
                group_of[i] = len(groups) - 1
                continue
        groups.append(own[i])
        gd, gc = deltas[i], cost[i]
        group_of[i] = len(groups) - 1
    w = BitWriter()
    mask = (1 << bits) - 1
    previous_group, prev, pending = -1, None, False
    for i in items:
        u = units[i]
        opens = group_of[i] != previous_group or version != 12
        previous_group = group_of[i]
        wx, wy = groups[group_of[i]]
        if version == 12:
            w.put(int(opens), 1)
        k = 0
        if opens:
            prev = u[0]
            w.put(prev[0] & mask, bits)
            w.put(prev[1] & mask, bits)
            pending, k = True, 1
        for q in u[k:]:
            if pending:
                if wx == 1 or wx > bits or wy == 1 or wy > bits:
                    raise CellError("Error creating PacketBits")
                w.put(wx, 4)
                w.put(wy, 4)
                pending = False
            w.put(q[0] & mask if wx == bits else q[0] - prev[0], wx)
            w.put(q[1] & mask if wy == bits else q[1] - prev[1], wy)
            prev = q
    return w.data()


def headers_v12(cell):
    """Version-12 element headers; non-road elements lose their road attributes."""
    w = BitWriter()
    road, previous_id, before = False, 0, None
    for p in cell.polylines:
        if before is None or before.layer != p.layer:
            road = p.layer in cell.road_layers
            w.put(1, 1)
            w.put(p.layer & 0x3FFF, 14)
            w.put(int(road), 1)
        else:
            w.put(0, 1)
        n = len(p.points)
        if n == 1:
            code, p.kind = 2, KIND_POINT
        else:
            code = 3 if p.kind == KIND_AREA else 1
        if code == 1 and p.kind == KIND_POINT:
            raise CellError("Error verifying Hdr-PacketBits")
        w.put(code, 2)
        if code != 2:
            w.count(n)
        w.put(p.name_mode, 2)
        if code == 1 and road:
            eid = p.element_id & 0xFFFFFF
            w.delta(eid, previous_id)
            previous_id = eid
            attrs = (p.one_way, p.flag7, p.truck, p.speed, p.lanes)
            same = before is not None and attrs == (before.one_way, before.flag7, before.truck, before.speed,
                                                    before.lanes)
            w.put(int(same), 1)
            if not same:
                same_speed = p.speed == (before.speed if before else 0)
                for b in (p.one_way, p.flag7, p.truck, same_speed, p.lanes != 0):
                    w.put(int(b), 1)
                if not same_speed:
                    w.put(p.speed, 4)
                if p.lanes:
                    w.put(p.lanes, 4)
        else:
            p.one_way = p.truck = p.flag7 = False
            p.lanes = 0
            if p.speed:
                raise CellError("Error verifying Hdr-PacketBits")
        before = p
    return w.data()


def names_block(cell):
    """Name modes and the block: each new name and two zero bytes, one zero at the end."""
    block, last = b"", None
    for p in cell.polylines:
        if not p.name:
            p.name_mode = 0
        elif p.name == last:
            p.name_mode = 1
        else:
            p.name_mode = 2
            block += p.name.encode("utf-8") + b"\0\0"
            last = p.name
    return block + b"\0" if block else b""


def encode_body(cell, version, bits):
    if version not in (10, 11, 12):
        raise CellError("cell format version not written")
    if not any(p.points for p in cell.polylines):
        return b"\0"
    for p in cell.polylines:
        if len(p.points) > MAX_POINTS:
            raise CellError("element with more than 2047 points")
    x1, y1, x2, y2 = cell.rect
    out = b"\1" + struct.pack("<4f", x1, y1, x2, y2)
    units = pack_units(cell, bits)
    for u in units:
        for x, y in u:
            if version >= 11 and (x > (1 << bits) - 1 or y > (1 << bits) - 1):
                raise CellError("Error verifying PacketBits")
    n = sum(len(u) for u in units)
    if version >= 11:
        stream = packet_bits(units, version, bits)
        out += b"\1" + struct.pack("<ii", n, len(stream)) + stream
    else:
        out += struct.pack("<i", n)
        out += b"".join(bytes((x & 0xFF, (x >> 8 & 0xF) | (y & 0xF) << 4, y >> 4 & 0xFF)) for u in units for x, y in u)
    names = names_block(cell)
    out += struct.pack("<i", len(cell.polylines))
    if version == 12:
        h = headers_v12(cell)
        out += struct.pack("<i", len(h)) + h
    else:
        out += b"".join(struct.pack("<Q", p.header()) for p in cell.polylines)
    out += struct.pack("<i", len(names))
    if names and version == 12:
        z = zlib.compress(names)
        out += struct.pack("<i", len(z)) + z
    else:
        out += names
    return out + struct.pack("<i", 0)


def encode_cell(cell, version, bits, mode=1):
    """The whole block: the body in place for mode 0, else the compressed frame."""
    body = encode_body(cell, version, bits)
    if mode == 0:
        return body
    z = zlib.compress(body)
    return struct.pack("<ii", K - 2 * len(z), K - 2 * len(body)) + z


def cell_from_json(d):
    cell = Cell(rect=tuple(d["rect"]), road_layers=set(d.get("road_layers", [])))
    for p in d["polylines"]:
        kw = {k: v for k, v in p.items() if k != "points"}
        cell.add([tuple(q) for q in p["points"]], **kw)
    return cell


def main(argv):
    with open(argv[1]) as f:
        d = json.load(f)
    try:
        data = encode_cell(cell_from_json(d), d["version"], d["bits"], d.get("mode", 1))
    except CellError as e:
        print("error:", e)
        return 1
    with open(argv[2], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
