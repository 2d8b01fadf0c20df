"""The golden pictures of waypoints and of a route in the view (golden/vista_balizas.png
and vista_ruta_tramo.png, what Test_visor_pinta_imagen compares zarvo-view render
with; world Mercator, 400 x 300) against pyproj. A golden copy wrong from the start
fails.

- vista_balizas.png (simbolos_garmin.gpx centred on 1.9996,41.5 at 2.6 m/px): each
  waypoint's symbol is centred on the pixel pyproj places it at, and the unknown
  symbol draws none;
- vista_ruta_tramo.png (ruta_flechas.rte with its point 3 selected, in the view
  render fits to it, centre and metres per pixel printed): the route's legs through
  its waypoints and geometry points lie where pyproj places them (common/dorados_peer),
  and the selected point, Delta, is ringed all round, Alpha, Bravo and Echo not."""

import os
import sys
import tempfile

import numpy as np
from PIL import Image

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "common"))
from comprobaciones import check, finish, runner  # noqa: E402
from dorados_peer import (balizas_gpx, de_color, puntos_ruta, sigue, simbolos_centrados, sin_marcas,  # noqa: E402
                          trazos, vista)

MERCATOR = "+proj=merc +datum=WGS84"
FIXTURES = os.path.join(AQUI, "..", "..", "data", "fixtures")
TAMANYO = (400, 300)


def dorado(nombre):
    return np.array(Image.open(os.path.join(AQUI, "golden", nombre)).convert("RGB")).astype(int)


pixel = vista(MERCATOR, 1.9996, 41.5, 2.6, *TAMANYO)
balizas = balizas_gpx(os.path.join(FIXTURES, "simbolos_garmin.gpx"))
simbolos_centrados("vista_balizas", dorado("vista_balizas.png"), [(b, *pixel(lon, lat)) for b, lon, lat in balizas],
                   "Unknown")

ruta = os.path.join(FIXTURES, "ruta_flechas.rte")
with tempfile.TemporaryDirectory() as carpeta:
    salida = runner(os.path.join(sys.argv[1], "zarvo-view"), "render", "--size", "%dx%d" % TAMANYO, "--select-route",
                    "3", ruta, os.path.join(carpeta, "ruta.png"))
v = dict(linea.split(" ", 1) for linea in salida.splitlines() if " " in linea)
lon, lat = (float(x) for x in v["center"].split())
pixel = vista(MERCATOR, lon, lat, float(v["mpp"]), *TAMANYO)
puntos = puntos_ruta(ruta)
imagen = dorado("vista_ruta_tramo.png")
balizas = [(n, *pixel(lo, la)) for k, n, lo, la in puntos if k == "W"]
zona = sin_marcas(TAMANYO, [(x, y) for _, x, y in balizas])
zona[250:, 270:] = False  # the scale bar
sigue("vista_ruta_tramo", de_color(imagen, (0, 0, 255), 90), trazos(TAMANYO, [pixel(lo, la) for _, _, lo, la in puntos]),
      zona)
# The selection ring: dark pixels 11 to 14 px round Delta in every 30-degree sector;
# none round the others away from it.
oscuros = np.nonzero(imagen.sum(axis=2) < 200)
for nombre, x, y in balizas:
    dx, dy = oscuros[1] + 0.5 - x, oscuros[0] + 0.5 - y
    r = np.hypot(dx, dy)
    anillo = (r > 11) & (r < 14)
    sectores = len(set(((np.degrees(np.arctan2(dy[anillo], dx[anillo])) % 360) // 30).astype(int)))
    if nombre == "Delta":
        check(sectores == 12, f"vista_ruta_tramo: Delta's selection ring in {sectores}/12 sectors")
    elif nombre in ("Alpha", "Bravo", "Echo"):
        check(sectores <= 6, f"vista_ruta_tramo: {nombre} ringed in {sectores}/12 sectors")
finish()
