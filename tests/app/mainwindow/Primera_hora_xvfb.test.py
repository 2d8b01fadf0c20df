"""A pilot's first session with the program, on a desktop with a window manager,
through its menus, keys and dialogs as a person uses them (widgets found through
the accessibility tree, used with the real mouse and keyboard):

- a flight opened from the command line, a second from File > Open..., a third
  dropped on the map from a file manager's drag (GTK): the track list shows three;
- the flight coloured by vertical speed: the map shows colours at once, and a zoom
  in and out changes nothing (the legend followed the variable at once);
- ozi.wpt and ozi.rte opened: the route list shows the routes' names;
- a waypoint renamed and moved in its dialog, and the waypoints saved: the file
  holds the new name and position;
- the flight saved as GPX under a new name: the original's bytes are unchanged and
  gpsbabel reads the GPX to the same fixes as the IGC file;
- the map printed to a PDF file: pdftoppm shows the track on the page;
- exit with an unsaved change: the question has text, Cancel keeps the program and
  its data, No ends it with 0 and saves nothing.

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

COMUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common")
sys.path.insert(0, COMUN)
from comprobaciones import check, failures, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
for herramienta in ("gpsbabel", "pdftoppm"):
    if not shutil.which(herramienta):
        print(f"{herramienta} missing")
        sys.exit(77)


def pixeles(ruta):
    return np.asarray(Image.open(ruta).convert("RGB"), dtype=np.int16)


def color(imagen):
    """How far each pixel is from grey."""
    return np.max(imagen, axis=2) - np.min(imagen, axis=2)


def fijos(ruta, formato):
    """The fixes gpsbabel reads from a file: latitude, longitude, time."""
    salida = subprocess.run(["gpsbabel", "-t", "-i", formato, "-f", ruta, "-o", "unicsv,utc=0", "-F", "-"],
                            capture_output=True, text=True, check=True).stdout.splitlines()
    cabecera = salida[0].split(",")
    col = {n: i for i, n in enumerate(cabecera)}
    filas = [linea.split(",") for linea in salida[1:]]
    return [(float(f[col["Latitude"]]), float(f[col["Longitude"]]), f[col["Date"]] + " " + f[col["Time"]])
            for f in filas]


class Escenario:
    def __init__(self, e, carpeta):
        self.e = e
        self.carpeta = carpeta

    def foto(self, nombre):
        return self.e.foto(nombre)

    def abre_por_dialogo(self, ruta):
        """File > Open..., the name typed in the dialog's name field, Return."""
        self.e.menu("File", "Open...")
        dialogo = self.e.ventana("Open...")
        self.e.pulsa(self.e.busca(dialogo, "text", "File name:"))
        self.e.escribe(ruta)
        self.e.teclas("Return")
        fin = time.time() + 10
        while time.time() < fin and self.e.visible(dialogo):
            time.sleep(0.2)
        time.sleep(1.5)

    def mapa(self):
        return pixeles(self.foto("mapa"))

    def celdas(self, ventana):
        return [c.name for c in self.e.todos(ventana, "table cell")]


with tempfile.TemporaryDirectory() as tmp:
    # The user's files: copies, since saving writes them.
    vuelos = os.path.join(tmp, "vuelos")
    os.makedirs(vuelos)
    for nombre in ("tri.igc", "marcourt.igc", "flat-ffvl-26.37.igc"):
        shutil.copy(os.path.join(DATOS, "flights", nombre), vuelos)
    for nombre in ("ozi.wpt", "ozi.rte"):
        shutil.copy(os.path.join(DATOS, "gpsbabel", nombre), vuelos)
    tri = os.path.join(vuelos, "tri.igc")
    bytes_tri = open(tri, "rb").read()
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write("[Windows]\nPreguntar_Idiomas_Inicio=0\n")

    with Escritorio(tmp) as e:
        s = Escenario(e, tmp)
        e.lanza([os.path.join(BIN, "zarvogps"), tri], env={"ZARVOGPS_HOME": home, "HOME": tmp})
        try:
            e.ventana("ZarvoGPS", segundos=60, empieza=True)
            time.sleep(3)  # the splash has handed over and the flight is drawn
            s.foto("inicio")

            # A second flight from the menu, a third dropped from a file manager.
            s.abre_por_dialogo(os.path.join(vuelos, "marcourt.igc"))
            s.foto("abierto_por_menu")
            x, y = e.centro(e.ventana("ZarvoGPS", empieza=True))
            salida = e.suelta_ficheros([os.path.join(vuelos, "flat-ffvl-26.37.igc")], x, y)
            check(salida is not None, "no drag source window")
            check(salida is None or salida.strip() == "drag end", f"the drag did not end: {salida!r}")
            time.sleep(2)
            negro = pixeles(s.foto("soltado"))
            e.menu("Tracks", "Track list")
            time.sleep(2)
            pistas = [c for c in s.celdas(e.ventana("ZarvoGPS", empieza=True)) if c.endswith(".igc")]
            check(len(pistas) == 3, f"the track list after the drop: {pistas}")

            # Coloured by vertical speed: colours at once, and a zoom in and out
            # shows the same picture (the legend did not wait for the zoom).
            e.menu("Tracks", "Colour by variable", "Vertical speed")
            time.sleep(2)
            coloreado = s.mapa()
            colores = np.count_nonzero((color(coloreado) > 60) & (color(negro) <= 60))
            check(colores > 500, f"no coloured track: {colores} newly coloured pixels")
            # The keys go to the map once it is clicked; the pointer then rests
            # outside it, so that the status bar shows no moving position.
            e.pulsa_en(coloreado.shape[1] // 3, coloreado.shape[0] // 4)
            e.xdotool("mousemove", "--sync", 5, coloreado.shape[0] - 5)
            time.sleep(1)
            antes = s.mapa()
            e.teclas("KP_Add")
            time.sleep(1.5)
            e.teclas("KP_Subtract")
            time.sleep(2)
            despues = s.mapa()
            distintos = np.count_nonzero(np.any(antes != despues, axis=2))
            check(distintos < 200, f"the map changed after a zoom in and out: {distintos} pixels")

            # Waypoints and routes from the menu; the route list names the routes.
            s.abre_por_dialogo(os.path.join(vuelos, "ozi.wpt"))
            s.abre_por_dialogo(os.path.join(vuelos, "ozi.rte"))
            e.menu("Routes", "Route list")
            time.sleep(2)
            celdas = s.celdas(e.ventana("ZarvoGPS", empieza=True))
            for nombre in ("1 COSTANERO JA", "1 PCHI COLONIA"):
                check(nombre in celdas, f"the route list lacks {nombre}: {celdas[:12]}")
            s.foto("rutas")

            # A waypoint renamed and moved in its properties, then saved as GPX.
            def propiedades_baliza(nombre):
                e.menu("Waypoints", "Waypoint list")
                time.sleep(2)
                e.pulsa(e.busca(e.ventana("ZarvoGPS", empieza=True), "table cell", nombre), boton=3)
                e.teclas("Down", "Return")  # Properties, the first of the waypoint's own commands
                time.sleep(2)

            propiedades_baliza("GC1A37")

            def valor(etiqueta):
                celdas = e.todos(e.ventana("ZarvoGPS", empieza=True), "table cell")
                nombres = [c.name.strip() for c in celdas]
                return celdas[nombres.index(etiqueta) + 1]

            e.pulsa(valor("Name"), veces=2)
            e.teclas("ctrl+a")
            e.escribe("LANDING")
            e.teclas("Return")
            time.sleep(1)
            e.pulsa(valor("Position"), veces=2)
            time.sleep(1.5)
            dialogo = next(v for v in e.aplicacion() if v.getRoleName() == "dialog" and e.visible(v))
            minutos = e.todos(dialogo, "text")[1]  # latitude minutes
            e.pulsa(minutos, veces=3)
            e.teclas("ctrl+a")
            e.escribe("59.000")
            s.foto("posicion")
            e.pulsa(e.busca(dialogo, "push button", "OK"))
            time.sleep(1.5)
            check("36º59.000'N 086º40.773'W" in [c.name for c in e.todos(e.ventana("ZarvoGPS", empieza=True),
                                                                           "table cell")],
                  "the property grid does not show the typed position")
            s.foto("baliza_editada")
            marcas = os.path.join(vuelos, "marcas.gpx")
            e.menu("Waypoints", "Save the waypoints as...")
            dialogo = e.ventana("Save the waypoints as...", empieza=True)
            e.pulsa(e.busca(dialogo, "text", "File name:"))
            e.teclas("ctrl+a")
            e.escribe(marcas)
            e.teclas("Return")
            # The file is written once the dialog has gone, later on a loaded machine.
            leidas, fin = "", time.time() + 30
            while not ("LANDING" in leidas and "36.98333" in leidas) and time.time() < fin:
                time.sleep(0.5)
                if os.path.exists(marcas):
                    leidas = subprocess.run(["gpsbabel", "-i", "gpx", "-f", marcas, "-o", "unicsv", "-F", "-"],
                                            capture_output=True, text=True).stdout
            check("LANDING" in leidas and "36.98333" in leidas, f"the saved waypoints lack the edit: {leidas[:300]}")

            # The flight saved as GPX under a new name, from its context menu.
            e.menu("Tracks", "Track list")
            time.sleep(2)
            principal = e.ventana("ZarvoGPS", empieza=True)
            x, y = e.centro(e.busca(principal, "table cell", "tri.igc", empieza=True))
            e.contextual(x, y, "Save the track as...")
            dialogo = e.ventana("Save", empieza=True)
            tipos = next(c for c in e.todos(dialogo, "combo box") if c.name.startswith(("Tracks", "GPX", "All")))
            e.pulsa(tipos)
            e.pulsa(e.busca(dialogo, "list item", "GPX files", empieza=True))
            e.pulsa(e.busca(dialogo, "text", "File name:"))
            e.teclas("ctrl+a")
            e.escribe(os.path.join(vuelos, "tri_nuevo"))
            s.foto("guardar_como")
            e.teclas("Return")
            # Written once the dialog has gone, later on a loaded machine: until it is
            # there and its size stays.
            gpx, tamano, fin = [], -1, time.time() + 30
            while time.time() < fin:
                time.sleep(1)
                gpx = [os.path.join(vuelos, n) for n in os.listdir(vuelos) if n.lower() == "tri_nuevo.gpx"]
                if gpx and os.path.getsize(gpx[0]) == tamano:
                    break
                tamano = os.path.getsize(gpx[0]) if gpx else -1
            check(len(gpx) == 1, f"no GPX written: {sorted(os.listdir(vuelos))}")
            check(open(tri, "rb").read() == bytes_tri, "the original IGC file changed")
            check(not [n for n in os.listdir(vuelos) if n.lower().startswith("tri.") and n != "tri.igc"],
                  f"files beside the original: {sorted(os.listdir(vuelos))}")
            if gpx:
                # The IGC file gives its pressure and GPS tracks with the same fixes.
                clave = lambda f: (f[2], f[0], f[1])  # noqa: E731
                nuestros, suyos = sorted(set(fijos(gpx[0], "gpx")), key=clave), sorted(set(fijos(tri, "igc")), key=clave)
                iguales = len(nuestros) == len(suyos) and all(
                    a[2] == b[2] and abs(a[0] - b[0]) <= 2e-5 and abs(a[1] - b[1]) <= 2e-5
                    for a, b in zip(nuestros, suyos))
                check(iguales, f"gpsbabel reads other fixes from the GPX: {len(nuestros)} against {len(suyos)}")

            # The map printed to a PDF file.
            pdf = os.path.join(tmp, "mapa.pdf")
            e.menu("View", "Zoom to all")
            time.sleep(1)
            e.menu("File", "Print...")
            ajuste = e.ventana("Print...")
            e.pulsa(e.busca(ajuste, "push button", "Printer..."))
            impresora = e.ventana("Print")
            e.pulsa(e.busca(impresora, "text", "Output file:"))
            e.teclas("ctrl+a")
            e.escribe(pdf)
            e.pulsa(e.busca(impresora, "push button", "Print"))
            time.sleep(1)
            s.foto("imprimir")
            e.pulsa(e.busca(ajuste, "push button", "OK"))
            fin = time.time() + 30
            while time.time() < fin and not (os.path.exists(pdf) and os.path.getsize(pdf) > 1000):
                time.sleep(0.5)
            time.sleep(1)
            check(os.path.exists(pdf), "no PDF printed")
            if os.path.exists(pdf):
                subprocess.run(["pdftoppm", "-r", "50", "-png", "-f", "1", "-l", "1", pdf, os.path.join(tmp, "pagina")],
                               check=True)
                pagina = pixeles(next(os.path.join(tmp, n) for n in os.listdir(tmp) if n.startswith("pagina")))
                oscuros = np.count_nonzero(np.max(pagina, axis=2) < 160)
                check(oscuros > 200, f"the printed page shows no track: {oscuros} dark pixels")

            # An unsaved change, then exit: the question has text; Cancel keeps all,
            # No ends the program with 0 and saves nothing.
            propiedades_baliza("LANDING")
            e.pulsa(valor("Name"), veces=2)
            e.teclas("ctrl+a")
            e.escribe("UNSAVED")
            e.teclas("Return")
            time.sleep(1)
            salir = ["keydown", "ctrl", "key", "q", "keyup", "ctrl"]
            e.xdotool(*salir)

            def pregunta():
                return [n.name for v in e.aplicacion() if e.visible(v) and v.getRoleName() in ("dialog", "alert")
                        for n in e.todos(v, "label") if n.name]
            textos = e.espera(lambda: [t for t in pregunta() if len(t) > 10], 30) or pregunta()
            check(any(len(t) > 10 for t in textos), f"the exit question has no text: {textos}")
            s.foto("pregunta_salir")
            # The answers are clicked: Qt's accessibility bridge loses the release of a
            # key whose dialog the press closed, and the leak check at the end finds it.
            e.pulsa(e.busca(e.aplicacion(), "push button", "Yes"))
            time.sleep(1.5)
            s.foto("guardar_cambios")
            e.pulsa(e.busca(e.aplicacion(), "push button", "Cancel"))
            time.sleep(1.5)
            check(e.programa.poll() is None, "Cancel ended the program")
            check("UNSAVED" in s.celdas(e.ventana("ZarvoGPS", empieza=True)), "Cancel lost the change")
            e.xdotool(*salir)
            time.sleep(1.5)
            e.pulsa(e.busca(e.aplicacion(), "push button", "Yes"))
            time.sleep(1.5)
            e.pulsa(e.busca(e.aplicacion(), "push button", "No"))
            codigo = e.fin_del_programa(20)
            check(codigo == 0, f"No in the save question did not end the program with 0: {codigo}")
            check("UNSAVED" not in open(marcas, encoding="utf-8", errors="replace").read(), "No saved the change")
        except Exception as error:  # a step that cannot be made ends the scenario
            check(False, f"{type(error).__name__}: {error}")
            s.foto("fallo")
        print(open(os.path.join(tmp, "programa.err")).read()[-3000:] if failures else "")
finish()
