"""Scoring a real flight in the real window, under Xvfb with a window manager, used
with the real mouse and keys (widgets found through the accessibility tree):

- the flight is tri.igc with C records added to its header that declare a task in
  North Macedonia it never flew near;
- "Optimise the score" from the flight's context menu asks nothing and saves
  nothing; the panel scores the flight (the claim of zarvo-score on the flight, and
  the peer igc-xc-score's triangle on the same fixes), with the times of its fixes,
  points with their unit, and the declared task named as such, not scored;
- the flight added to the logbook: the logbook window's "Contest points" and
  "Contest distance" show that claim; asked again, the panel comes to the front;
  the track's properties show the same claim;
- "Send to CFD server" with a browser that refuses to run reports the failure;
- the route cut over the logbook's flights (864) from a route's context menu lists
  the flight's part between the route's ends;
- at exit nothing asks to be saved, and no file was written beside the flight.

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import os
import subprocess
import sys
import time

import numpy as np
from PIL import Image

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "common"))
sys.path.insert(0, os.path.join(AQUI, ".."))
from comprobaciones import check, failures, finish, runner, scratch  # noqa: E402
from escritorio import Escritorio, NoEncontrado  # noqa: E402
import vuelos_igc as v  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
if not os.access(v.PEER, os.X_OK):
    print("igc-xc-score is not installed (scripts/setup)")
    sys.exit(77)

TAREA = (b"C150619080000150619000103Ohrid triangle\r\nC0000000N00000000ETAKEOFF\r\n"
         b"C4107000N02048000ESt Naum\r\nC4112500N02047500EOhrid\r\nC4100000N02100000EResen\r\n"
         b"C0000000N00000000ELANDING\r\n")


def con_tarea(destino):
    texto = open(os.path.join(DATOS, "flights", "tri.igc"), "rb").read()
    i = texto.index(b"\r\n", texto.index(b"\nI0")) + 2
    open(destino, "wb").write(texto[:i] + TAREA + texto[i:])


def fijo(ruta, n):
    """Latitude and longitude of the n-th B record of an IGC file."""
    b = [l for l in open(ruta, "rb").read().split(b"\r\n") if l.startswith(b"B")][n].decode()
    lat = int(b[7:9]) + int(b[9:14]) / 60000
    lon = int(b[15:18]) + int(b[18:23]) / 60000
    return lat, lon




def hora(ruta, n):
    """Seconds of the day of the n-th B record."""
    b = [l for l in open(ruta, "rb").read().split(b"\r\n") if l.startswith(b"B")][n].decode()
    return int(b[1:3]) * 3600 + int(b[3:5]) * 60 + int(b[5:7])


def texto_de(e, nodo):
    try:
        t = nodo.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return ""


class Prueba:
    def __init__(self, e):
        self.e = e

    def foto(self, nombre):
        return np.asarray(Image.open(self.e.foto(nombre)).convert("RGB"), dtype=np.int16)

    def track(self, nombre):
        """A screen point of the flight's line on the map, after a screenshot."""
        return self.pixel(self.foto(nombre), lambda r, g, b: (r < 60) & (g < 60) & (b < 60))

    def pixel(self, imagen, color, caja=(400, 300, 1000, 760)):
        """A screen point of the map (x0, y0, x1, y1) drawn in the colour (a test on
        r, g, b), the one nearest the middle of the box."""
        x0, y0, x1, y1 = caja
        zona = imagen[y0:y1, x0:x1]
        ys, xs = np.nonzero(color(zona[:, :, 0], zona[:, :, 1], zona[:, :, 2]))
        if len(xs) == 0:
            return None
        cx, cy = (x1 - x0) / 2, (y1 - y0) / 2
        k = int(np.argmin((xs - cx) ** 2 + (ys - cy) ** 2))
        return x0 + int(xs[k]), y0 + int(ys[k])

    def contexto(self, punto, *camino):
        """Right click on the flight at the point and the entries of the path."""
        self.e.contextual(punto[0], punto[1], *camino)

    def textos(self, rol):
        return [texto_de(self.e, n) or (n.name or "") for n in self.e.todos(self.e.aplicacion(), rol)]

    def memo(self, segundos=120):
        """The optimisation panel's description, once it holds the points."""
        fin = time.time() + segundos
        while time.time() < fin:
            for t in self.textos("text"):
                if "Take-off:" in t and "Points:" in t:
                    return t
            time.sleep(0.5)
        return ""

    def dialogos(self):
        return [(r, n) for r, n in self.e.ventanas() if r != "frame"]

    def celdas(self):
        """The texts of the visible cells of tables and trees (the property grid)."""
        return [c.name for c in self.e.todos(self.e.aplicacion()) if c.getRoleName() in ("table cell", "tree item")]

    def espera(self, cond, segundos=60):
        return self.e.espera(cond, segundos)


tmp = scratch()
vuelos = os.path.join(tmp, "vuelos")
os.makedirs(vuelos)
vuelo = os.path.join(vuelos, "tri-task.igc")
con_tarea(vuelo)
bytes_vuelo = open(vuelo, "rb").read()
# A route from fix 600 to fix 2800 of the flight, for the route cut.
ruta = os.path.join(vuelos, "tramo.gpx")
(la1, lo1), (la2, lo2) = fijo(vuelo, 600), fijo(vuelo, 2800)
segundos = hora(vuelo, 2800) - hora(vuelo, 600)
duracion = f"{segundos // 3600:02d}:{segundos // 60 % 60:02d}:{segundos % 60:02d}"
open(ruta, "w").write(f'<?xml version="1.0"?>\n<gpx version="1.1" creator="test" '
                      f'xmlns="http://www.topografix.com/GPX/1/1"><rte><name>tramo</name>'
                      f'<rtept lat="{la1:.6f}" lon="{lo1:.6f}"><name>A</name></rtept>'
                      f'<rtept lat="{la2:.6f}" lon="{lo2:.6f}"><name>B</name></rtept></rte></gpx>\n')
home = os.path.join(tmp, "home")
os.makedirs(home)
libro = os.path.join(home, "LOGBOOK.db")
env_runner = dict(os.environ, ZARVOGPS_HOME=home)
subprocess.run([os.path.join(BIN, "zarvo-logbook"), "create", libro], env=env_runner, check=True,
               capture_output=True)
with open(os.path.join(home, "gps.ini"), "w") as f:
    f.write(f"[Windows]\nPreguntar_Idiomas_Inicio=0\n[Logbook]\nLogbook_Name={libro}\n")
# A browser that refuses to run, as one run by root does.
falso = os.path.join(tmp, "bin")
os.makedirs(falso)
with open(os.path.join(falso, "xdg-open"), "w") as f:
    f.write("#!/bin/sh\necho 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n")
os.chmod(os.path.join(falso, "xdg-open"), 0o755)

# The flight's claim as the runner and the peer give it.
salida = runner(os.path.join(BIN, "zarvo-score"), "auto", vuelo, "--rule", "0").split("\n")
nuestro = {l.split()[0]: l.split()[1] for l in salida if len(l.split()) == 2}
puntos = f"{float(nuestro['points']) / 1000:.2f} points"
distancia = f"{float(nuestro['scored']):.2f} Km"
check(nuestro["kind"] == "0", f"the flight's claim is no flat triangle: {salida}")
par = v.peer(vuelo, "XContest")
mio = v.ours(os.path.join(BIN, "zarvo-score"), vuelo, 0, 0)
check(par["type"] == "Free Triangle", f"the peer's claim: {par['type']}")
check(abs(sum(v.r10(l) for l in mio["legs"]) - v.r10(mio["closing"]) -
          (sum(v.r10(l) for l in par["legs"]) - v.r10(par["closing"]))) < 0.011,
      f"triangle less closing: ours {mio}, peer {par}")

with Escritorio(tmp) as e:
    p = Prueba(e)
    e.lanza([os.path.join(BIN, "zarvogps"), vuelo, ruta],
            env={"ZARVOGPS_HOME": home, "HOME": tmp, "PATH": falso + ":" + os.environ["PATH"]})
    try:
        e.ventana("ZarvoGPS", segundos=90, empieza=True)
        time.sleep(4)
        negro = p.track("inicio")
        if negro is None:
            raise NoEncontrado("the flight is not drawn")

        # 766 asks nothing, saves nothing and scores the flight as flown.
        p.contexto(negro, "Optimise the score")
        texto = p.memo()
        p.foto("panel")
        check(p.dialogos() == [], f"766 opened dialogs: {p.dialogos()}")
        check("Flat triangle" in p.textos("combo box"), f"route kind shown: {p.textos('combo box')}")
        check(f"Points:\t{puntos}" in texto, f"no '{puntos}' in the panel: {texto!r}")
        check(f"Scored distance:\t{distancia}" in texto, f"no '{distancia}' in the panel: {texto!r}")
        check("00:00:00" not in texto, f"a waypoint without its time: {texto!r}")
        check("Declared task (not scored): Ohrid triangle, " in texto, f"no declared task: {texto!r}")
        check(sorted(os.listdir(vuelos)) == ["tramo.gpx", "tri-task.igc"], f"files written: {os.listdir(vuelos)}")

        # The flight into the logbook; the logbook window shows the same claim.
        p.contexto(p.track("antes_del_libro") or negro, "Add to the logbook")
        aviso = e.ventana("ZarvoGPS", segundos=60) if p.espera(lambda: p.dialogos(), 60) else None
        check(aviso is not None, "the flight was not stored")
        e.teclas("Return")
        e.menu("Tracks", "Flight logbook")
        # The logbook window docks beside the panel as a tab of its own.
        e.pulsa(e.busca(e.aplicacion(), "page tab", "Flight logbook"))
        celdas = p.espera(lambda: [c for c in p.celdas() if c.endswith(" points")], 60) or []
        p.foto("libro")
        check(puntos in celdas, f"logbook contest points: {celdas}")
        check(distancia in p.celdas(), f"logbook contest distance: {p.celdas()}")

        # Asked again, the panel comes to the front instead of closing.
        p.contexto(p.track("libro_delante") or negro, "Optimise the score")
        time.sleep(2)
        p.foto("panel_otra_vez")
        check(p.memo(10) != "", "the panel was closed or left behind the logbook window")

        # The track's properties: the same claim.
        p.contexto(p.track("panel_delante") or negro, "Properties")
        grupo = e.busca(e.aplicacion(), "table cell", "[*] Distances", segundos=30)
        caja = grupo.queryComponent().getExtents(e.at.DESKTOP_COORDS)
        e.pulsa_en(caja.x + 10, caja.y + caja.height // 2)  # the group's "+"
        valores = p.espera(lambda: [c for c in p.celdas() if c.endswith(" points")], 30) or []
        p.foto("propiedades")
        check(puntos in valores, f"track contest points: {valores}")
        check(distancia in p.celdas(), f"track contest distance missing: {p.celdas()}")

        # The French cup's server page through a browser that refuses to run.
        regla = e.busca(e.aplicacion(), "combo box", "DHV, HG/PG OLC")
        e.pulsa(regla)
        e.pulsa(e.busca(e.aplicacion(), "list item", "French CFD"))
        p.espera(lambda: "Free distance (2 points)" in p.textos("combo box"), 120)
        e.pulsa(e.busca(e.aplicacion(), "push button", "Send to CFD server"))
        alerta = p.espera(lambda: [d for d in p.dialogos() if d[0] == "alert"], 30)
        p.foto("cfd_rechazado")
        motivo = " ".join(n.name or "" for n in e.todos(e.aplicacion(), "label"))
        check(bool(alerta) and "Running as root without --no-sandbox is not supported" in motivo,
              f"the refused hand-off was not reported: {alerta} {motivo!r}")
        e.teclas("Return")
        # The panel closed from its dock (its claim route goes with it): the only blue
        # line left is the test's route.
        envio = ("Send the claim...", "Send to CFD server")
        for _ in range(3):
            if not any(b.name in envio for b in e.todos(e.aplicacion(), "push button")):
                break
            botones = [b for b in e.todos(e.aplicacion(), "push button")
                       if b.queryComponent().getExtents(e.at.DESKTOP_COORDS).width <= 12]
            if not botones:
                break
            e.pulsa(max(botones, key=lambda b: b.queryComponent().getExtents(e.at.DESKTOP_COORDS).y))
            time.sleep(2)

        # 864 from the route's context menu: the flight's part along the route.
        mapa = p.foto("ruta")
        azul = p.pixel(mapa, lambda r, g, b: (b > 150) & (r < 90) & (g < 90))
        check(azul is not None, "the route is not drawn")
        if azul:
            p.contexto(azul, "Section statistics", "Sections of the logbook flights along the route")
            dialogo = p.espera(lambda: [d for d in p.dialogos() if d[1] == "Section statistics"], 60)
            time.sleep(2)
            p.foto("tramos_libro")
            check(bool(dialogo), f"864 showed no section statistics: {p.dialogos()}")
            celdas = p.celdas()
            valor = celdas[celdas.index("Duration") + 1] if "Duration" in celdas else None
            # The fixes nearest the route's ends: a slow flight has neighbours as near.
            dura = sum(int(x) * f for x, f in zip((valor or "0:0:0").split(":"), (3600, 60, 1)))
            check(abs(dura - segundos) <= 2, f"the logbook flight's part lasts {valor}, not {duracion}: {celdas[:40]}")
            total = celdas[celdas.index("Total distance") + 1] if "Total distance" in celdas else ""
            check(total not in ("", "0.000 Km"), f"the part's distance: {total!r}")
            e.teclas("Escape")

        # Exit: nothing asks to be saved but the exit question.
        e.menu("File", "Exit")
        p.espera(lambda: p.dialogos(), 30)
        p.foto("salida")
        check(len(p.dialogos()) == 1, f"more than the exit question: {p.dialogos()}")
        e.pulsa(e.busca(e.aplicacion(), "push button", "Yes"))
        check(p.espera(lambda: e.programa.poll() is not None, 60), "the program did not end after the exit question")
    except NoEncontrado as error:
        p.foto("no_encontrado")
        check(False, str(error))

check(open(vuelo, "rb").read() == bytes_vuelo, "the flight file was changed")
check(sorted(os.listdir(vuelos)) == ["tramo.gpx", "tri-task.igc"], f"files written: {os.listdir(vuelos)}")
rutas = [os.path.join(d, f) for d, _, fs in os.walk(tmp) for f in fs if f.lower().endswith(".rte")]
check(rutas == [], f"routes saved: {rutas}")
check("Default_IGC_Name" not in open(os.path.join(home, "gps.ini")).read(), "the pilot's letters were asked")
finish()
