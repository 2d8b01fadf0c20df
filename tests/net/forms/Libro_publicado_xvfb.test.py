"""A logbook published on the track-upload service, fetched through the program's
menu as a pilot does, against the service's index and archives served on 127.0.0.1:
Tracks > Online logbook, Connect shows the index's news and its tree (the hidden
entry missing), a double click on a grouping node downloads nothing, a logbook the
server answers with an HTML page gives the 404 box, and the club's logbook opens as
the program's logbook with its flight, shown in the logbook window. After the exit
the settings name the kept logbook, which still holds the flight (the extracted
temporary file is gone).

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import configparser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "common"))
sys.path.insert(0, os.path.join(AQUI, ".."))
from comprobaciones import check, finish, without_proxy  # noqa: E402
from escritorio import Escritorio, NoEncontrado  # noqa: E402
from Indice_trazium import body, entry, index  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
NOTICIA = "The club logbooks are online."


def logbook(carpeta, home):
    """The club's logbook with one flight, made by the program's own logbook store."""
    db = os.path.join(carpeta, "club.db")
    env = dict(os.environ, ZARVOGPS_HOME=home)
    for args in (("create", db), ("add", db, os.path.join(DATOS, "flights", "tri.igc"))):
        subprocess.run([os.path.join(BIN, "zarvo-logbook"), *args], env=env, check=True, capture_output=True)
    return db


def servicio(raiz, db):
    """The service's folder: the index, the club's archive, and an HTML page for a
    logbook that is gone."""
    os.makedirs(os.path.join(raiz, "trazium"))
    with zipfile.ZipFile(os.path.join(raiz, "trazium", "club.zip"), "w") as z:
        z.write(db, "club.MDB")
    with open(os.path.join(raiz, "trazium", "index2.dat"), "wb") as f:
        f.write(index(2, [NOTICIA], [
            entry(2, "", "Clubs", children=body([], [entry(2, "club.zip", "Club Alpin"), entry(2, "gone", "Gone away")])),
            entry(2, "secret", "Hidden club", hidden=True)]))
    with open(os.path.join(raiz, "answers.json"), "w") as f:
        json.dump({"/trazium/gone.zip": ["<!DOCTYPE html><title>Not found</title>"]}, f)
    web = subprocess.Popen([sys.executable, os.path.join(AQUI, "..", "Servidor_net_prueba.py"), raiz],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    return web, web.stdout.readline().strip()


def ajustes(home):
    c = configparser.RawConfigParser(strict=False)
    c.optionxform = str
    c.read(os.path.join(home, "gps.ini"), encoding="latin-1")
    return c


class Pasos:
    def __init__(self, e):
        self.e = e
        self.capturas = os.environ.get("ZARVO_SCREENSHOT_DIR")
        self.n = 0

    def foto(self, nombre):
        self.n += 1
        ruta = self.e.captura(f"{self.n:02d}_{nombre}.png")
        if self.capturas and os.path.exists(ruta):
            os.makedirs(self.capturas, exist_ok=True)
            shutil.copy(ruta, self.capturas)

    def caja(self, texto, nombre):
        """The message box showing the text: its screenshot, then OK."""
        e = self.e
        etiqueta = e.busca(e.aplicacion(), "label", texto, empieza=True)
        self.foto(nombre)
        leido = etiqueta.name
        caja = etiqueta
        while caja.getRoleName() not in ("dialog", "alert"):
            caja = caja.parent
        e.pulsa(e.busca(caja, "push button", "OK"))
        return leido


without_proxy()
with tempfile.TemporaryDirectory() as tmp:
    db = logbook(tmp, os.path.join(tmp, "runner"))
    web, puerto = servicio(os.path.join(tmp, "web"), db)
    home = os.path.join(tmp, "home")
    temporal = os.path.join(tmp, "temp")
    os.makedirs(temporal)
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write(f"[Windows]\nPreguntar_Idiomas_Inicio=0\n[Trazium]\nTrazium_Host=127.0.0.1:{puerto}\n"
                f"[Directorios]\nTemporal={temporal}\n")
    try:
        with Escritorio(tmp) as e:
            p = Pasos(e)
            e.lanza([os.path.join(BIN, "zarvogps")], env={"ZARVOGPS_HOME": home, "HOME": tmp})
            e.ventana("ZarvoGPS", segundos=60, empieza=True)
            time.sleep(2)
            app = e.aplicacion()
            e.menu("Tracks", "Online logbook")
            conectar = e.busca(app, "push button", "Connect")
            p.foto("conectar")
            e.pulsa(conectar)
            p.caja(NOTICIA, "noticia")
            clubs = e.busca(app, None, "Clubs")
            p.foto("indice")
            try:
                e.busca(app, None, "Hidden club", segundos=1)
                check(False, "the hidden entry is in the tree")
            except NoEncontrado:
                pass
            # A grouping node opens; it names no logbook, so nothing is downloaded.
            e.pulsa(clubs, veces=2)
            e.pulsa(e.busca(app, None, "Gone away"))
            descargar = e.busca(app, "push button", "Download")
            e.pulsa(descargar)
            p.caja("Error 404 Downloading the logbook!", "sin_libro")
            e.pulsa(e.busca(app, None, "Club Alpin"))
            e.pulsa(descargar)
            abierto = p.caja("club.MDB", "abierto")
            check(abierto == "club.MDB: 1 flights", f"the logbook opened: {abierto!r}")
            e.menu("Tracks", "Flight logbook")
            time.sleep(2)
            principal = e.ventana("ZarvoGPS", empieza=True)
            celdas = [c.name for c in e.todos(principal, "table cell")]
            p.foto("libro")
            check(any("2019" in (c or "") for c in celdas), f"the logbook window lists the flight: {celdas[:20]}")
            e.xdotool("keydown", "ctrl", "key", "q", "keyup", "ctrl")
            e.pulsa(e.busca(app, "push button", "Yes"))
            fin = time.time() + 30
            while e.programa.poll() is None and time.time() < fin:
                time.sleep(0.3)
            check(e.programa.poll() == 0, f"the program ended: {e.programa.poll()}")
    finally:
        web.stdin.close()
        web.wait()
    consultas = open(os.path.join(tmp, "web", "requests.log")).read().split()
    check("lang=0" in consultas[-1] and "version=" in consultas[-1], f"the client's query: {consultas}")
    guardado = ajustes(home).get("Logbook", "Logbook_Name", fallback="")
    check(os.path.isfile(guardado) and not guardado.startswith(temporal), f"the logbook is kept: {guardado!r}")
    if os.path.isfile(guardado):
        r = subprocess.run([os.path.join(BIN, "zarvo-logbook"), "list", guardado], capture_output=True, text=True,
                           env=dict(os.environ, ZARVOGPS_HOME=os.path.join(tmp, "runner")))
        check(len(r.stdout.splitlines()) == 1 and "2019-06-15" in r.stdout, f"the kept logbook: {r.stdout}")
    check(not [n for n in os.listdir(temporal) if n.upper().endswith((".MDB", ".ZIP"))],
          f"temporary files left: {os.listdir(temporal)}")
finish()
