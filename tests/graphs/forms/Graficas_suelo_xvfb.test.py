"""The track graphs over an elevation model in the real program, used as a pilot
does: tri.igc opened, a GeoTIFF elevation model made here with numpy over the flight
opened from Elevation > Open an elevation model..., the track list docked at the
bottom, then Tracks > Track graphs. The graphs come to the front of the bottom
panel, and the ground-altitude area under the altitude curve is the model's: where
the pointer rests on the area's top edge at five places, the graph's own readout
(time and value) gives the ground altitude that gdallocationinfo reads from the
model at the fixes of that time.

With ZARVO_SCREENSHOT_DIR the screenshots are kept there."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402
from fijos_igc import fijos_igc  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "view3d"))
from dem_sintetico import escribe_malla  # noqa: E402

BIN = sys.argv[1]
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
if not shutil.which("gdallocationinfo"):
    print("gdallocationinfo missing")
    sys.exit(77)
# The ground area's colour.
SUELO = (128, 64, 0)


def colina(lon, lat):
    """A smooth hill and slope under the flight."""
    x = (lon - 5.87) * 78300.0
    y = (lat - 45.30) * 111150.0
    return 450.0 + 350.0 * np.exp(-((x - 800) ** 2 + (y + 500) ** 2) / (2 * 2200.0 ** 2)) + 0.02 * x


def suelo_gdal(ruta, fijos):
    """The model's value under each fix, as gdallocationinfo reads it."""
    entrada = "".join(f"{f['lon']} {f['lat']}\n" for f in fijos)
    salida = subprocess.run(["gdallocationinfo", "-valonly", "-wgs84", ruta], input=entrada, capture_output=True,
                            text=True, check=True).stdout.split()
    return [float(v) for v in salida]


def numero(texto):
    return float(texto.replace(",", ""))


with tempfile.TemporaryDirectory() as tmp:
    relieve = os.path.join(tmp, "colina.tif")
    escribe_malla(relieve, 5.80, 45.25, 0.0002, 751, 501, colina)
    with Escritorio(tmp) as e:
        try:
            # Graphs against time, so that the readout names the fixes by their time.
            app = e.lanza_zarvogps(BIN, [TRI], "[Graficas]\nParamX_Graficas=0\n")
            e.menu("Elevation", "Open an elevation model...")
            dialogo = e.ventana("Open an elevation model", empieza=True)
            e.pulsa(e.busca(dialogo, "text", "File name:"))
            e.escribe(relieve)
            e.teclas("Return")
            fin = time.time() + 20
            while time.time() < fin and e.visible(dialogo):
                time.sleep(0.2)
            time.sleep(2)
            e.menu("Tracks", "Track list")
            time.sleep(1)
            e.menu("Tracks", "Track graphs")
            time.sleep(3)
            ruta = e.foto("graficas_suelo")
            # In front: the graph's readout labels show.
            x_etiqueta = e.busca(app, "label", "X:", segundos=10)
            check(e.visible(x_etiqueta), "the graphs are in front of the bottom panel")
            fila = x_etiqueta.queryComponent().getExtents(e.at.DESKTOP_COORDS)
            etiquetas = sorted((n for n in e.todos(app, "label")
                                if abs(n.queryComponent().getExtents(e.at.DESKTOP_COORDS).y - fila.y) <= 3),
                               key=lambda n: n.queryComponent().getExtents(e.at.DESKTOP_COORDS).x)
            nombres = [n.name for n in etiquetas]
            i_x, i_y = nombres.index("X:"), nombres.index("Y:")
            lectura_x, lectura_y = etiquetas[i_x + 1], etiquetas[i_y + 1]

            imagen = np.asarray(Image.open(ruta).convert("RGB"))
            suelo = np.all(imagen == SUELO, axis=2)
            columnas = np.nonzero(suelo.sum(axis=0) > 3)[0]
            check(len(columnas) > 200, f"the ground area is drawn ({len(columnas)} columns)")
            fijos = fijos_igc(TRI)
            horas = np.array([f["t"] % 86400 for f in fijos])
            esperado = np.array(suelo_gdal(relieve, fijos))
            leidos = []
            if len(columnas) > 200:
                for k in range(5):
                    x = int(columnas[int((k + 0.5) * len(columnas) / 5)])
                    y = int(np.nonzero(suelo[:, x])[0][0])
                    e.xdotool("mousemove", "--sync", x, y)
                    time.sleep(0.6)
                    tx, ty = lectura_x.name or "", lectura_y.name or ""
                    m = re.fullmatch(r"(\d+):(\d\d):(\d\d)", tx)
                    check(m is not None and ty, f"the readout at {x},{y}: {tx!r} {ty!r}")
                    if not m or not ty:
                        continue
                    t = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + int(m.group(3))
                    # The fixes of the pixel column around that second, and one pixel of
                    # the value axis.
                    cerca = np.abs(horas - t) <= 6
                    valor = numero(ty)
                    lo, hi = esperado[cerca].min(), esperado[cerca].max()
                    leidos.append(valor)
                    print(f"{tx}: shown {valor}, model {lo:.1f} to {hi:.1f}")
                    check(lo - 12 <= valor <= hi + 12, f"ground at {tx}: {valor} m, the model gives {lo:.1f} to {hi:.1f}")
            check(len(leidos) == 5 and max(leidos) - min(leidos) > 30, f"the ground follows the model: {leidos}")
        except Exception as error:
            check(False, f"the scenario stopped: {error}")
            print(open(os.path.join(tmp, "programa.err")).read()[-3000:])
finish()
