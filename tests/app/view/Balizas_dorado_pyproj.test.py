"""The golden picture of waypoints in the view (golden/vista_balizas.png, what
Test_visor_pinta_imagen compares zarvo-view render with: simbolos_garmin.gpx in
world Mercator centred on 1.9996,41.5 at 2.6 m/px, 400 x 300) against pyproj: each
waypoint's symbol is centred on the pixel pyproj places it at, and the unknown
symbol draws none. A golden copy wrong from the start fails."""

import os
import sys

import numpy as np
from PIL import Image

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "common"))
from comprobaciones import finish  # noqa: E402
from dorados_peer import balizas_gpx, simbolos_centrados, vista  # noqa: E402

pixel = vista("+proj=merc +datum=WGS84", 1.9996, 41.5, 2.6, 400, 300)

balizas = balizas_gpx(os.path.join(AQUI, "..", "..", "data", "fixtures", "simbolos_garmin.gpx"))
imagen = np.array(Image.open(os.path.join(AQUI, "golden", "vista_balizas.png")).convert("RGB")).astype(int)
simbolos_centrados("vista_balizas", imagen, [(b, *pixel(lon, lat)) for b, lon, lat in balizas], "Unknown")
finish()
