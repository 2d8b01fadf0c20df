"""dBase tables beside GDAL.

Tables that GDAL writes (texts with separators, quotes, number-like texts and Latin-1
letters; reals with 3 decimals; whole numbers of 9 and 15 digits; dates; 20,000
records) and a table with a logical column made byte by byte dump through
zarvo-vmap dbf dump as the same CSV text as ogr2ogr -f CSV writes. After our dbf
set, append and delete, ogrinfo reads the new values and the new count. A table
of version 0x83 is refused; dbf fields gives a record's fields and style through a
layer description."""

import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

try:
    from osgeo import ogr
except ImportError:
    sys.exit(77)

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-vmap")
ogr.UseExceptions()

TEXTS = ["a,b", 'x"y', "  lead", "12", "1e5", "+3", ".5", "5.", "-", "+", ".", "1e", "1e+", "1e-", "1d5",
         "+.e1", "1.2.3", "--1", "e5", "0x10", "nan", "inf", "ñandú", "Main Street", "", "a\tb", "3 4", "1,5"]


def gdal_table(path, count):
    ds = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(path)
    layer = ds.CreateLayer("t", geom_type=ogr.wkbNone)
    for name, kind, width, precision in (("NAME", ogr.OFTString, 20, 0), ("VAL", ogr.OFTReal, 12, 3),
                                         ("N", ogr.OFTInteger, 9, 0), ("BIG", ogr.OFTInteger64, 15, 0),
                                         ("DAY", ogr.OFTDate, 8, 0)):
        f = ogr.FieldDefn(name, kind)
        f.SetWidth(width)
        f.SetPrecision(precision)
        layer.CreateField(f)
    rng = random.Random(3)
    for i in range(count):
        ft = ogr.Feature(layer.GetLayerDefn())
        ft.SetField("NAME", TEXTS[i % len(TEXTS)] if i < 200 else f"road {rng.randint(0, 10**6)}")
        if i % 7:
            ft.SetField("VAL", rng.uniform(-1e5, 1e5))
        if i % 5:
            ft.SetField("N", rng.randint(-10**8, 10**8))
            ft.SetField("BIG", rng.randint(-10**14, 10**14))
        if i % 3:
            ft.SetField("DAY", f"{1950 + i % 70}/{1 + i % 12:02d}/{1 + i % 28:02d}")
        layer.CreateFeature(ft)
    ds = None


def raw_table(path):
    """A table with a logical, a float and a whole-number column, written byte by byte."""
    fields = [(b"FLAG", b"L", 1, 0), (b"NUM", b"N", 12, 0), (b"F", b"F", 10, 2), (b"TXT", b"C", 6, 0)]
    records = [[b"T", b"42", b"1.25", b"ab"], [b"f", b"", b"", b"12"], [b"?", b"-3", b"-0.5", b"1.0"],
               [b"Y", b" 007", b"2", b"x,y"]]
    header = 32 + 32 * len(fields) + 1
    length = 1 + sum(f[2] for f in fields)
    out = bytearray(struct.pack("<B3BIHH20x", 3, 124, 5, 1, len(records), header, length))
    for name, kind, width, dec in fields:
        out += name.ljust(11, b"\0") + kind + b"\0" * 4 + bytes([width, dec]) + b"\0" * 14
    out += b"\r"
    for r in records:
        out += b" " + b"".join((v.rjust(w) if k in b"NF" else v.ljust(w))[:w]
                               for (_, k, w, _), v in zip(fields, r))
    out += b"\x1a"
    with open(path, "wb") as f:
        f.write(out)


def run(*args):
    return subprocess.run([RUNNER, "dbf", *args], capture_output=True)


def ogr_csv(path):
    return subprocess.run(["ogr2ogr", "-f", "CSV", "/vsistdout/", path], capture_output=True, check=True).stdout


def same_dump(path, what):
    ours = run("dump", path)
    check(ours.returncode == 0, f"{what}: dump exits 0 ({ours.stderr.decode(errors='replace')})")
    peer = ogr_csv(path)
    if ours.stdout != peer:
        a, b = ours.stdout.splitlines(), peer.splitlines()
        diff = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        check(False, f"{what}: dump equals ogr2ogr -f CSV (line {diff}: {a[diff:diff + 1]} / {b[diff:diff + 1]}, "
                     f"{len(a)} / {len(b)} lines)")


def ogrinfo_feature(path, fid):
    out = subprocess.run(["ogrinfo", "-q", "-al", "-fid", str(fid), path], capture_output=True, text=True,
                         check=True).stdout
    values = {}
    for line in out.splitlines():
        if " = " in line and "(" in line:
            name = line.split("(")[0].strip()
            values[name] = line.split(" = ", 1)[1]
    return values


def feature_count(path):
    out = subprocess.run(["ogrinfo", "-so", "-al", path], capture_output=True, text=True, check=True).stdout
    return int(next(line for line in out.splitlines() if line.startswith("Feature Count:")).split(":")[1])


with tempfile.TemporaryDirectory() as tmp:
    big = os.path.join(tmp, "big.dbf")
    gdal_table(big, 20000)
    same_dump(big, "GDAL table of 20,000 records")
    raw = os.path.join(tmp, "raw.dbf")
    raw_table(raw)
    same_dump(raw, "logical and float columns")

    edited = os.path.join(tmp, "edited.dbf")
    shutil.copy(big, edited)
    for args in (("set", edited, "5", "NAME", "changed, quoted"), ("set", edited, "5", "val", "2.5"),
                 ("set", edited, "6", "DAY", "20240229")):
        p = run(*args)
        check(p.returncode == 0, f"{' '.join(args[:1] + args[2:])} exits 0 ({p.stderr.decode(errors='replace')})")
    p = run("append", edited)
    check(p.stdout == b"20000\n", f"append prints the new record 20000 ({p.stdout!r})")
    check(run("set", edited, "20000", "N", "77").returncode == 0, "set on the appended record")
    check(run("delete", edited, "0").returncode == 0, "delete record 0")
    check(feature_count(edited) == 20000, "ogrinfo counts 20,000 records after append and delete")
    f4 = ogrinfo_feature(edited, 4)
    check(f4.get("NAME") == "changed, quoted" and f4.get("VAL") == "2.500", f"ogrinfo reads the set values ({f4})")
    check(ogrinfo_feature(edited, 5).get("DAY") == "2024/02/29", "ogrinfo reads the set date")
    last = ogrinfo_feature(edited, 19999)
    check(last.get("N") == "77" and last.get("NAME") == "(null)", f"ogrinfo reads the appended record ({last})")
    same_dump(edited, "the edited table")

    memo = os.path.join(tmp, "memo.dbf")
    with open(raw, "rb") as f:
        data = bytearray(f.read())
    data[0] = 0x83
    with open(memo, "wb") as f:
        f.write(data)
    p = run("dump", memo)
    check(p.returncode == 1 and p.stderr == b"error: DBF file corrupted!\n", f"version 0x83 is refused ({p.stderr!r})")
    for args, text in ((("delete", raw, "4"), b"error: no record 4\n"), (("set", raw, "0", "NOPE", "x"),
                                                                         b"error: no field NOPE\n")):
        p = run(*args)
        check(p.returncode == 1 and p.stderr == text, f"{args[0]} refuses a bad index ({p.stderr!r})")

    prt = os.path.join(tmp, "styles.PRT")
    with open(prt, "w") as f:
        f.write("styles\n*.oneway=TXT{ab=-1,12=1}\nNUM.color.42=0000FF\nF.visible=0\n")
    p = run("fields", raw, "0", "--prt", prt)
    check(p.stdout == b"field FLAG T\nfield NUM 42\nfield TXT ab\nstyle color=0x0000FF visible=1 oneway=-1\n",
          f"fields of record 0 through the description ({p.stdout!r})")
    p = run("fields", raw, "1")
    check(p.stdout == b"field FLAG f\nfield NUM \nfield F \nfield TXT 12\nstyle color=none visible=1 oneway=0\n",
          f"fields of record 1 without description ({p.stdout!r})")

finish()
