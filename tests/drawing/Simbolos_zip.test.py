#!/usr/bin/env python3
"""Symbols through `zarvo-draw symbols`, from archives that Python's zipfile and
`tar czf` make: a bare name comes from the preferred icon set first, else from the
first archive indexed (archives in the order of their names), also from a folder
inside an archive; a full path to a
folder beside its ".tar.gz" unpacks the pack once into exactly tar's files; packs
outside the symbols folder are never unpacked; the shipped sets hold a mark per
symbol name of the Garmin table and the cursors carry their hotspots."""

import csv
import filecmp
import os
import subprocess
import sys
import tempfile
import zipfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
DRAW = os.path.join(BIN, "zarvo-draw")
SOURCE = os.environ["ZARVO_SOURCE_DIR"]
DATA = os.path.join(os.path.dirname(BIN), "data")


def symbols(folder, *args):
    out = subprocess.run([DRAW, "symbols", "--symbols", folder, *args], capture_output=True, text=True,
                         check=True).stdout
    return {line.split(" ", 1)[0]: line.split(" ", 1)[1].rsplit(" ", 1) if " none" not in line else None
            for line in out.splitlines()}


def bmp(path, w, h, colour=(10, 120, 200)):
    im = Image.new("RGB", (w, h), colour)
    im.putpixel((w - 1, 0), (255, 0, 255))
    im.save(path, "BMP")


with tempfile.TemporaryDirectory() as root:
    src = os.path.join(root, "src")
    sym = os.path.join(root, "symbols")
    os.makedirs(src)
    os.makedirs(sym)
    for name, w, h in (("Flag", 8, 8), ("Flag2", 9, 9), ("Only", 10, 6), ("Only3", 11, 6), ("a", 5, 5),
                       ("b", 6, 5)):
        bmp(os.path.join(src, name + ".bmp"), w, h)

    def make_zip(name, members):
        with zipfile.ZipFile(os.path.join(sym, name), "w") as z:
            for arcname, f in members:
                z.write(os.path.join(src, f + ".bmp"), arcname)

    make_zip("garmin.zip", [("Flag.bmp", "Flag")])
    make_zip("other.zip", [("flag.bmp", "Flag2"), ("Only.bmp", "Only3")])
    make_zip("aaa.zip", [("ONLY.BMP", "Only")])

    got = symbols(sym, "--set", "Directorios/IconosBalizas_Combo_2=garmin.zip", "Flag", "only", "Missing")
    check(got["Flag"] == [os.path.join(sym, "garmin.zip", "Flag.bmp"), "8x8"], f"preferred set first: {got}")
    check(got["only"] == [os.path.join(sym, "aaa.zip", "ONLY.BMP"), "10x6"], f"first indexed archive: {got}")
    check(got["Missing"] is None, "a name in no archive gives none")
    got = symbols(sym, "--set", "Directorios/IconosBalizas_Combo_2=other.zip", "FLAG")
    check(got["FLAG"] == [os.path.join(sym, "other.zip", "flag.bmp"), "9x9"], f"the icon set chosen: {got}")
    check(symbols(sym, "Flag.bmp")["Flag.bmp"] is not None, "a name with an extension is a bare name too")
    # An image in a folder inside an archive is indexed and loaded by its bare name.
    make_zip("nested.zip", [("inner/deeper/Deep.bmp", "a")])
    got = symbols(sym, "deep")
    check(got["deep"] == [os.path.join(sym, "nested.zip", "Deep.bmp"), "5x5"], f"an image in a folder: {got}")

    # A pack of tar beside its folder, unpacked on the first request only.
    subprocess.run(["tar", "czf", os.path.join(sym, "pack.tar.gz"), "-C", src, "a.bmp", "b.bmp"], check=True)
    listed = subprocess.run(["tar", "tzf", os.path.join(sym, "pack.tar.gz")], capture_output=True, text=True,
                            check=True).stdout.split()
    pack = os.path.join(sym, "pack")
    got = symbols(sym, os.path.join(pack, "a.bmp"), os.path.join(pack, "b.bmp"))
    check(got[os.path.join(pack, "a.bmp")] == [os.path.join(pack, "a.bmp"), "5x5"], f"unpacked a: {got}")
    check(got[os.path.join(pack, "b.bmp")] == [os.path.join(pack, "b.bmp"), "6x5"], f"unpacked b: {got}")
    check(sorted(os.listdir(pack)) == sorted(listed), f"the folder holds tar's files: {os.listdir(pack)}")
    check(all(filecmp.cmp(os.path.join(pack, f), os.path.join(src, f), shallow=False) for f in listed),
          "unpacked files equal tar's")
    before = {f: os.stat(os.path.join(pack, f)).st_mtime_ns for f in listed}
    os.remove(os.path.join(pack, "b.bmp"))
    got = symbols(sym, os.path.join(pack, "b.bmp"))
    check(got[os.path.join(pack, "b.bmp")] is None, "an existing folder is not unpacked again")
    check(sorted(os.listdir(pack)) == ["a.bmp"] and os.stat(os.path.join(pack, "a.bmp")).st_mtime_ns ==
          before["a.bmp"], "the pack's folder is left as it was")

    # Packs outside the symbols folder stay packed.
    outside = os.path.join(root, "elsewhere")
    os.makedirs(outside)
    subprocess.run(["tar", "czf", os.path.join(outside, "pack2.tar.gz"), "-C", src, "a.bmp"], check=True)
    got = symbols(sym, os.path.join(outside, "pack2", "a.bmp"), os.path.join(sym, "..", "elsewhere", "pack2",
                                                                                "a.bmp"))
    check(all(v is None for v in got.values()), f"no symbol from a pack outside: {got}")
    check(not os.path.exists(os.path.join(outside, "pack2")), "no folder made outside the symbols folder")

# The shipped sets.
with open(os.path.join(SOURCE, "src", "data", "Iconos_garmin.csv"), newline="") as f:
    names = {row["name"].lower() for row in csv.DictReader(f)}
with zipfile.ZipFile(os.path.join(DATA, "symbols", "garmin.zip")) as z:
    marks = {os.path.splitext(n)[0].lower() for n in z.namelist()}
check(marks == names, f"garmin.zip holds one mark per symbol name ({len(marks)} of {len(names)})")
PREFER = ("--set", "Directorios/IconosBalizas_Combo_2=garmin.zip")
shipped = symbols(os.path.join(DATA, "symbols"), *PREFER, "Waypoint", "Navaid-Red-White", "glider", "Summit")
check(all(v and v[1] in ("16x16", "24x24") for v in shipped.values()), f"shipped symbols: {shipped}")
hotspots = {"CURSORMANO": (16, 16), "CURSORZOOM2": (2, 3), "CURSORDRAGPLUS": (0, 0), "CURSORDOWN": (16, 31),
            "CURSORRIGHT": (30, 16)}
for name, (x, y) in hotspots.items():
    text = open(os.path.join(DATA, "cursors", name + ".xbm")).read()
    check(f"_x_hot {x}\n" in text and f"_y_hot {y}\n" in text, f"hotspot of {name}")
    check(Image.open(os.path.join(DATA, "cursors", name + ".xbm")).size == (32, 32), f"{name} is 32 x 32")

finish()
