"""zarvo-ui drives the full options dialog, then gps.ini is read back.

The same changes on several pages (general, 2-D view, night view, tracks, grid,
video) are made twice: with OK every page's settings are in gps.ini; with Cancel
only those the pages write at once on change. The printed tree lists the built
pages in their order and nesting."""

import configparser
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
CAMBIOS = [
    "check:CheckBoxMaximizado=1",       # general page: written by OK
    "check:CheckBoxFlechasTrack=1",     # track page: written by OK
    "check:CheckBoxIdentificacion=0",   # 2-D page: written by OK
    "slide:TrackBarBrillo=0",           # night view: at once
    "select:ComboBoxRejilla_UTM=~200 m",  # grid: at once
    "type:EditNomIGC=A-B",              # track page logger name: at once
    "select:ModoCompresCombo=2",        # video compression: at once
]


def ejecuta(args, home):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    p = subprocess.run([os.path.join(BIN, "zarvo-ui")] + args, capture_output=True, text=True, timeout=120, env=env)
    check(p.returncode == 0, f"{args}: {p.stderr}")
    return p.stdout


def ajustes(home):
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str
    ini.read(os.path.join(home, "gps.ini"), encoding="utf-8")
    return ini


def valor(ini, seccion, clave):
    return ini.get(seccion, clave, fallback=None)


for final in ("accept", "cancel"):
    with tempfile.TemporaryDirectory() as home:
        salida = ejecuta(["drive", "TForm_Opciones"] + CAMBIOS + [final], home)
        check(("result: accepted" if final == "accept" else "result: cancelled") in salida, salida)
        ini = ajustes(home)
        # Written at once: kept whatever the dialog's end.
        check(float(valor(ini, "Mapa", "Brightness_Night_Map")) == -128, f"{final}: brightness")
        check(float(valor(ini, "Mapa", "Escala_Rejilla_UTM")) == 0.2, f"{final}: grid spacing")
        check(valor(ini, "Mapa", "Pinta_Rejilla_UTM") == "1", f"{final}: grid shown")
        check(valor(ini, "Tracks", "Default_IGC_Name") == "ABY", f"{final}: logger name")
        check(valor(ini, "Video", "Modo_compresion") == "nocompress", f"{final}: compression")
        # Written by OK only.
        aceptado = final == "accept"
        check((valor(ini, "Windows", "WindowsMaximizeMode") == "2") == aceptado, f"{final}: maximized")
        check((valor(ini, "Tracks", "DrawTrackArrows") == "1") == aceptado, f"{final}: track arrows")
        check((valor(ini, "Windows", "Ver_Hints_Mapa") == "0") == aceptado, f"{final}: map hints")

with tempfile.TemporaryDirectory() as home:
    arbol = ejecuta(["options", "--print-tree"], home).splitlines()
    check(arbol[1:] == ["  Maps", "    Folders of the maps...", "  General", "    Night vision", "  2D view", "    Map grid",
                        "    Joystick 2D view", "  3D", "    3-D terrain", "    3-D world", "    3-D background", "    3-D overlays",
                        "    3-D lights", "    Tracks", "    Flight simulator", "    Rotate continuously", "    Joystick",
                        "      Joystick 3D simulator", "      Joystick 3D animation", "      Joystick 3D view",
                        "    Full Screen", "    Vario Sound", "    Movements", "  Coordinates", "  GPS communication",
                        "  Folders", "  Replay", "  Moving objects", "    Live tracks", "    Icon",
                        "    Live track log", "    Navigation", "    OnRoad Navigation", "  International", "  Pilot defaults", "  Tracks",
                        "  Menus, toolbars and keys", "  Waypoints", "  Elevation models", "  Graphs", "  Photos", "  Video"], "\n".join(arbol))
    check(not arbol[0].startswith(" "), "the root first")

finish()
