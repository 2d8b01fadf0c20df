"""A pilot's first start of the program from a build tree, with a home of his own
and no settings anywhere, on a desktop with a window manager, through the
program's windows as a person uses them (widgets found through the accessibility
tree, used with the real mouse and keyboard):

- the language question says what its list is for; the splash's link reads on
  its black strip;
- the first window takes most of the screen and tells what to do first, with a
  button for each step; "Open a track..." opens in the home folder, so that a
  name typed relative to it opens the flight, and the hint goes;
- the settings land in XDG_CONFIG_HOME (folder 0700, gps.ini 0600) and nothing
  is written into the build tree's program folder;
- the logbook window asks once to create the missing logbook; the flight added
  from the track list keeps its own name there, the calendar opens on the
  flight's month with the weekdays named, and the flight opened from the
  logbook comes beside it under a name a pilot reads;
- the splash's Close ends the program at once, without the exit question, both
  before the main window is handed over and after.

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

COMUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common")
sys.path.insert(0, COMUN)
from comprobaciones import check, failures, finish  # noqa: E402
from escritorio import Escritorio, NoEncontrado  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
PROGRAMA = os.path.join(BIN, "zarvogps")
# The build tree's program folder: the data/ folder above the runners'.
CARPETA_PROGRAMA = os.path.join(os.path.dirname(os.path.abspath(BIN)), "data")
ANCHO, ALTO = 1280, 1024


def contenido(carpeta):
    """Every path below the folder."""
    return {os.path.relpath(os.path.join(r, n), carpeta) for r, ds, fs in os.walk(carpeta) for n in ds + fs}


def modo(ruta):
    return stat.S_IMODE(os.stat(ruta).st_mode)


class Escenario:
    def __init__(self, e):
        self.e = e

    def foto(self, nombre):
        return self.e.foto(nombre)

    def ventanas_x(self):
        """The program's shown windows as (id, x, y, width, height) from the X server."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.e.programa.pid)],
                             env=self.e.env, capture_output=True, text=True).stdout.split()
        salida = []
        for i in ids:
            g = subprocess.run(["xdotool", "getwindowgeometry", i], env=self.e.env, capture_output=True,
                               text=True).stdout
            try:
                pos = g.split("Position: ")[1].split(" ")[0].split(",")
                tam = g.split("Geometry: ")[1].split()[0].split("x")
                salida.append((i, int(pos[0]), int(pos[1]), int(tam[0]), int(tam[1])))
            except (IndexError, ValueError):
                pass
        return salida

    def splash(self, segundos=60):
        fin = time.time() + segundos
        while time.time() < fin:
            for v in self.ventanas_x():
                if v[3] in range(654, 661) and v[4] == 474:
                    return v
            time.sleep(0.1)
        return None

    def cuadros(self, texto, segundos):
        """How many message boxes with the text come up within the time; each is
        answered with Yes."""
        vistos, fin = 0, time.time() + segundos
        while time.time() < fin:
            for v in self.e.aplicacion():
                try:
                    if self.e.visible(v) and v.getRoleName() in ("dialog", "alert") and \
                            texto in [n.name for n in self.e.todos(v, "label")]:
                        vistos += 1
                        self.foto("pregunta")
                        self.e.teclas("alt+y")
                        time.sleep(1)
                except Exception:
                    continue
            time.sleep(0.3)
        return vistos

    def pulsa_boton(self, raiz, nombre):
        self.e.pulsa(self.e.busca(raiz, "push button", nombre))


def espera_fin(programa, segundos):
    try:
        return programa.wait(timeout=segundos)
    except subprocess.TimeoutExpired:
        return None


with tempfile.TemporaryDirectory() as tmp:
    home = os.path.join(tmp, "piloto")
    vuelos = os.path.join(home, "Flights")
    os.makedirs(vuelos)
    shutil.copy(os.path.join(DATOS, "flights", "tri.igc"), vuelos)
    # A start as a pilot makes it: no ZARVOGPS_HOME, the XDG folders in his home.
    entorno = {"ZARVOGPS_HOME": "", "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "XDG_CACHE_HOME": os.path.join(home, ".cache"),
               "LC_ALL": "C"}
    config = os.path.join(home, ".config", "zarvogps")
    antes = contenido(CARPETA_PROGRAMA)

    with Escritorio(tmp, ANCHO, ALTO) as e:
        s = Escenario(e)
        e.lanza([PROGRAMA], env=entorno)
        try:
            # The language question of a first start, over the splash (both are
            # titled ZarvoGPS).
            idioma, fin = None, time.time() + 60
            while idioma is None and time.time() < fin:
                try:
                    idioma = next((v for v in e.aplicacion() if v is not None and e.visible(v) and
                                   e.todos(v, "list")), None)
                except NoEncontrado:
                    pass
                time.sleep(0.3)
            check(idioma is not None, "no language question at the first start")
            e.busca(idioma, "label", "Choose the language of the program:")
            v = s.splash(5)
            imagen = np.asarray(Image.open(s.foto("idioma")).convert("RGB"), dtype=np.float64)
            check(v is not None, "no splash under the language question")
            if v is not None:
                # The link's strip: 17 pixels high at the bottom, the link on its left.
                tira = imagen[v[2] + 457:v[2] + 474, v[1] + 20:v[1] + 420]
                luz = 0.2126 * tira[..., 0] + 0.7152 * tira[..., 1] + 0.0722 * tira[..., 2]
                check(np.count_nonzero(luz > 120) > 30, f"the splash link does not read on black: {int(luz.max())}")
            e.teclas("Return")

            # The first window and its hint.
            principal = e.ventana("ZarvoGPS", segundos=60, empieza=True)
            time.sleep(4)
            grande = max((w for w in s.ventanas_x() if w[3] > 660), key=lambda w: w[3] * w[4], default=None)
            check(grande is not None and grande[3] >= 0.85 * ANCHO and grande[4] >= 0.8 * ALTO,
                  f"the first window is small: {grande}")
            principal = e.ventana("ZarvoGPS", empieza=True)
            e.busca(principal, "label", "Nothing is open yet")
            for nombre in ("Open a map...", "Flight logbook"):
                e.busca(principal, "push button", nombre)
            s.foto("primera_ventana")
            s.pulsa_boton(principal, "Open a track...")
            dialogo = e.ventana("Open a track...")
            s.foto("abrir_en_casa")
            e.pulsa(e.busca(dialogo, "text", "File name:"))
            e.escribe(os.path.join("Flights", "tri.igc"))
            e.teclas("Return")
            time.sleep(3)
            s.foto("vuelo_abierto")
            principal = e.ventana("ZarvoGPS", empieza=True)
            try:
                e.busca(principal, "push button", "Open a map...", segundos=3)
                check(False, "the hint stays over the open flight")
            except NoEncontrado:
                pass

            # The user's files in the XDG folders, none in the program folder.
            check(os.path.isdir(config) and modo(config) == 0o700,
                  f"the settings folder: {oct(modo(config)) if os.path.isdir(config) else 'missing'}")
            ini = os.path.join(config, "gps.ini")
            check(os.path.exists(ini) and modo(ini) == 0o600, f"gps.ini: {oct(modo(ini)) if os.path.exists(ini) else 'missing'}")
            check(os.path.isdir(os.path.join(home, ".local", "share", "zarvogps", "tracks")), "no data folder in XDG_DATA_HOME")

            # The logbook window: one question for the missing logbook, made in the home.
            e.menu("Tracks", "Flight logbook")
            vistas = s.cuadros("The logbook cannot be opened. Create a new logbook?", 4)
            crear = e.ventana("Create a logbook")
            s.foto("crear_libro")
            e.teclas("Return")
            time.sleep(2)
            e.teclas("Return")  # "LOGBOOK.db: 0 flights"
            vistas += s.cuadros("The logbook cannot be opened. Create a new logbook?", 4)
            check(vistas == 1, f"the question to create the logbook came {vistas} times")
            check(os.path.exists(os.path.join(home, "LOGBOOK.db")), "no logbook made in the home folder")

            # The flight added from the track list keeps its name.
            e.menu("Tracks", "Track list")
            time.sleep(2)
            principal = e.ventana("ZarvoGPS", empieza=True)
            e.pulsa(e.busca(principal, "page tab", "Track list"))
            time.sleep(1)
            check("tri.igc" in [c.name for c in e.todos(principal, "table cell")], "the typed name did not open the flight")
            e.pulsa(e.busca(principal, "table cell", "tri.igc", empieza=True), boton=3)
            e.teclas(*["Down"] * 8, "Return")  # Add to the logbook
            time.sleep(2)
            s.foto("anyadido")
            e.teclas("Return")  # "Flight 1 stored in LOGBOOK.db"
            time.sleep(1)
            celdas = [c.name for c in e.todos(e.ventana("ZarvoGPS", empieza=True), "table cell")]
            check("tri.igc" in celdas, f"the stored track lost its name: {celdas[:12]}")

            # The calendar opens on the flight's month, the weekdays over its columns.
            principal = e.ventana("ZarvoGPS", empieza=True)
            e.pulsa(e.busca(principal, "page tab", "Flight logbook"))
            time.sleep(1)
            e.pulsa(e.busca(principal, "page tab", "Calendar"))
            time.sleep(1.5)
            etiquetas = [n.name for n in e.todos(e.ventana("ZarvoGPS", empieza=True), "label")]
            check("June 2019" in etiquetas, f"the calendar is not on the flight's month: {etiquetas[:40]}")
            for dia in ("Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"):
                check(dia in etiquetas, f"no weekday {dia} over the calendar")
            s.foto("calendario")

            # The flight opened from the logbook comes beside the track.
            principal = e.ventana("ZarvoGPS", empieza=True)
            e.pulsa(e.busca(principal, "page tab", "Flights"))
            time.sleep(1)
            e.pulsa(e.busca(principal, "table cell", "15-06-2019"), veces=2)
            time.sleep(3)
            e.pulsa(e.busca(principal, "page tab", "Track list"))
            time.sleep(1.5)
            celdas = [c.name.replace("\n", " ") for c in e.todos(e.ventana("ZarvoGPS", empieza=True), "table cell")]
            pistas = [c for c in celdas if c == "tri.igc" or c.startswith("Logbook flight")]
            check(pistas == ["tri.igc", "Logbook flight 1 (LOGBOOK.db)"], f"the track list: {pistas}")
            s.foto("dos_pistas")
        except Exception as error:  # a step that cannot be made ends the scenario
            check(False, f"{type(error).__name__}: {error}")
            s.foto("fallo")
        if e.programa.poll() is None:
            e.programa.kill()
            e.programa.wait()
        print(open(os.path.join(tmp, "programa.err")).read()[-3000:] if failures else "")

        # The splash's Close ends the program at once, before and after the hand-over.
        for espera, nombre in ((0.5, "before the hand-over"), (3.0, "after the hand-over")):
            e.lanza([PROGRAMA], env=entorno)
            v = s.splash()
            check(v is not None, f"no splash ({nombre})")
            if v is None:
                e.programa.kill()
                e.programa.wait()
                continue
            time.sleep(espera)
            v = s.splash(2) or v
            s.foto(f"splash_{nombre.replace(' ', '_')}")
            # The pointer comes from elsewhere, as a hand's does.
            e.xdotool("mousemove", "--sync", 5, 5)
            e.pulsa_en(v[1] + v[3] - 52, v[2] + 465)
            codigo = espera_fin(e.programa, 15)
            if codigo is None:
                s.foto(f"cerrar_splash_{nombre.replace(' ', '_')}")
                e.programa.kill()
                e.programa.wait()
            check(codigo == 0, f"the splash's Close did not end the program ({nombre}): {codigo}")
            if codigo != 0 and os.path.exists(os.path.join(config, "zarvogps.log")):
                print(open(os.path.join(config, "zarvogps.log"), errors="replace").read()[-1500:])

    despues = contenido(CARPETA_PROGRAMA)
    check(not (despues - antes), f"written into the program folder: {sorted(despues - antes)[:10]}")
finish()
