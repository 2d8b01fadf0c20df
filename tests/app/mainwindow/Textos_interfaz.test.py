# zarvo-ui texts: every menu, popup, toolbar and registered form, with a track and
# waypoints open, shows no internal name (an underscore or a word in camel case), no
# Spanish word, no entry twice in one menu or bar, no numbered placeholder icon and
# no button, header or property name cut by its width.
# (and a route). A small made-up listing first shows that each rule catches its fault.
import collections
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
DATA = os.environ["ZARVO_TESTDATA"]

# Words of the program's Spanish names that no English text holds.
SPANISH = set("""
abrir cerrar guardar crear borrar enviar enviarle descargar simular grabar salir apagar volver arrancar
llevar hacia atrás delante efectuar cortes recentra juntar asociar reajustar fusion usar cancelar activar
seleccionar añadir editar ver posicion posición animación velocidad zona zonas mapa mapas marca marcas vuelo
vuelos ruta rutas baliza balizas alarmas nuevo nueva ploteo webs canal serie durante todo este esta poligono
polígono lineas líneas borde exterior tornillo archivo iconos brazas velta brujula navegación grafica giro
sentido número aparato distancia entre tiempo salida usuarios flota excluido matricula corredera rumbo
aparente porcentaje potencia nombre corto largo eliminar objetos carpeta todos poligonos polígonos avanzado previsualizar de del la
las los el por para con una
""".split())
# Names of the program's family and of peers, written as their makers do.
NAMES = {"ZarvoGPS", "ZarvoPocket", "ZarvoScript", "RivEdod", "MapSource", "GPSBabel", "OziExplorer", "TrackLog", "PocketPC",
         "TopNavigator"}
# A capital inside a word between small letters ("BotTestIconMenu"); "xYYY" in a
# file-name pattern is not one.
CAMEL = re.compile(r"\b\w*[a-z][A-Z][a-z]\w*\b")


def problems(lines):
    """The faults of a listing of "PLACE<TAB>KIND<TAB>TEXT" lines."""
    found = []
    entries = collections.defaultdict(list)
    for line in lines:
        parts = line.split("\t")
        if len(parts) != 3:
            continue
        place, kind, text = parts
        if kind == "placeholder":
            found.append(f"{place}: placeholder icon on {text!r}")
            continue
        if kind == "cut":
            found.append(f"{place}: {text!r} is cut")
            continue
        if kind == "skipped":
            continue
        # File paths are the user's names, not texts of the program.
        text = " ".join(w for w in text.split(" ") if "/" not in w)
        if "_" in text:
            found.append(f"{place}: underscore in {text!r}")
        camel = [w for w in CAMEL.findall(text) if w not in NAMES]
        if camel:
            found.append(f"{place}: camel case {camel} in {text!r}")
        spanish = [w for w in re.findall(r"\w+", text.lower()) if w in SPANISH]
        if spanish:
            found.append(f"{place}: Spanish {spanish} in {text!r}")
        if kind == "entry":
            entries[place].append(text.rstrip(". "))
    for place, texts in entries.items():
        for text, n in collections.Counter(texts).items():
            if n > 1:
                found.append(f"{place}: {text!r} {n} times")
    return found


# Each rule on a fault of its own; an English listing passes.
faults = {
    "main/File\tentry\tCommand_Archivo_Abrir_Web": "underscore",
    "TForm_X\tbutton\tBotTestIconMenu": "camel case",
    "main/Tracks\tentry\tSimular un ploteo": "Spanish",
    "main/Maps\tentry\tVelta": "Spanish",
    "main/Help\tplaceholder\tLicence": "placeholder",
    "main\tcut\tPrint the waypoint list": "cut",
}
for line, rule in faults.items():
    got = problems([line])
    check(len(got) == 1 and rule in got[0], f"{rule}: {line!r} gives {got}")
got = problems(["main/Help\tentry\tAbout ZarvoGPS", "main/Help\tentry\tAbout ZarvoGPS...", "main/View\tentry\tAbout ZarvoGPS"])
check(len(got) == 1 and "main/Help" in got[0], f"duplicate: {got}")
check(problems(["main/View\tentry\tZoom to all", "TForm_X\tlabel\tDatum of the ZarvoGPS files", "TForm_X\ttitle\tDelete",
                "main/File\tentry\t1 /tmp/tmp.aBcD_e/tri.igc"]) == [], "plain English and file paths pass")

with tempfile.TemporaryDirectory() as home:
    env = dict(os.environ, ZARVOGPS_HOME=home)
    run = subprocess.run([f"{BIN}/zarvo-ui", "texts", "--open", os.path.join(DATA, "flights", "tri.igc"),
                          "--open", os.path.join(DATA, "gpsbabel", "transform-wpt.gpx"),
                          "--open", os.path.join(DATA, "gpsbabel", "ozi.rte")],
                         capture_output=True, text=True, env=env, timeout=300)
check(run.returncode == 0, f"zarvo-ui texts: exit {run.returncode}: {run.stderr[-2000:]}")
listing = run.stdout.splitlines()
places = {line.split("\t")[0] for line in listing}
# The walk reached the menus, the toolbars and the forms.
for place in ("main/File", "main/View", "main/Help"):
    check(place in places, f"no entries of {place}")
check(sum(1 for p in places if not p.startswith("main")) > 20, f"forms walked: {len(places)} places")
for p in problems(listing):
    check(False, p)
finish()
