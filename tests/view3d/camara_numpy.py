"""The camera that zarvo-3d render prints (eye, target, up, fovy, world) as a numpy
pinhole: world points to window pixels (y down) and their depth along the view."""

import numpy as np


def lee_camara(salida):
    datos = {}
    for linea in salida.splitlines():
        partes = linea.split(None, 1)
        if len(partes) == 2:
            datos[partes[0]] = partes[1]
    return datos


def pinhole(datos, puntos, ancho, alto):
    eye = np.array([float(v) for v in datos["eye"].split()])
    target = np.array([float(v) for v in datos["target"].split()])
    up = np.array([float(v) for v in datos["up"].split()])
    f = (target - eye) / np.linalg.norm(target - eye)
    r = np.cross(f, up)
    r /= np.linalg.norm(r)
    u = np.cross(r, f)
    d = np.asarray(puntos) - eye
    xe, ye, ze = d @ r, d @ u, d @ f
    t = 1 / np.tan(np.radians(float(datos["fovy"])) / 2)
    x = (t * (alto / ancho) * xe / ze + 1) / 2 * ancho
    y = (1 - t * ye / ze) / 2 * alto
    return x, y, ze
