"""Landscapes (3DR files) through zarvo-dem: info gives the version and counts, alt
answers the altitude of the triangles' planes (the vertices' altitudes) and the
default outside, cut writes the pieces inside a zone as OBJ faces; faulty files
(version 9, 2^31 triangles, cut short, a vertex index past its list) fail with
their reason and print nothing else."""

import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Utm31 import A_GEO  # noqa: E402


BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-dem")
SEMILLAS = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "fuzz", "corpus", "fuzz_3dr")
V8 = os.path.join(SEMILLAS, "v8.3dr")



def dem(*args, entrada=None):
    r = subprocess.run([RUNNER, *args], input=entrada, capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def lonlat(x, y):
    return A_GEO.TransformPoint(400000.0 + x, 4700000.0 + y)[:2]


rc, out, err = dem("info", V8)
campos = {l.split()[0]: l.split()[1:] for l in out.splitlines()}
check(rc == 0 and campos.get("version") == ["8"] and campos.get("triangles") == ["2"]
      and campos.get("lines") == ["2"] and len(campos.get("extent", [])) == 4, "info of a version 8 file: " + out + err)

# The seed's square: triangle 0 rises as 100 + x + y, triangle 1 as 100 - x + 3y.
puntos = [(70, 20, 190), (20, 70, 290), (50, 10, 160), (150, 50, -5), (-20, 50, -5)]
entrada = "".join("%.9f %.9f\n" % lonlat(x, y) for x, y, _ in puntos)
rc, out, err = dem("alt", V8, "--default", "-5", entrada=entrada)
alturas = [float(v) for v in out.split()]
check(rc == 0 and len(alturas) == len(puntos), "alt answers every point: " + err)
for (x, y, h), a in zip(puntos, alturas):
    check(abs(a - h) < 0.5, "alt at %g %g: %g, expected %g" % (x, y, a, h))

with tempfile.TemporaryDirectory() as carpeta:
    obj = os.path.join(carpeta, "c.obj")
    zona = "%.9f,%.9f,%.9f,%.9f" % (lonlat(40, -10) + lonlat(110, 110))
    rc, out, err = dem("cut", V8, "--zone", zona, obj)
    palabras = out.split()
    check(rc == 0 and palabras[0] == "triangles" and palabras[2] == "walls", "cut runs: " + out + err)
    if rc == 0:
        caras = [l.split() for l in open(obj) if l.startswith("f ")]
        triangulos, paredes = int(palabras[1]), int(palabras[3])
        check(triangulos >= 2 and paredes == 2, "the zone's left side cuts both triangles: " + out)
        check([len(c) for c in caras] == [4] * triangulos + [5] * paredes, "OBJ faces: triangles, then walls")
        vertices = [list(map(float, l.split()[1:])) for l in open(obj) if l.startswith("v ")]
        check(all(v[0] >= 400040 - 0.1 for v in vertices[:3 * triangulos]), "no piece west of the zone")

    v8 = open(V8, "rb").read()
    malos = {
        "version 9": (struct.pack("<i", 9) + v8[4:], "error:"),
        "2^31 triangles": (v8[:62] + struct.pack("<I", 1 << 31) + v8[66:], "holds -2147483648 triangles"),
        "cut short": (v8[:200], "has room for"),
        "bad index": (open(os.path.join(SEMILLAS, "v4_bad_index.3dr"), "rb").read(), "names vertex 9 of a list of 4"),
    }
    for que, (datos, texto) in malos.items():
        ruta = os.path.join(carpeta, "malo.3dr")
        with open(ruta, "wb") as f:
            f.write(datos)
        for orden in (["info", ruta], ["alt", ruta]):
            rc, out, err = dem(*orden, entrada="1.78 42.44\n")
            check(rc == 1 and texto in err and out == "", "%s %s: %s%s" % (orden[0], que, out, err))
finish()
