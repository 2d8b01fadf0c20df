#!/usr/bin/env python3
"""3DS meshes read by zarvo-3d beside assimp reading the same files.

The files: OBJ models made here (a cube with two materials, a sphere, two meshes
with materials) exported to 3DS by `assimp export`, and 3DS files written by the
chunk writer below. For each, the triangle and vertex counts of `model-info` equal
those of `assimp info -r`, its bounds equal assimp's within 1e-5 (assimp turns the
file's z-up axes to y-up: a file point (x, y, z) is (x, z, -y) there), and the
triangles of `model-obj` equal those of assimp's OBJ export of the same file after
the model's quarter turn (a file point (x, y, z) is (y, -x, z) in model
coordinates). Then the faults: a chunk longer than the file, a chunk of length 2, a
face index 65535 in a 3-vertex mesh, a self-naming #define and a FIFO given as a
model each end in a one-line error and exit status 1.
"""

import math
import os
import re
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import scratch  # noqa: E402

BIN = sys.argv[1]
ZARVO = os.path.join(BIN, "zarvo-3d")
fallos = []


def falla(texto):
    fallos.append(texto)
    print("FAIL:", texto)


def trozo(ident, datos):
    return struct.pack("<HI", ident, 6 + len(datos)) + datos


def malla_3ds(nombre, vertices, caras, materiales=()):
    """An object chunk holding one mesh; materiales: (name, face indexes) pairs."""
    v = struct.pack("<H", len(vertices)) + b"".join(struct.pack("<3f", *p) for p in vertices)
    c = struct.pack("<H", len(caras)) + b"".join(struct.pack("<4H", a, b, d, 0) for a, b, d in caras)
    for m, lista in materiales:
        c += trozo(0x4130, m.encode() + b"\0" + struct.pack("<H", len(lista)) +
                   b"".join(struct.pack("<H", i) for i in lista))
    return trozo(0x4000, nombre.encode() + b"\0" + trozo(0x4100, trozo(0x4110, v) + trozo(0x4120, c)))


def material_3ds(nombre, rgb):
    return trozo(0xAFFF, trozo(0xA000, nombre.encode() + b"\0") + trozo(0xA020, trozo(0x0011, bytes(rgb))))


def fichero_3ds(editor):
    return trozo(0x4D4D, trozo(0x0002, struct.pack("<I", 3)) + trozo(0x3D3D, editor))


def obj_cubo():
    v = [(0, 0, 0), (1, 0, 0), (1, 2, 0), (0, 2, 0), (0, 0, 3), (1, 0, 3), (1, 2, 3), (0, 2, 3)]
    rojo = [(1, 3, 2), (1, 4, 3), (5, 6, 7), (5, 7, 8)]
    verde = [(1, 2, 6), (1, 6, 5), (2, 3, 7), (2, 7, 6), (3, 4, 8), (3, 8, 7), (4, 1, 5), (4, 5, 8)]
    t = "mtllib m.mtl\n" + "".join("v %g %g %g\n" % p for p in v)
    t += "usemtl rojo\n" + "".join("f %d %d %d\n" % f for f in rojo)
    t += "usemtl verde\n" + "".join("f %d %d %d\n" % f for f in verde)
    return t


def obj_esfera(n=12):
    v, f = [], []
    for i in range(n + 1):
        lat = math.pi * i / n - math.pi / 2
        for j in range(n):
            lon = 2 * math.pi * j / n
            v.append((2 * math.cos(lat) * math.cos(lon), 2 * math.cos(lat) * math.sin(lon), 2 * math.sin(lat) + 5))
    for i in range(n):
        for j in range(n):
            a, b = i * n + j + 1, i * n + (j + 1) % n + 1
            f += [(a, b, b + n), (a, b + n, a + n)]
    return "".join("v %.6f %.6f %.6f\n" % p for p in v) + "".join("f %d %d %d\n" % t for t in f)


def obj_dos_mallas():
    return ("mtllib m.mtl\no ala\nv -3 0 1\nv 3 0 1\nv 3 1 1.5\nv -3 1 1.5\nusemtl rojo\nf 1 2 3\nf 1 3 4\n"
            "o torre\nv 0 0 0\nv 0.5 0 0\nv 0.25 0.5 4\nusemtl verde\nf 5 6 7\n")


MTL = "newmtl rojo\nKd 1 0 0\nnewmtl verde\nKd 0 1 0\n"


def corre(args, limite=20):
    return subprocess.run(args, capture_output=True, text=True, timeout=limite,
                          env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))


def info_assimp(fichero):
    r = corre(["assimp", "info", fichero, "-r"])
    texto = r.stdout
    caras = int(re.search(r"^Faces:\s+(\d+)", texto, re.M).group(1))
    vertices = int(re.search(r"^Vertices:\s+(\d+)", texto, re.M).group(1))
    mn = [float(x) for x in re.search(r"Minimum point\s+\(([^)]*)\)", texto).group(1).split()]
    mx = [float(x) for x in re.search(r"Maximum point\s+\(([^)]*)\)", texto).group(1).split()]
    # y-up to the file's z-up.
    return caras, vertices, [mn[0], -mx[2], mn[1], mx[0], -mn[2], mx[1]]


def info_zarvo(fichero):
    r = corre([ZARVO, "model-info", fichero])
    if r.returncode != 0:
        return None
    d = dict(l.split(" ", 1) for l in r.stdout.splitlines() if " " in l)
    return int(d["triangles"]), int(d["vertices"]), [float(x) for x in d["bounds"].split()]


def triangulos_obj(fichero, convierte):
    v, t = [], []
    for linea in open(fichero):
        p = linea.split()
        if not p:
            continue
        if p[0] == "v":
            v.append(convierte(*map(float, p[1:4])))
        elif p[0] == "f":
            idx = [int(x.split("/")[0]) - 1 for x in p[1:]]
            for k in range(1, len(idx) - 1):
                tri = [v[idx[0]], v[idx[k]], v[idx[k + 1]]]
                # The same triangle whatever corner it starts at.
                i = tri.index(min(tri))
                t.append(tuple(tri[i:] + tri[:i]))
    return sorted(t)


def redondea(*p):
    return tuple(round(x, 4) + 0.0 for x in p)


def compara_con_assimp(nombre, fichero, tmp):
    a = info_assimp(fichero)
    z = info_zarvo(fichero)
    if z is None:
        falla("%s: zarvo-3d does not read it" % nombre)
        return
    if a[:2] != z[:2]:
        falla("%s: triangles, vertices %s, assimp %s" % (nombre, z[:2], a[:2]))
    if any(abs(p - q) > 1e-5 for p, q in zip(a[2], z[2])):
        falla("%s: bounds %s, assimp %s" % (nombre, z[2], a[2]))
    propio, ajeno = os.path.join(tmp, nombre + ".z.obj"), os.path.join(tmp, nombre + ".a.obj")
    if corre([ZARVO, "model-obj", fichero, propio]).returncode != 0:
        falla("%s: model-obj failed" % nombre)
        return
    corre(["assimp", "export", fichero, ajeno])
    # assimp's (x, y, z) is the file's (x, -z, y), which the model's turn makes (-z, -x, y).
    t_a = triangulos_obj(ajeno, lambda x, y, z: redondea(-z, -x, y))
    t_z = triangulos_obj(propio, redondea)
    if t_a != t_z:
        falla("%s: model-obj differs from assimp's export (%d and %d triangles)" % (nombre, len(t_z), len(t_a)))


def error_rapido(nombre, fichero):
    try:
        r = corre([ZARVO, "model-info", fichero], limite=10)
    except subprocess.TimeoutExpired:
        falla("%s: no answer in 10 s" % nombre)
        return
    if r.returncode != 1 or not r.stderr.startswith("error: ") or r.stdout:
        falla("%s: exit %d, out %r, err %r" % (nombre, r.returncode, r.stdout, r.stderr))


def main():
    tmp = scratch()
    try:
        escribe = lambda n, t: open(os.path.join(tmp, n), "w").write(t)
        escribe("m.mtl", MTL)
        if shutil.which("assimp"):
            for nombre, texto in (("cubo", obj_cubo()), ("esfera", obj_esfera()), ("dos", obj_dos_mallas())):
                escribe(nombre + ".obj", texto)
                salida = os.path.join(tmp, nombre + ".3ds")
                corre(["assimp", "export", os.path.join(tmp, nombre + ".obj"), salida])
                compara_con_assimp(nombre, salida, tmp)
        else:
            print("assimp missing: the peer comparisons are skipped")
        tri = [(0, 0, 0), (1, 0, 0), (0, 1, 0)]
        propio = fichero_3ds(material_3ds("rojo", (200, 0, 0)) +
                             malla_3ds("a", tri + [(0, 0, 2)], [(0, 1, 2), (0, 2, 3)], [("rojo", [1])]) +
                             malla_3ds("b", [(5, 5, 5), (6, 5, 5), (5, 7, 5)], [(0, 1, 2)]))
        ruta = os.path.join(tmp, "propio.3ds")
        open(ruta, "wb").write(propio)
        if shutil.which("assimp"):
            compara_con_assimp("propio", ruta, tmp)
        z = info_zarvo(ruta)
        if z is None or z[0] != 3 or z[2] != [0, 0, 0, 6, 7, 5]:
            falla("own 3DS file: %s" % (z,))
        # The faults.
        largo = bytearray(propio)
        largo[2:6] = struct.pack("<I", len(propio) + 50)
        dos = bytearray(propio)
        dos[8:12] = struct.pack("<I", 2)
        casos = {
            "length_past_file.3ds": bytes(largo),
            "length_2.3ds": bytes(dos),
            "face_65535.3ds": fichero_3ds(malla_3ds("a", tri, [(0, 1, 65535)])),
        }
        for nombre, datos in casos.items():
            open(os.path.join(tmp, nombre), "wb").write(datos)
            error_rapido(nombre, os.path.join(tmp, nombre))
        escribe("self.3di", "#define W=W+1\nCUBE=[0,0,0]:W:0\n")
        error_rapido("self-naming define", os.path.join(tmp, "self.3di"))
        os.mkfifo(os.path.join(tmp, "pipe.3ds"))
        error_rapido("fifo", os.path.join(tmp, "pipe.3ds"))
    finally:
        shutil.rmtree(tmp)
    return 1 if fallos else 0


sys.exit(main())
