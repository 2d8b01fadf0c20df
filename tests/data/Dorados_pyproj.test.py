"""The golden pictures of zarvo-wpt draw and route-draw (tests/data/golden) against
pyproj, which places the fixtures' waypoints in the same UTM 31N views (400 x 300
px). The C++ tests compare a golden copy with what the program draws now; this test
catches a golden copy that was wrong from the start.

- routes: every pixel of the legs between the waypoints (and the geometry points of
  a leg) that PROJ places has a drawn pixel of the route's colour within 2 px, and
  the drawn pixels of that colour (arrowheads too) lie within 8 px of the legs; the
  contest picture's scored triangle (green) runs through its three turnpoints and
  its closing (red) from takeoff to landing;
- rings: the 50 km ring follows the geodesic circle pyproj's Geod draws round its
  waypoint, the 100 m ring of 8 segments lies 10 px round its own;
- symbols: each waypoint's symbol is centred on it within 2 px (the label place's
  and the Garmin symbols' pictures), and no symbol is drawn for a waypoint whose
  label is centred without a mark nor for an unknown symbol (a cross instead)."""

import os
import re
import sys

import numpy as np
from PIL import Image
from pyproj import Geod

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from dorados_peer import (balizas_gpx, de_color, puntos_ruta, sigue, simbolos_centrados, sin_marcas,  # noqa: E402
                          trazos, vista as vista_peer)

AQUI = os.path.dirname(os.path.abspath(__file__))
ANCHO, ALTO = 400, 300
TAMANYO = (ANCHO, ALTO)


def vista(lon, lat, mpp):
    """The pixel of a position in the UTM 31N view centred on lon, lat."""
    return vista_peer("EPSG:32631", lon, lat, mpp, ANCHO, ALTO)


def dorado(nombre):
    return np.array(Image.open(os.path.join(AQUI, "golden", nombre)).convert("RGB")).astype(int)


def rutas():
    for nombre, centro, mpp, fichero in (("ruta_flechas", (2.0, 41.5), 20, "ruta_flechas.rte"),
                                         ("ruta_fai", (1.995, 41.5), 45, "ruta_fai.rte"),
                                         ("ruta_concurso", (1.995, 41.497), 30, "ruta_concurso.rte")):
        imagen, pixel = dorado(nombre + ".png"), vista(*centro, mpp)
        puntos = puntos_ruta(os.path.join(AQUI, "fixtures", fichero))
        camino = [pixel(lon, lat) for _, _, lon, lat in puntos]
        zona = sin_marcas(TAMANYO, [pixel(lon, lat) for k, _, lon, lat in puntos if k == "W"])
        if nombre != "ruta_concurso":
            sigue(nombre, de_color(imagen, (0, 0, 255)), trazos(TAMANYO, camino), zona)
            continue
        sitio = {n: pixel(lon, lat) for _, n, lon, lat in puntos}
        triangulo = [sitio["TP1"], sitio["TP2"], sitio["TP3"], sitio["TP1"]]
        cierre = [sitio["Takeoff"], sitio["Landing"]]
        verde, rojo = de_color(imagen, (0, 160, 0), 70), de_color(imagen, (230, 0, 0), 70)
        # The route in grey, where the triangle and the closing are not drawn over it.
        sigue(nombre + " route", de_color(imagen, (128, 128, 128), 50) | verde | rojo,
              trazos(TAMANYO, camino, triangulo, cierre), zona)
        sigue(nombre + " triangle", verde, trazos(TAMANYO, triangulo), zona)
        sigue(nombre + " closing", rojo, trazos(TAMANYO, cierre), zona)


def anillos():
    imagen, pixel = dorado("balizas_anillos.png"), vista(2.0, 41.5, 10)
    azul = de_color(imagen, (0, 0, 255), 90)
    geod = Geod(ellps="WGS84")
    acimuts = np.arange(0, 360, 0.05)
    lons, lats, _ = geod.fwd(np.full_like(acimuts, 2.1), np.full_like(acimuts, 41.95), acimuts,
                             np.full_like(acimuts, 50000.0))
    circulo = [pixel(lo, la) for lo, la in zip(lons, lats)]
    circulo = [p for p in circulo if -50 < p[0] < ANCHO + 50 and -50 < p[1] < ALTO + 50]
    grande = trazos(TAMANYO, circulo)
    centro = pixel(2.0, 41.5)
    pequenyo = np.zeros_like(grande)
    pequenyo[max(0, int(centro[1]) - 20):int(centro[1]) + 21, max(0, int(centro[0]) - 20):int(centro[0]) + 21] = True
    sigue("50 km ring", azul & ~pequenyo, grande, ~pequenyo)
    # The 100 m ring: blue pixels 9 to 11.5 px from its centre all round it.
    ys, xs = np.nonzero(azul & pequenyo)
    r = np.hypot(xs + 0.5 - centro[0], ys + 0.5 - centro[1])
    anillo = (r > 8.5) & (r < 12)
    angulos = np.degrees(np.arctan2(ys[anillo] - centro[1], xs[anillo] - centro[0])) % 360
    cubiertos = len(set((angulos // 30).astype(int)))
    check(anillo.sum() > 40 and cubiertos == 12, f"100 m ring: {anillo.sum()} px at 10 px, {cubiertos}/12 sectors")


def simbolos():
    with open(os.path.join(AQUI, "fixtures", "marcas_etiquetas.wpt"), encoding="utf-8") as f:
        etiquetas = [(m[1], float(m[3]), float(m[2])) for m in re.finditer(r"W +(\w+) +A ([\d.]+)ºN ([\d.]+)ºE", f.read())]
    casos = (("balizas_garmin.png", balizas_gpx(os.path.join(AQUI, "fixtures", "simbolos_garmin.gpx")), "Unknown"),
             ("balizas_etiquetas.png", etiquetas, "Centred"))
    pixel = vista(2.0, 41.5, 2)
    for nombre, balizas, sin_simbolo in casos:
        simbolos_centrados(nombre, dorado(nombre), [(b, *pixel(lon, lat)) for b, lon, lat in balizas], sin_simbolo)


rutas()
anillos()
simbolos()
finish()
