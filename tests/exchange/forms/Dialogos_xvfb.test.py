"""The file dialogs used as a person uses them, on a desktop (Xvfb, a window
manager, the accessibility tree, the real mouse and keyboard through xdotool):

- the program's "Open a track" dialog (kind 0) previews the IGC file clicked in
  its list, the recent-files list puts a recent track into the name field, and
  Return opens that track;
- the folder chooser reports each folder clicked, and Cancel keeps the folder it
  was given;
- a file dropped from a file manager onto the attachments frame is listed.
Screenshots go to ZARVO_SCREENSHOT_DIR when it is set."""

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
from comprobaciones import check, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]


def zona(ruta, nodo, e):
    x = nodo.queryComponent().getExtents(e.at.DESKTOP_COORDS)
    img = np.asarray(Image.open(ruta).convert("RGB")).astype(int)
    return img[x.y:x.y + x.height, x.x:x.x + x.width]


def texto(nodo):
    t = nodo.queryText()
    return t.getText(0, t.characterCount)


def listada(e, nombre):
    """Whether the accessibility registry lists an application of that name."""
    try:
        return any(a is not None and a.name == nombre for a in e.at.Registry.getDesktop(0))
    except Exception:  # an application leaving while it is asked
        return True


def espera_fin(proceso, segundos=30):
    try:
        salida, _ = proceso.communicate(timeout=segundos)
    except subprocess.TimeoutExpired:
        proceso.kill()
        salida, _ = proceso.communicate()
    return salida


with tempfile.TemporaryDirectory() as tmp:
    vuelos = os.path.join(tmp, "vuelos")
    os.makedirs(vuelos)
    for nombre in ("flights/tri.igc", "gpsbabel/27GLQKF3.igc"):
        shutil.copy(os.path.join(DATOS, nombre), vuelos)
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write(f"[Windows]\nPreguntar_Idiomas_Inicio=0\n[Directorios]\nVuelos={vuelos}\n")
    env = dict(os.environ, ZARVOGPS_HOME=home, HOME=tmp)
    glq = os.path.join(vuelos, "27GLQKF3.igc")
    # A track chosen before: it is the recent list's first entry.
    subprocess.run([os.path.join(BIN, "zarvo-exchange"), "complete", "0", "--open", "--proposed", "", "--typed", glq],
                   env=env, check=True, capture_output=True)

    with Escritorio(tmp) as e:
        e.lanza([os.path.join(BIN, "zarvogps")], env={"ZARVOGPS_HOME": home, "HOME": tmp})
        e.ventana("ZarvoGPS", segundos=60, empieza=True)
        time.sleep(3)
        e.menu("Tracks", "Open a track...")
        dialogo = e.ventana("Open a track...")
        time.sleep(1)
        e.pulsa(e.busca(dialogo, "table cell", "tri.igc"))
        time.sleep(3)
        ruta = e.foto("01_dialogo_vista_previa")
        marco = e.busca(dialogo, None, "Preview", empieza=True)
        pintado = zona(ruta, marco, e)
        distintos = len(np.unique(pintado.reshape(-1, 3), axis=0))
        check(distintos > 5, f"the preview shows no track: {distintos} colours")

        e.pulsa(e.busca(dialogo, "combo box", "Recent files"))
        time.sleep(0.5)
        e.teclas("Return")
        time.sleep(1)
        e.foto("02_dialogo_reciente")
        campo = texto(e.busca(dialogo, "text", "File name:"))
        check(campo.endswith("27GLQKF3.igc"), f"the name field after the recent choice: {campo!r}")
        e.teclas("Return")
        fin = time.time() + 10
        while time.time() < fin and e.visible(dialogo):
            time.sleep(0.2)
        time.sleep(2)
        e.foto("03_abierto")
        e.menu("Tracks", "Track list")
        time.sleep(2)
        celdas = [c.name for c in e.todos(e.ventana("ZarvoGPS", empieza=True), "table cell")]
        check(any(c.startswith("27GLQKF3") for c in celdas), f"the opened track is not listed: {celdas}")
        e.programa.kill()
        e.programa.wait()
        # The next program registers with the accessibility registry once this one has left it.
        check(e.espera(lambda: not listada(e, "ZarvoGPS"), 60), "the ended program stays in the accessibility registry")

        # The folder chooser, run by zarvo-ui; its error output, kept when the test fails, says
        # how its accessibility registration went.
        raiz = os.path.join(tmp, "raiz")
        for sub in ("a/a1", "b"):
            os.makedirs(os.path.join(raiz, sub))
        p = subprocess.Popen([os.path.join(BIN, "zarvo-ui"), "drive", "TForm_SelectDirectory", "--roots", raiz,
                              "--dir", os.path.join(raiz, "a"), "exec"],
                             env=dict(e.env, ZARVOGPS_HOME=home, QT_LOGGING_RULES="qt.accessibility.atspi*=true"),
                             stdout=subprocess.PIPE, stderr=open(os.path.join(tmp, "carpetas.err"), "w"), text=True)
        fin = time.time() + 30
        ventana = ""
        while time.time() < fin and not ventana:
            ventana = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Folders$"], env=e.env,
                                     capture_output=True, text=True).stdout.split()
            time.sleep(0.3)
        check(bool(ventana), "no folder chooser")
        if ventana:
            app = e.aplicacion("zarvo-ui")
            for nombre in ("b", "a1"):
                e.pulsa(e.busca(app, None, nombre))
            e.foto("04_carpetas")
            e.pulsa(e.busca(app, "push button", "Cancel", empieza=True))
        salida = espera_fin(p)
        check("selected: " + os.path.join(raiz, "b") in salida and "selected: " + os.path.join(raiz, "a", "a1") in
              salida, f"the folders seen: {salida!r}")
        check("folder: " + os.path.join(raiz, "a") + "\n" in salida, f"Cancel kept: {salida!r}")

        # A file dropped on the attachments frame of a waypoint.
        wpt = os.path.join(DATOS, "gpsbabel", "ozi.wpt")
        p = subprocess.Popen([os.path.join(BIN, "zarvo-ui"), "drive", "TFrame_Contenedor", "--open", wpt, "--element",
                              "4/0/0", "wait:25"], env=dict(e.env, ZARVOGPS_HOME=home), stdout=subprocess.PIPE,
                             stderr=open(os.path.join(tmp, "marco.err"), "w"), text=True)
        app = e.aplicacion("zarvo-ui")
        lista = e.busca(app, "list", None, segundos=30)
        x, y = e.centro(lista)
        salida = e.suelta_ficheros([glq], x, y)
        check(salida is not None and salida.strip() == "drag end", f"the drag: {salida!r}")
        time.sleep(1)
        e.foto("05_adjunto_soltado")
        listado = [n.name for n in e.todos(lista, "list item")]
        check("27GLQKF3.igc" in listado, f"the attachments after the drop: {listado}")
        salida = espera_fin(p, 40)
        check("file: " + glq in salida, f"the frame's attachments: {salida!r} " + open(os.path.join(tmp, "marco.err")).read()[-3000:])

finish()
