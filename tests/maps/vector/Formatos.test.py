"""zarvo-vmap on the stored forms: a polyline set from CSV to its stream and back
(".pls" -> CSV -> ".pls" gives the same bytes, dump shows the same polylines), a
layer file from text to the binary block and back (".vlay" -> ".blay" -> ".vlay"
gives the same text), the layer filter of dump, and the errors of damaged input."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")

CSV = ("ID,LAYER,KIND,NAME,WKT\r\n"
       '0,3000,4,"Main, road","LINESTRING (2.1 41.3, 2.2 41.35, 2.25 41.4)"\r\n'
       '1,5,3,Lake,"POLYGON ((2 41, 2 41.1, 2.1 41.1, 2.1 41, 2 41), (2.02 41.02, 2.05 41.02, 2.05 41.05, 2.02 41.02))"\r\n'
       "2,5,9,Peak,POINT (2.15 41.2)\r\n")

VLAY = ("<Layers>\r\n"
        "  Layer0=3000,Roads\xac main,255,4294967295,1,50.0000,0.5000,-1,200,2.0000,1.0000,road,6,1,13.8889,2,1,0,1,FFFFFFFFFFFFFFFF,3\r\n"
        "    <Layers>\r\n"
        "      Layer0=3001,Tracks,65280,4294967295,0,0.0000,-1.0000,1,1,0.0000,0.0000,,0,0,0.0000,-1,1,0,1,FFFFFFFFFFFFFFFF,0\r\n"
        "    </Layers>\r\n"
        "  Layer1=5,Water,16711680,16744448,1,0.0000,0.4000,0,1,0.0000,0.0000,,0,0,0.0000,-1,0,0,1,FFFFFFFFFFFFFFFF,0\r\n"
        "</Layers>\r\n")


def run(*args):
    return subprocess.run([VMAP] + list(args), capture_output=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


with tempfile.TemporaryDirectory() as d:
    p = lambda name: os.path.join(d, name)  # noqa: E731
    with open(p("in.csv"), "w", newline="", encoding="latin-1") as f:
        f.write(CSV)
    for a, b in [("in.csv", "a.pls"), ("a.pls", "b.csv"), ("b.csv", "b.pls")]:
        r = run("convert", p(a), p(b))
        check(r.returncode == 0, f"convert {a} {b}: {r.stderr}")
    check(read(p("a.pls")) == read(p("b.pls")), ".pls -> CSV -> .pls is identical")
    dump = run("dump", p("a.pls")).stdout.decode().splitlines()
    check(dump == run("dump", p("in.csv")).stdout.decode().splitlines(), "the stream dumps as its CSV")
    check(len(dump) == 3 and dump[0].split("\t")[:4] == ["0", "3000", "4", "Main, road"], f"dump {dump[:1]}")
    check(dump[1].endswith("POLYGON ((2 41, 2 41.0999985, 2.0999999 41.0999985, 2.0999999 41, 2 41), "
                           "(2.01999998 41.0200005, 2.04999995 41.0200005, 2.04999995 41.0499992, "
                           "2.01999998 41.0200005))"), f"the polygon keeps its hole: {dump[1]}")
    only = run("dump", p("a.pls"), "--layer", "5").stdout.decode().splitlines()
    check([l.split("\t")[3] for l in only] == ["Lake", "Peak"], f"layer filter {only}")
    layers = run("layers", p("a.pls")).stdout.decode().splitlines()
    check(layers == ["0 3000 Layer-3000 1 0.0000 0.0000 0xFFFFFFFF 0xFFFFFFFF",
                     "0 5 Layer-5 1 0.0000 0.0000 0xFFFFFFFF 0xFFFFFFFF"], f"layers of a set {layers}")

    with open(p("in.vlay"), "w", newline="", encoding="latin-1") as f:
        f.write(VLAY)
    for a, b in [("in.vlay", "a.blay"), ("a.blay", "b.vlay")]:
        r = run("layers-convert", p(a), p(b))
        check(r.returncode == 0, f"layers-convert {a} {b}: {r.stderr}")
    check(read(p("in.vlay")) == read(p("b.vlay")), ".vlay -> .blay -> .vlay is identical")
    listed = run("layers", p("a.blay")).stdout.decode("latin-1").splitlines()
    check(listed == ["0 3000 Roads, main 1 1.0000 50.0000 0x0000FF 0xFFFFFFFF",
                     "1 3001 Tracks 0 0.0000 0.0000 0x00FF00 0xFFFFFFFF",
                     "0 5 Water 1 0.0000 0.0000 0xFF0000 0xFF8000"], f"layers {listed}")

    # Damaged input: a set stream of another version, a cut one, a layer file of
    # another extension.
    data = read(p("a.pls"))
    for name, content in [("v21.pls", b"\x15\0\0\0" + data[4:]), ("cut.pls", data[:-10])]:
        with open(p(name), "wb") as f:
            f.write(content)
        r = run("dump", p(name))
        check(r.returncode == 1 and r.stderr.startswith(b"error: "), f"{name}: {r.returncode} {r.stderr}")
    r = run("layers", p("in.csv"))
    check(r.returncode == 1 and r.stderr.startswith(b"error: "), f"layers of a CSV: {r.stderr}")
finish()
