#!/usr/bin/env python3
"""Draws the 32 x 32 icon of each built-in 3-D model (NAME.3di.bmp beside NAME.3di).

Usage: gen_iconos_3d.py OUT_FOLDER MODEL.3di...

A plain reading of the project's own model files: "#define" names, COLOR, and the
faces, lines, circles and solids drawn as flat shapes seen from the front and a
little above, on a white background (the corner colour, which the icon reader takes
as transparent). 24-bit BMP.
"""

import math
import pathlib
import re
import sys

from gen_brujula import write_bmp

LADO = 32


def punto(t):
    t = t.strip()
    if not (t.startswith("[") and t.endswith("]")):
        return (0.0, 0.0, 0.0)
    return tuple(float(eval(x, {"__builtins__": {}}, {})) for x in t[1:-1].split(","))


def vista(p):
    """Front view from slightly above: x to the right, z up, y receding."""
    x, y, z = p
    return (x + 0.3 * y, z + 0.25 * y)


def formas(texto):
    defines, color, salida = {}, (255, 255, 255), []
    for linea in texto.splitlines():
        linea = linea.split(";")[0].strip()
        if linea.startswith("#define ") and linea.count("=") == 1:
            n, v = linea[8:].split("=")
            defines[n] = v
            continue
        for n, v in defines.items():
            linea = re.sub(r"(?<![A-Za-z0-9_])%s(?![A-Za-z0-9_])" % re.escape(n), v, linea)
        if "=" not in linea:
            continue
        orden, valor = linea.split("=", 1)
        orden = orden.upper()
        campos = valor.split(":")
        if orden == "COLOR":
            color = tuple(int(x) & 255 for x in valor.strip("()").split(","))
        elif orden in ("QUAD", "TRIANGLE"):
            salida.append(("poligono", color, [vista(punto(c)) for c in campos]))
        elif orden in ("LINE", "CYLINDER", "CONE"):
            salida.append(("linea", color, [vista(punto(c)) for c in campos[:2]]))
        elif orden in ("CIRCLE", "DISK", "SPHERE", "ELIPSOID"):
            c = punto(campos[0])
            # Solids as their outline across x and z; circles in their own plane.
            rx = float(campos[3] if orden == "ELIPSOID" else campos[-1])
            rz = float(campos[5]) if orden == "ELIPSOID" else rx
            plano = orden in ("SPHERE", "ELIPSOID") or abs(punto(campos[1])[2]) <= 0.5
            pts = []
            for i in range(16):
                a = 2 * math.pi * i / 16
                if plano:
                    q = (c[0] + rx * math.cos(a), c[1], c[2] + rz * math.sin(a))
                else:
                    q = (c[0] + rx * math.cos(a), c[1] + rx * math.sin(a), c[2])
                pts.append(vista(q))
            salida.append(("poligono" if orden != "CIRCLE" else "anillo", color, pts))
    return salida


def dentro(x, y, pts):
    d = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[i - 1]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            d = not d
    return d


def cerca_segmento(x, y, a, b, ancho):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / l2))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= ancho


def dibuja(lista):
    pts = [p for _, _, ps in lista for p in ps]
    x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
    y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts)
    escala = (LADO - 4) / max(x1 - x0, y1 - y0, 1e-9)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    a_pixel = lambda p: (LADO / 2 + (p[0] - cx) * escala, LADO / 2 - (p[1] - cy) * escala)
    imagen = [[(255, 255, 255)] * LADO for _ in range(LADO)]
    for tipo, color, ps in lista:
        ps = [a_pixel(p) for p in ps]
        if color == (255, 255, 255):
            color = (250, 250, 250)
        for y in range(LADO):
            for x in range(LADO):
                cx_, cy_ = x + 0.5, y + 0.5
                if tipo == "poligono" and len(ps) > 2 and dentro(cx_, cy_, ps):
                    imagen[y][x] = color
                elif tipo in ("linea", "anillo"):
                    segs = zip(ps, ps[1:] + (ps[:1] if tipo == "anillo" else []))
                    if any(cerca_segmento(cx_, cy_, a, b, 0.6) for a, b in segs):
                        imagen[y][x] = color
    return imagen


def main():
    salida = pathlib.Path(sys.argv[1])
    salida.mkdir(parents=True, exist_ok=True)
    for modelo in sys.argv[2:]:
        m = pathlib.Path(modelo)
        write_bmp(salida / (m.name + ".bmp"), dibuja(formas(m.read_text())))


main()
