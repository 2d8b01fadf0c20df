"""Surface samples of 3-D models for the peer checks of the 3-D goldens: a reader of
the text model format (#define names, COLOR and the element lines) and points on
each element's surface or curve, in model coordinates."""

import re

import numpy as np


def _vectores(texto, nombres):
    for n, v in sorted(nombres.items(), key=lambda kv: -len(kv[0])):
        texto = re.sub(rf"\b{re.escape(n)}\b", v, texto)
    vs = [np.array([float(eval(c, {}, {})) for c in m.split(",")]) for m in re.findall(r"\[([^\]]*)\]", texto)]
    resto = re.sub(r"\[[^\]]*\]", "", texto)
    nums = [float(eval(c, {}, {})) for c in resto.split(":") if c.strip()]
    return vs, nums


def lee_3di(ruta):
    """The model's elements as (kind, points, numbers, colour, line width)."""
    nombres, color, ancho, elementos = {}, (255, 255, 255), 1, []
    with open(ruta, encoding="latin-1") as f:
        for linea in f:
            linea = linea.split(";")[0].strip()
            if not linea:
                continue
            m = re.match(r"#define\s+(\w+)\s*=\s*(.+)", linea, re.I)
            if m:
                nombres[m[1]] = m[2].strip()
                continue
            clave, _, valor = linea.partition("=")
            clave = clave.strip().upper()
            if clave == "COLOR":
                color = tuple(int(v) for v in re.findall(r"\d+", valor))
            elif clave == "LINEWIDTH":
                ancho = int(valor)
            elif clave == "VERSION":
                continue
            else:
                vs, nums = _vectores(valor, nombres)
                elementos.append((clave, vs, nums, color, ancho))
    return elementos


def _base(n):
    n = n / np.linalg.norm(n)
    a = np.array([1.0, 0, 0]) if abs(n[0]) < 0.9 else np.array([0, 1.0, 0])
    u = np.cross(n, a)
    u /= np.linalg.norm(u)
    return u, np.cross(n, u)


def _disco(c, n, r, k=60):
    u, v = _base(n)
    rr, tt = np.meshgrid(np.linspace(0, r, k), np.linspace(0, 2 * np.pi, 4 * k))
    return c + (rr * np.cos(tt)).reshape(-1, 1) * u + (rr * np.sin(tt)).reshape(-1, 1) * v


def _tronco(p1, p2, r1, r2, k=80):
    u, v = _base(p2 - p1)
    s, tt = np.meshgrid(np.linspace(0, 1, k), np.linspace(0, 2 * np.pi, 4 * k))
    s, tt = s.reshape(-1, 1), tt.reshape(-1, 1)
    r = r1 + (r2 - r1) * s
    # Cones and cylinders are drawn as their sides only, open at both ends.
    return p1 + s * (p2 - p1) + r * np.cos(tt) * u + r * np.sin(tt) * v


def muestras_triangulo(esquinas, k=80):
    """Points filling the triangle of the three corners."""
    a, b, c = (np.asarray(e, dtype=float) for e in esquinas)
    s, t = np.meshgrid(np.linspace(0, 1, k), np.linspace(0, 1, k))
    s, t = s.reshape(-1, 1), t.reshape(-1, 1)
    return (a + s * (b - a) + t * (c - a))[(s + t <= 1).ravel()]


def _poligono(esquinas):
    return np.vstack([muestras_triangulo((esquinas[0], b, c)) for b, c in zip(esquinas[1:-1], esquinas[2:])])


def _elipsoide(c, r, k=80):
    f, l = np.meshgrid(np.linspace(-np.pi / 2, np.pi / 2, k), np.linspace(0, 2 * np.pi, 2 * k))
    f, l = f.reshape(-1, 1), l.reshape(-1, 1)
    return c + np.hstack([r[0] * np.cos(f) * np.cos(l), r[1] * np.cos(f) * np.sin(l), r[2] * np.sin(f)])


def muestras(tipo, vs, nums):
    """Points on the element's surface (lines and circles: on the curve)."""
    if tipo == "LINE":
        return vs[0] + np.linspace(0, 1, 400).reshape(-1, 1) * (vs[1] - vs[0])
    if tipo in ("TRIANGLE", "QUAD"):
        return _poligono(vs)
    if tipo == "SPHERE":
        return _elipsoide(vs[0], [nums[0]] * 3)
    if tipo == "ELIPSOID":
        return _elipsoide(vs[0], nums[:3])
    if tipo == "CYLINDER":
        return _tronco(vs[0], vs[1], nums[0], nums[0])
    if tipo == "CONE":
        return _tronco(vs[0], vs[1], nums[0], nums[1])
    if tipo == "DISK":
        return _disco(vs[0], vs[1], nums[0])
    if tipo == "CIRCLE":
        u, v = _base(vs[1])
        t = np.linspace(0, 2 * np.pi, 400).reshape(-1, 1)
        return vs[0] + nums[0] * (np.cos(t) * u + np.sin(t) * v)
    raise ValueError(f"element {tipo} not sampled")
