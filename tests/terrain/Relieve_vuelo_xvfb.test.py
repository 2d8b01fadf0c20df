"""A pilot's flight over a GeoTIFF elevation model and an OziExplorer map in
latitude/longitude, in the real window on a desktop (menus, dialogs, wheel and the
data tree with the real mouse and keyboard), each step looked at in its screenshot:

- the model opened from Elevation > Open an elevation model..., whose file types
  list GeoTIFF: outside the model the map's background (no black), its NoData void
  not sea-blue, its 141-547 m relief in several tints, the flight drawn over it;
- four wheel zooms in and two out with the pointer over the model, and three panel
  resizes: after each the flight and the scale bar are drawn and nothing is black;
- the model unticked in the data tree: its tints go, the background stays;
- View > Zoom to all takes in the model;
- the map opened from File > Open...: the flight keeps its shape (a view switched to
  plate carree flattens it by the cosine of the latitude) and the ground circle
  drawn on the map is round;
- Real time > Recalculate DEM cut without a GPS says why in a message.

Fixtures: Relieve_vuelo_xvfb.py. With ZARVO_SCREENSHOT_DIR the screenshots are kept."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402

BIN = sys.argv[1]
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")


def pixeles(ruta):
    return np.asarray(Image.open(ruta).convert("RGB"), dtype=np.int16)


class Mapa:
    """The map area of a screenshot and what a pilot looks at in it."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @staticmethod
    def blanca(imagen, ventana):
        """The map area of the window (x, y, w, h) as its largest white block: the
        longest run of rows mostly white, then of columns mostly white in them, over
        gaps of a few (a view of a flight alone, or of nothing)."""

        def tramo(indices):
            # A line drawn across the map (a frame, a track) leaves a gap of a few.
            cortes = np.flatnonzero(np.diff(indices) > 5)
            tramos = np.split(indices, cortes + 1)
            mayor = max(tramos, key=len)
            return mayor[0], mayor[-1] + 1

        x, y, w, h = ventana
        blanco = np.all(imagen[y:y + h, x:x + w] > 250, axis=2)
        f0, f1 = tramo(np.flatnonzero(blanco.mean(axis=1) > 0.8))
        c0, c1 = tramo(np.flatnonzero(blanco[f0:f1].mean(axis=0) > 0.8))
        return Mapa(x + c0, y + f0, x + c1, y + f1)

    def parte(self, imagen):
        return imagen[self.y0:self.y1, self.x0:self.x1]

    def negro_grande(self, imagen, lado=12):
        """Whether a block of lado x lado pixels is all black (a thin black track is not)."""
        negro = np.all(self.parte(imagen) < 12, axis=2).astype(np.int32)
        suma = np.pad(negro.cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        bloques = suma[lado:, lado:] - suma[:-lado, lado:] - suma[lado:, :-lado] + suma[:-lado, :-lado]
        return bool((bloques == lado * lado).any())

    def vuelo(self, imagen):
        """The flight's pixels: dark ones (the default track is black)."""
        return np.all(self.parte(imagen) < 70, axis=2)

    def escala(self, imagen):
        """The most dark pixels of one row in the corner where the scale bar stands: its
        bar is half black over 80 pixels or more."""
        oscuro = np.all(self.parte(imagen)[-130:, -260:] < 70, axis=2)
        return int(oscuro.sum(axis=1).max())

    def tintes(self, imagen):
        p = self.parte(imagen)
        r, g, b = p[..., 0], p[..., 1], p[..., 2]
        return {"green": (g > 170) & (r < 130) & (b < 90), "yellow": (r > 190) & (g > 190) & (b < 90),
                "brown": (r > 100) & (g > 40) & (g < 135) & (b < 70) & (r - g > 30),
                "sea": (b > 190) & (r < 70) & (g < 70)}

    def relieve(self, imagen):
        """The pixels of the model's land tints."""
        t = self.tintes(imagen)
        return t["green"] | t["yellow"] | t["brown"]

    @staticmethod
    def caja(mascara):
        ys, xs = np.where(mascara)
        return xs.min(), ys.min(), xs.max(), ys.max()


with tempfile.TemporaryDirectory() as tmp:
    subprocess.run(["/usr/bin/python3", os.path.join(AQUI, "Relieve_vuelo_xvfb.py"), tmp], check=True)
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write("[Windows]\nPreguntar_Idiomas_Inicio=0\nMostrar_Aviso_Cerrar=0\n")
    capturas = os.environ.get("ZARVO_SCREENSHOT_DIR")
    paso = [0]

    with Escritorio(tmp) as e:
        def foto(nombre):
            paso[0] += 1
            ruta = e.captura(f"{paso[0]:02d}_{nombre}.png")
            if capturas and os.path.exists(ruta):
                os.makedirs(capturas, exist_ok=True)
                shutil.copy(ruta, capturas)
            return pixeles(ruta)

        def abre(camino, ruta, tipo=None):
            e.menu(*camino)
            dialogo = e.ventana(camino[-1], empieza=True)
            if tipo:
                tipos = [c.name for c in e.todos(dialogo, "combo box")]
                listas = [n.name for c in e.todos(dialogo, "combo box") for n in e.todos(c, None, visibles=False)]
                check(any(tipo in t for t in tipos + listas), f"the dialog offers no {tipo!r}: {tipos}")
            e.pulsa(e.busca(dialogo, "text", "File name:"))
            e.escribe(ruta)
            e.teclas("Return")
            fin = time.time() + 15
            while time.time() < fin and e.visible(dialogo):
                time.sleep(0.2)
            time.sleep(2)

        def mira(nombre, imagen, minimo_vuelo):
            check(not m.negro_grande(imagen), f"{nombre}: black where the map's background belongs")
            vuelo = int(m.vuelo(imagen).sum())
            check(vuelo >= minimo_vuelo, f"{nombre}: the flight is not drawn ({vuelo} dark pixels)")
            check(m.escala(imagen) >= 35, f"{nombre}: no scale bar ({m.escala(imagen)} dark pixels in a row)")

        e.lanza([os.path.join(BIN, "zarvogps"), TRI], env={"ZARVOGPS_HOME": home, "HOME": tmp})
        e.ventana("ZarvoGPS", segundos=60, empieza=True)
        def geometria():
            """The main window's place on the screen."""
            x = e.ventana("ZarvoGPS", empieza=True).queryComponent().getExtents(e.at.DESKTOP_COORDS)
            return x.x, x.y, x.width, x.height

        def ancho_ventana(v):
            g = subprocess.run(["xdotool", "getwindowgeometry", "--shell", v], env=e.env, capture_output=True,
                               text=True).stdout
            return int(dict(linea.split("=") for linea in g.split()).get("WIDTH", 0)) if "WIDTH" in g else 0

        # The main window, once the splash (654 pixels wide) has gone.
        fin = time.time() + 60
        while True:
            ventanas = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ZarvoGPS"], env=e.env,
                                      capture_output=True, text=True).stdout.split()
            anchos = {v: ancho_ventana(v) for v in ventanas}
            if (anchos and all(a > 660 for a in anchos.values())) or time.time() > fin:
                break
            time.sleep(0.3)
        principal = max(anchos, key=anchos.get)
        time.sleep(1)
        inicio = foto("vuelo")
        m = Mapa.blanca(inicio, geometria())
        # The map's margins in the window (tool bars, status bar) stay when it is resized.
        gx, gy, gw, gh = geometria()
        margenes = (m.x0 - gx, m.y0 - gy, gx + gw - m.x1, gy + gh - m.y1)

        def en_ventana():
            x, y, w, h = geometria()
            return Mapa(x + margenes[0], y + margenes[1], x + w - margenes[2], y + h - margenes[3])

        pixeles_vuelo = int(m.vuelo(inicio).sum())
        check(pixeles_vuelo > 800, f"the flight is not drawn at the start ({pixeles_vuelo} dark pixels)")

        # The model under the flight.
        abre(("Elevation", "Open an elevation model..."), os.path.join(tmp, "relieve.tif"), "GeoTIFF DEM")
        con_modelo = foto("modelo")
        mira("with the model", con_modelo, pixeles_vuelo * 8 // 10)
        t = {k: int(v.sum()) for k, v in m.tintes(con_modelo).items()}
        check(t["sea"] < 20, f"the model's NoData is painted as sea: {t}")
        area = (m.x1 - m.x0) * (m.y1 - m.y0)
        check(all(t[k] > area // 200 for k in ("green", "yellow", "brown")), f"the relief shows few tints: {t}")
        # The pointer on the flight where it crosses the model, so that the zooms keep
        # both in view.
        relieve = m.relieve(con_modelo)
        cerca = np.zeros_like(relieve)
        for dy in range(-6, 7, 3):
            for dx in range(-6, 7, 3):
                cerca |= np.roll(np.roll(relieve, dy, axis=0), dx, axis=1)
        ys, xs = np.where(m.vuelo(con_modelo) & cerca)
        sobre = (m.x0 + int(np.median(xs)), m.y0 + int(np.median(ys)))

        # Wheel zooms over the model, then panel resizes.
        for i, boton in enumerate((4, 4, 4, 4, 5, 5)):
            e.xdotool("mousemove", "--sync", *sobre)
            e.xdotool("click", boton)
            time.sleep(1.5)
            mira(f"wheel {i + 1}", foto(f"rueda{i + 1}"), 150)
        for i, (ancho, alto) in enumerate(((900, 650), (1150, 850), (1000, 720))):
            e.xdotool("windowsize", "--sync", principal, ancho, alto)
            time.sleep(2)
            imagen = foto(f"panel{i + 1}")
            m = en_ventana()
            mira(f"resize {i + 1}", imagen, 150)

        # The model unticked in the data tree.
        e.menu("View", "Data tree")
        time.sleep(2)
        e.pulsa(e.busca(e.aplicacion(), "table cell", "Elevation models"))
        e.teclas("Right")
        time.sleep(1)
        modelo = e.busca(e.aplicacion(), "table cell", "relieve.tif")
        x = modelo.queryComponent().getExtents(e.at.DESKTOP_COORDS)
        e.pulsa_en(x.x + 9, x.y + x.height // 2)
        time.sleep(2)
        oculto = foto("oculto")
        m = Mapa.blanca(oculto, geometria())
        mira("model unticked", oculto, 150)
        t = {k: int(v.sum()) for k, v in m.tintes(oculto).items()}
        check(t["yellow"] + t["brown"] < 500, f"the unticked model is still drawn: {t}")
        e.pulsa_en(x.x + 9, x.y + x.height // 2)
        time.sleep(1)
        e.menu("View", "Data tree")
        time.sleep(2)

        # Zoom to all takes in the model: its western edge comes into the view.
        e.menu("View", "Zoom to all")
        time.sleep(2)
        todo = foto("todo")
        m = en_ventana()
        mira("zoom to all", todo, 300)
        x0, y0, x1, y1 = m.caja(m.relieve(todo))
        check(x0 > 3 and y0 > 3 and y1 < m.y1 - m.y0 - 4,
              f"zoom to all cuts the model: its tints span {x0},{y0} - {x1},{y1} of the map")

        # The latitude/longitude map keeps the flight's shape.
        antes = m.caja(m.vuelo(todo))
        abre(("File", "Open..."), os.path.join(tmp, "mapa.map"))
        mapa = foto("mapa")
        mira("with the map", mapa, 300)
        despues = m.caja(m.vuelo(mapa))

        def proporcion(c):
            return (c[2] - c[0]) / max(1, c[3] - c[1])

        check(abs(proporcion(despues) / proporcion(antes) - 1) < 0.04,
              f"the flight changed shape with the map: {antes} -> {despues}")
        p = m.parte(mapa)
        anillo = (p[..., 0] > 150) & (p[..., 1] < 70) & (p[..., 2] > 110)
        check(anillo.sum() > 200, f"the map's circle is not drawn ({int(anillo.sum())} pixels)")
        if anillo.sum() > 200:
            a = m.caja(anillo)
            check(abs(proporcion(a) - 1) < 0.06, f"the ground circle is not round on the map: {a}")

        # The elevation cut needs a GPS position and says so.
        e.menu("Real time", "Recalculate DEM cut")
        time.sleep(2)
        foto("corte")
        dialogos = [v for v in e.aplicacion() if v is not None and v.getRoleName() in ("dialog", "alert")
                    and e.visible(v)]
        textos = [n.name for d in dialogos for n in e.todos(d, "label")]
        check(any("elevation cut" in (t or "") for t in textos), f"no message about the elevation cut: {textos}")
        if dialogos:
            e.teclas("Return")
finish()
