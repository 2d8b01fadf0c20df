#!/usr/bin/env python3
"""Writes the binary datum catalogue (datumsb.dat) from data/datums.csv and
data/ellipsoids.csv: version 2, the record count, then one record per datum
(name, device number, 1/f, a, dX, dY, dZ, aliases, ECW name), little-endian,
strings as a 16-bit length, the characters and a zero byte."""

import csv
import struct
import sys
from pathlib import Path


def rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        yield from csv.DictReader(line for line in f if not line.startswith("#"))


def text(value):
    data = value.encode("utf-8")
    if len(data) > 0xFFFF:
        raise ValueError(f"text too long: {value[:40]}")
    return struct.pack("<H", len(data)) + data + b"\0"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: gen_datums.py datums.csv ellipsoids.csv out/datumsb.dat")
    ellipsoids = {r["name"]: (float(r["a"]), float(r["inverse_flattening"])) for r in rows(sys.argv[2])}
    datums = list(rows(sys.argv[1]))
    if not datums or datums[0]["name"] != "WGS 84":
        sys.exit("the first datum must be WGS 84")
    names = set()
    out = bytearray(struct.pack("<ii", 2, len(datums)))
    for d in datums:
        if d["name"] in names:
            sys.exit(f"datum listed twice: {d['name']}")
        names.add(d["name"])
        a, rf = ellipsoids[d["ellipsoid"]]
        out += text(d["name"])
        out += struct.pack("<i", int(d["device"]))
        out += struct.pack("<5d", rf, a, float(d["dx"]), float(d["dy"]), float(d["dz"]))
        out += text(d["aliases"]) + text(d["ecw"])
    target = Path(sys.argv[3])
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(out)


if __name__ == "__main__":
    main()
