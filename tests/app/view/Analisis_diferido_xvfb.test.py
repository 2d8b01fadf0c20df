"""Real flights opened in the real program (under Xvfb with a window manager), whose
flight analysis waits for its first reader: the track's property grid, read through
the accessibility tree, shows the analysis values the runner gives for the same file
(maximum speed, stopped, moving and climbing time), and the track graphs open and
draw. The flights: tri.igc (an instrument's
flight with TAS and SIU extensions), marcourt.igc, and a GPX track with times.

With ZARVO_SCREENSHOT_DIR the screenshots are kept there; with ZARVO_PROPIEDADES the
property grids are written there as JSON, to be compared with another build's."""

import json
import os
import subprocess
import sys
import time

import numpy as np
from PIL import Image

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402
from escritorio import Escritorio, NoEncontrado  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
VUELOS = [os.path.join(DATOS, "flights", "tri.igc"), os.path.join(DATOS, "flights", "marcourt.igc"),
          os.path.join(DATOS, "gpsbabel", "20070813_short~plt.gpx")]
# Property rows and the whole-track fields that give them (ids of `zarvo-track stats`).
CAMPOS = {"Maximum speed": 126, "Stopped time": 161, "Moving time": 162, "Climbing time": 163}


def propiedades(e, app, nombre):
    """The track's property grid from its context menu in the track list, every group
    open: label -> value."""
    try:
        e.pulsa(e.busca(app, "page tab", "Track list", segundos=1))
    except NoEncontrado:
        e.menu("Tracks", "Track list")
    time.sleep(1.5)
    x, y = e.centro(e.busca(app, "table cell", nombre, empieza=True))
    e.contextual(x, y, "Properties")
    primera = e.busca(app, "table cell", "[", empieza=True, segundos=30)
    for _ in range(20):
        grupos = [c for c in e.todos(app, "table cell") if (c.name or "").startswith("[*] ")]
        if not grupos:
            e.pulsa(primera)
            e.teclas("End")
            time.sleep(0.5)
            grupos = [c for c in e.todos(app, "table cell") if (c.name or "").startswith("[*] ")]
            if not grupos:
                break
        caja = grupos[0].queryComponent().getExtents(e.at.DESKTOP_COORDS)
        e.pulsa_en(caja.x + 10, caja.y + caja.height // 2)
        time.sleep(0.8)
    nombres = [c.name or "" for c in e.todos(app, "table cell", visibles=False)]
    return {nombres[i].strip(): nombres[i + 1] for i in range(len(nombres) - 1)}


def del_runner(vuelo):
    """The runner's texts of the fields for the file analysed at its open."""
    ids = ",".join(str(i) for i in CAMPOS.values())
    salida = subprocess.run([os.path.join(BIN, "zarvo-track"), "stats", vuelo, ids], capture_output=True,
                            text=True, env=dict(os.environ, ZARVOGPS_HOME=scratch()))
    return salida.returncode, salida.stdout


tmp = scratch()
guardadas = {}
# One desktop for the three: the accessibility client binds to the first session bus.
with Escritorio(tmp) as e:
    app = e.lanza_zarvogps(BIN, VUELOS)
    e.foto("abiertos")
    for vuelo in VUELOS:
        nombre = os.path.basename(vuelo)
        campos = propiedades(e, app, nombre)
        e.foto(f"{nombre}_propiedades")
        guardadas[nombre] = campos
        codigo, texto = del_runner(vuelo)
        check(codigo == 0, f"{nombre}: zarvo-track stats failed")
        for etiqueta in CAMPOS:
            valor = campos.get(etiqueta)
            check(valor is not None, f"{nombre}: no row {etiqueta!r} in the properties: {sorted(campos)}")
            if valor is not None:
                check(valor.strip() in texto, f"{nombre}: {etiqueta} {valor!r}, the runner gives:\n{texto}")
        # The menu entry shows or hides the graphs; once shown, their tab brings them back.
        try:
            e.pulsa(e.busca(app, "page tab", "Graphs", segundos=1))
        except NoEncontrado:
            e.menu("Tracks", "Track graphs")
        time.sleep(4)
        imagen = np.asarray(Image.open(e.foto(f"{nombre}_graficas")).convert("RGB"))
        check(e.busca(app, "label", "X:", segundos=20) is not None, f"{nombre}: the graphs did not open")
        check(np.std(imagen) > 10, f"{nombre}: a blank screen with the graphs")

if os.environ.get("ZARVO_PROPIEDADES"):
    with open(os.environ["ZARVO_PROPIEDADES"], "w") as f:
        json.dump(guardadas, f, indent=1, ensure_ascii=False)
finish()
