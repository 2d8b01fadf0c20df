"""The 3-D replay in the real program, used as a pilot does: tri.igc opened, the 3-D
view from View > 3-D view, "Fly along the track" on its tool bar. Two pictures of
the view taken two seconds apart differ, and so does the replay time that the main
window shows; once paused from the 3-D tool bar, the speed and altitude of the 3-D
status bar are those of the fixes of the file at the replay time shown.

With ZARVO_SCREENSHOT_DIR the screenshots are kept there."""

import os
import re
import sys
import tempfile
import time
from datetime import datetime, timezone

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402
from fijos_igc import fijos_igc  # noqa: E402

BIN = sys.argv[1]
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")


def texto_que_empieza(etiquetas, *inicios):
    """The text of the first of the labels that begins with one of the texts."""
    for nodo in etiquetas:
        nombre = nodo.name or ""
        if nombre.startswith(inicios):
            return nombre
    return ""


def hora_replay(texto):
    """The replay time of the main window's status text ("Play 2019-06-15 11:58:28")."""
    m = re.search(r"(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)", texto)
    if not m:
        return None
    return datetime(*map(int, m.groups()), tzinfo=timezone.utc).timestamp()


def vista(e, ruta, caja):
    x0, y0, x1, y1 = caja
    return np.asarray(Image.open(ruta).convert("RGB").crop((x0, y0, x1, y1)), dtype=np.int16)


with tempfile.TemporaryDirectory() as tmp:
    with Escritorio(tmp) as e:
        try:
            app = e.lanza_zarvogps(BIN, [TRI])
            e.menu("View", "3-D view")
            # Found before the replay runs: while it does, the window answers slowly.
            volar = e.boton(app, "Fly along the track")
            pausa = e.boton(app, "Pause")
            estado_3d = e.busca(app, "label", "FPS", empieza=True)
            etiquetas = e.todos(app, "label")
            barra = volar.queryComponent().getExtents(e.at.DESKTOP_COORDS)
            pie = estado_3d.queryComponent().getExtents(e.at.DESKTOP_COORDS)
            # The view: below the tool bar, above the status bar, as wide as the frame.
            caja = (pie.x, barra.y + barra.height + 2, pie.x + pie.width, pie.y - 2)
            time.sleep(3)  # the terrain is made
            e.pulsa(volar)
            time.sleep(2)
            a = e.foto("replay_3d_a")
            hora_a = hora_replay(texto_que_empieza(etiquetas, "Play "))
            time.sleep(2)
            b = e.foto("replay_3d_b")
            hora_b = hora_replay(texto_que_empieza(etiquetas, "Play "))
            diferentes = np.mean(np.any(vista(e, a, caja) != vista(e, b, caja), axis=2))
            check(diferentes > 0.02, f"two frames of the replay 2 s apart differ in {diferentes:.2%} of the view")
            check(hora_a is not None and hora_b is not None and hora_b > hora_a,
                  f"the replay time moves: {hora_a} then {hora_b}")

            # Paused: the status bar holds the values at the replay time.
            e.pulsa(pausa)
            time.sleep(1)
            e.foto("replay_3d_pausa")
            hora = hora_replay(texto_que_empieza(etiquetas, "Pause "))
            campos = estado_3d.name
            print("paused:", hora, campos)
            velocidad = re.search(r"Speed (-?\d+) Km/h", campos)
            altitud = re.search(r"Alt\. (-?\d+) m", campos)
            check(hora is not None and velocidad and altitud, f"the paused texts: {campos!r}, {hora}")
            if hora is not None and velocidad and altitud:
                fijos = fijos_igc(TRI)
                t = np.array([f["t"] for f in fijos])
                i = int(np.searchsorted(t, hora))
                check(0 < i < len(fijos) - 4, f"the replay time {hora} lies inside the flight")
                # The clock lies within the second shown: its two fixes bound the altitude,
                # pressure or GPS, and the speeds over the neighbouring seconds the speed.
                alturas = [f[k] for f in fijos[i:i + 2] for k in ("baro", "gps")]
                a_m = int(altitud.group(1))
                check(min(alturas) - 1 <= a_m <= max(alturas) + 1, f"altitude {a_m} m for fixes {alturas}")
                v_fijos = [3.6 * fijos[k]["d"] / max(fijos[k]["t"] - fijos[k - 1]["t"], 1) for k in range(i - 3, i + 4)]
                v_kmh = int(velocidad.group(1))
                check(min(v_fijos) - 3 <= v_kmh <= max(v_fijos) + 3,
                      f"speed {v_kmh} km/h for fixes {[round(v) for v in v_fijos]}")
        except Exception as error:
            check(False, f"the scenario stopped: {error}")
            print(open(os.path.join(tmp, "programa.err")).read()[-3000:])
finish()
