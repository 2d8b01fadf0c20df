"""A pilot's day with one real flight, in one session of the real program on a desktop
with a window manager, through its menus, keys and dialogs as a person uses them
(widgets found through the accessibility tree, used with the real mouse and keys).

The flight is tri.igc (an instrument's 75-minute flight with TAS and SIU extensions)
as a wider logger writes it: a ground speed GSP in 5 columns with 2 decimals, its
time zone (UTC+2) and a declared task in North Macedonia it never flew near. Beside
it an OziExplorer-calibrated map (made by tests/terrain/Relieve_vuelo_xvfb.py) and a
GeoTIFF elevation model under the whole flight, a logbook and a photo tagged with an EXIF GPS
position by exiftool. Step by step:

- opened from the command line: the track's properties give the highest GSP as the
  maximum speed, within what the fixes give, and the zone of the file;
- the map and the elevation model opened from their menus: after wheel zooms the
  flight is still drawn and the map outside the model is not painted black;
- the track graphs: the ground altitude read on the graph at five places is the one
  gdallocationinfo reads from the model at the fixes of that time;
- "Optimise the score" under the online contest and the French cup: the panel's
  distance is igc-xc-score's on the same flight, and the declared task is named,
  not scored;
- added to the logbook: the logbook shows the maximum speed and the claim's points;
- the 3-D replay: two pictures of the view two seconds apart differ;
- saved as KML and as GPX: gpsbabel reads the flight's fixes and times from both;
- the photo opened from File > Open...: drawn on the map at its tags;
- exit: the question asks, above the floating 3-D view; the answer ends the
  program with 0 and the flight file is unchanged (the first hour's scenario exits with an unsaved change).

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import os
import re
import shutil
import subprocess
import sys
import time

import numpy as np
from PIL import Image

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "common"))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "flight"))
from comprobaciones import check, failures, finish, scratch  # noqa: E402
from escritorio import Escritorio, NoEncontrado  # noqa: E402
from fijos_igc import fijos_igc  # noqa: E402
import vuelos_igc as v  # noqa: E402
sys.path.insert(0, os.path.join(AQUI, "..", "..", "view3d"))
from dem_sintetico import escribe_malla  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
for herramienta in ("gpsbabel", "exiftool", "gdallocationinfo"):
    if not shutil.which(herramienta):
        print(f"{herramienta} missing")
        sys.exit(77)
if not os.access(v.PEER, os.X_OK):
    print("igc-xc-score is not installed (scripts/setup)")
    sys.exit(77)

TAREA = (b"C150619080000150619000103Ohrid triangle\r\nC0000000N00000000ETAKEOFF\r\n"
         b"C4107000N02048000ESt Naum\r\nC4112500N02047500EOhrid\r\nC4100000N02100000EResen\r\n"
         b"C0000000N00000000ELANDING\r\n")
# The zone the file declares (HFTZN), in seconds.
ZONA = 2 * 3600
# Where the photo was taken: inside the flight's area, east of the model.
FOTO_GPS = (45.300, 5.905)


def velocidades(fijos):
    """Each fix's speed in km/h over its neighbours, the span widened while its ends
    share one time."""
    a_lo_largo = np.cumsum([f["d"] for f in fijos])
    t = [f["t"] for f in fijos]
    v_kmh = []
    for i in range(len(fijos)):
        lo, hi = max(i - 1, 0), min(i + 1, len(fijos) - 1)
        while t[hi] == t[lo] and (lo > 0 or hi < len(fijos) - 1):
            lo, hi = max(lo - 1, 0), min(hi + 1, len(fijos) - 1)
        v_kmh.append(3.6 * (a_lo_largo[hi] - a_lo_largo[lo]) / (t[hi] - t[lo]) if t[hi] > t[lo] else 0.0)
    return v_kmh


def vuelo_del_dia(origen, destino):
    """tri.igc with a zone, a declared task and a GSP of 5 columns and 2 decimals
    (the fixes' speed); returns the GSP values written."""
    lineas = open(origen, "rb").read().split(b"\r\n")
    gsp = [round(x, 2) for x in velocidades(fijos_igc(origen))]
    salida, k = [], 0
    for linea in lineas:
        if linea.startswith(b"I02"):
            salida += [b"HFTZNTIMEZONE:2", b"I033638TAS3940SIU4145GSP"]
            salida += TAREA.rstrip(b"\r\n").split(b"\r\n")
            continue
        if linea.startswith(b"B") and len(linea) >= 40:
            linea = linea[:40] + b"%05d" % round(gsp[k] * 100)
            k += 1
        salida.append(linea)
    open(destino, "wb").write(b"\r\n".join(salida))
    return gsp


def colina(lon, lat):
    x = (lon - 5.87) * 78300.0
    y = (lat - 45.30) * 111150.0
    return 450.0 + 350.0 * np.exp(-((x - 800) ** 2 + (y + 500) ** 2) / (2 * 2200.0 ** 2)) + 0.02 * x


def pixeles(ruta):
    return np.asarray(Image.open(ruta).convert("RGB"), dtype=np.int16)


def fijos_gpsbabel(ruta, formato):
    """Latitude, longitude and UTC time of the fixes gpsbabel reads."""
    salida = subprocess.run(["gpsbabel", "-t", "-i", formato, "-f", ruta, "-o", "unicsv,utc=0", "-F", "-"],
                            capture_output=True, text=True, check=True).stdout.splitlines()
    if not salida:
        return []
    col = {n: i for i, n in enumerate(salida[0].split(","))}
    filas = [linea.split(",") for linea in salida[1:]]
    return sorted({(f[col["Date"]] + " " + f[col["Time"]], float(f[col["Latitude"]]), float(f[col["Longitude"]]))
                   for f in filas if "Time" in col})


def mismos_fijos(a, b):
    """The same times, and positions within 2e-5 degrees."""
    return len(a) == len(b) > 0 and all(x[0] == y[0] and abs(x[1] - y[1]) <= 2e-5 and abs(x[2] - y[2]) <= 2e-5
                                        for x, y in zip(a, b))


def suelo_gdal(ruta, fijos):
    entrada = "".join(f"{f['lon']} {f['lat']}\n" for f in fijos)
    salida = subprocess.run(["gdallocationinfo", "-valonly", "-wgs84", ruta], input=entrada,
                            capture_output=True, text=True, check=True).stdout.split("\n")
    return np.array([float(x) if x.strip() else np.nan for x in salida[:len(fijos)]])


def numero(texto):
    m = re.search(r"-?[\d,]*\.?\d+", texto or "")
    return float(m.group(0).replace(",", "")) if m else None


class Dia:
    def __init__(self, e):
        self.e = e
        # The flight's row in the track list: its file, the GPX once saved as one.
        self.nombre = "dia.igc"

    def foto(self, nombre):
        return pixeles(self.e.foto(nombre))

    def app(self):
        return self.e.aplicacion()

    def celdas(self):
        return [c.name or "" for c in self.e.todos(self.app()) if c.getRoleName() in ("table cell", "tree item")]

    def espera(self, cond, segundos=60):
        return self.e.espera(cond, segundos)

    def dialogos(self):
        return [(r, n) for r, n in self.e.ventanas() if r != "frame"]

    def abre(self, menu, entrada, titulo, ruta):
        """A file from a menu's open dialog: its name typed, Return, the dialog gone."""
        self.e.menu(menu, entrada)
        dialogo = self.e.ventana(titulo, empieza=True)
        self.e.pulsa(self.e.busca(dialogo, "text", "File name:"))
        self.e.teclas("ctrl+a")
        self.e.escribe(ruta)
        self.e.teclas("Return")
        self.espera(lambda: not self.e.visible(dialogo), 20)
        time.sleep(2)

    def celda_del_vuelo(self):
        """The flight's row of the track list, its tab brought to the front."""
        try:
            self.e.pulsa(self.e.busca(self.app(), "page tab", "Track list", segundos=1))
        except NoEncontrado:
            self.e.menu("Tracks", "Track list")
        time.sleep(1.5)
        return self.e.busca(self.app(), "table cell", self.nombre, empieza=True)

    def del_vuelo(self, *camino):
        """An entry of the flight's context menu in the track list."""
        x, y = self.e.centro(self.celda_del_vuelo())
        self.e.contextual(x, y, *camino)

    def propiedades(self):
        """The flight's property grid with every group open: label -> value. Groups
        below the grid's view are reached with End, the grid's last row."""
        self.del_vuelo("Properties")
        primera = self.e.busca(self.app(), "table cell", "[", empieza=True, segundos=30)
        for _ in range(20):
            grupos = [c for c in self.e.todos(self.app(), "table cell") if (c.name or "").startswith("[*] ")]
            if not grupos:
                self.e.pulsa(primera)
                self.e.teclas("End")
                time.sleep(0.5)
                grupos = [c for c in self.e.todos(self.app(), "table cell") if (c.name or "").startswith("[*] ")]
                if not grupos:
                    break
            caja = grupos[0].queryComponent().getExtents(self.e.at.DESKTOP_COORDS)
            self.e.pulsa_en(caja.x + 10, caja.y + caja.height // 2)
            time.sleep(0.8)
        nombres = [c.name or "" for c in self.e.todos(self.app(), "table cell", visibles=False)]
        return {nombres[i].strip(): nombres[i + 1] for i in range(len(nombres) - 1)}

    def memo(self, segundos=180):
        """The optimisation panel's description once it holds the points."""
        def texto():
            for n in self.e.todos(self.app(), "text"):
                try:
                    t = n.queryText().getText(0, -1)
                except Exception:
                    continue
                if "Take-off:" in t and "Points:" in t:
                    return t
            return None
        return self.espera(texto, segundos) or ""

    def boton(self, descripcion):
        return self.e.boton(self.app(), descripcion)


tmp = scratch()
vuelos = os.path.join(tmp, "vuelos")
os.makedirs(vuelos)
vuelo = os.path.join(vuelos, "dia.igc")
gsp = vuelo_del_dia(os.path.join(DATOS, "flights", "tri.igc"), vuelo)
bytes_vuelo = open(vuelo, "rb").read()
fijos = fijos_igc(vuelo)
subprocess.run(["/usr/bin/python3", os.path.join(AQUI, "..", "..", "terrain", "Relieve_vuelo_xvfb.py"), vuelos],
               check=True)
mapa = os.path.join(vuelos, "mapa.map")
# The elevation model under the whole flight (and past its west end), with a hill and a slope.
relieve = os.path.join(vuelos, "relieve.tif")
escribe_malla(relieve, 5.80, 45.25, 0.0002, 751, 501, colina)
foto = os.path.join(vuelos, "foto.jpg")
Image.new("RGB", (640, 480), (90, 140, 200)).save(foto)
subprocess.run(["exiftool", "-q", "-overwrite_original", f"-GPSLatitude={FOTO_GPS[0]}", "-GPSLatitudeRef=N",
                f"-GPSLongitude={FOTO_GPS[1]}", "-GPSLongitudeRef=E", "-DateTimeOriginal=2019:06:15 14:30:00",
                foto], check=True)

home = os.path.join(tmp, "home")
os.makedirs(home)
libro = os.path.join(home, "LOGBOOK.db")
subprocess.run([os.path.join(BIN, "zarvo-logbook"), "create", libro], env=dict(os.environ, ZARVOGPS_HOME=home),
               check=True, capture_output=True)
with open(os.path.join(home, "gps.ini"), "w") as f:
    # Graphs against time, so that their readout names the fixes by their time.
    f.write(f"[Windows]\nPreguntar_Idiomas_Inicio=0\n[Logbook]\nLogbook_Name={libro}\n[Graficas]\nParamX_Graficas=0\n")

# The peer's claims on the same flight.
par_olc, par_cfd = v.peer(vuelo, "XContest"), v.peer(vuelo, "FFVL")

with Escritorio(tmp) as e:
    d = Dia(e)
    e.lanza([os.path.join(BIN, "zarvogps"), vuelo], env={"ZARVOGPS_HOME": home, "HOME": tmp, "TZ": "UTC"})
    try:
        e.ventana("ZarvoGPS", segundos=90, empieza=True)
        time.sleep(4)
        d.foto("inicio")

        # Properties: the file's GSP as the maximum speed, within the fixes' speeds.
        campos = d.propiedades()
        d.foto("propiedades")
        maxima = numero(campos.get("Maximum speed"))
        print("properties:", {k: campos[k] for k in campos if k in ("Maximum speed", "Time zone", "Maximum altitude")})
        check(maxima is not None and abs(maxima - max(gsp)) <= 0.1,
              f"maximum speed {campos.get('Maximum speed')!r}, the file's GSP reaches {max(gsp):.2f} km/h")
        check(maxima is not None and maxima < 100, f"a paraglider at {maxima} km/h")
        check("+2" in (campos.get("Time zone") or "") or "02:00" in (campos.get("Time zone") or ""),
              f"the zone of the file: {campos.get('Time zone')!r}")

        # The map and the elevation model; the flight stays drawn through wheel zooms.
        d.abre("File", "Open...", "Open", mapa)
        d.abre("Elevation", "Open an elevation model...", "Open an elevation model", relieve)
        e.menu("View", "Zoom to all")
        time.sleep(2)
        principal = e.ventana("ZarvoGPS", empieza=True)
        caja = principal.queryComponent().getExtents(e.at.DESKTOP_COORDS)
        cx, cy = caja.x + caja.width // 3, caja.y + caja.height // 3
        for paso, boton in enumerate((4, 4, 5, 5)):
            e.xdotool("mousemove", "--sync", cx, cy)
            e.xdotool("click", boton)
            time.sleep(1.5)
            imagen = d.foto(f"rueda_{paso}")
            negros = np.all(imagen < 20, axis=2)
            rojos = (imagen[:, :, 0] > 150) & (imagen[:, :, 1] < 80) & (imagen[:, :, 2] < 80)
            oscuros = np.count_nonzero(np.all(imagen < 70, axis=2) & ~negros)
            check(np.mean(negros) < 0.2, f"zoom {paso}: {np.mean(negros):.0%} of the screen black")
            check(oscuros + np.count_nonzero(rojos) > 150, f"zoom {paso}: the flight is not drawn")

        # The graphs: the ground under the flight is the model's.
        e.menu("Tracks", "Track graphs")
        time.sleep(3)
        ruta = e.foto("graficas")
        x_etiqueta = e.busca(d.app(), "label", "X:", segundos=20)
        fila = x_etiqueta.queryComponent().getExtents(e.at.DESKTOP_COORDS)
        etiquetas = sorted((n for n in e.todos(d.app(), "label")
                            if abs(n.queryComponent().getExtents(e.at.DESKTOP_COORDS).y - fila.y) <= 3),
                           key=lambda n: n.queryComponent().getExtents(e.at.DESKTOP_COORDS).x)
        nombres = [n.name for n in etiquetas]
        lectura_x, lectura_y = etiquetas[nombres.index("X:") + 1], etiquetas[nombres.index("Y:") + 1]
        suelo = np.all(np.asarray(Image.open(ruta).convert("RGB")) == (128, 64, 0), axis=2)
        columnas = np.nonzero(suelo.sum(axis=0) > 3)[0]
        check(len(columnas) > 100, f"the ground area is drawn ({len(columnas)} columns)")
        horas = np.array([f["t"] % 86400 for f in fijos])
        modelo = suelo_gdal(relieve, fijos)
        leidos = 0
        for k in range(5):
            if len(columnas) <= 100:
                break
            x = int(columnas[int((k + 0.5) * len(columnas) / 5)])
            y = int(np.nonzero(suelo[:, x])[0][0])
            e.xdotool("mousemove", "--sync", x, y)
            time.sleep(0.6)
            m = re.fullmatch(r"(\d+):(\d\d):(\d\d)", lectura_x.name or "")
            valor = numero(lectura_y.name)
            if not m or valor is None:
                check(False, f"the readout at {x},{y}: {lectura_x.name!r} {lectura_y.name!r}")
                continue
            # The graphs give the file's local time (UTC+2).
            t = (int(m.group(1)) * 3600 + int(m.group(2)) * 60 + int(m.group(3)) - ZONA) % 86400
            cerca = (np.abs(horas - t) <= 6) & ~np.isnan(modelo)
            if not cerca.any():
                continue  # the pointer is over the model's void
            lo, hi = modelo[cerca].min(), modelo[cerca].max()
            leidos += 1
            check(lo - 12 <= valor <= hi + 12, f"ground at {lectura_x.name}: {valor} m, the model {lo:.0f}-{hi:.0f}")
        check(leidos >= 3, f"the ground was read at {leidos} places")

        # The score under two contests, against the peer's on the same flight.
        d.del_vuelo("Optimise the score")
        texto = d.memo()
        d.foto("puntuacion_olc")
        check("Declared task (not scored): Ohrid triangle" in texto, f"no declared task: {texto!r}")
        check("00:00:00" not in texto, f"a turnpoint without its time: {texto!r}")
        distancia = numero(re.search(r"Scored distance:\t([^\n]*)", texto).group(1)) if "Scored distance:" in texto else None
        peer_olc = sum(v.r10(x) for x in par_olc["legs"]) - v.r10(par_olc.get("closing", 0))
        print("OLC:", distancia, "peer", par_olc["type"], peer_olc)
        check(distancia is not None and abs(distancia - peer_olc) <= 0.05,
              f"online contest: {distancia} km, igc-xc-score {peer_olc:.2f} km ({par_olc['type']})")
        puntos_olc = numero(re.search(r"Points:\t([^\n]*)", texto).group(1)) if "Points:" in texto else None
        # The French cup, its flat triangle (the kind of the peer's best claim here).
        e.pulsa(e.busca(d.app(), "combo box", "DHV, HG/PG OLC"))
        e.pulsa(e.busca(d.app(), "list item", "French CFD"))
        d.espera(lambda: "Free distance (2 points)" in [c.name for c in e.todos(d.app(), "combo box")], 120)
        libre = d.memo(10)
        e.pulsa(e.busca(d.app(), "combo box", "Free distance (2 points)"))
        e.pulsa(e.busca(d.app(), "list item", "Flat triangle"))
        cfd = d.espera(lambda: (lambda t: t if t != libre else None)(d.memo(5)), 180) or ""
        d.foto("puntuacion_cfd")
        puntos_cfd = numero(re.search(r"Points:\t([^\n]*)", cfd).group(1)) if "Points:" in cfd else None
        print("CFD:", puntos_cfd, "peer", par_cfd["type"], par_cfd["score"])
        # The peer measures on another earth model: within 0.5 %.
        check(puntos_cfd is not None and abs(puntos_cfd - par_cfd["score"]) <= 0.005 * par_cfd["score"],
              f"French cup: {puntos_cfd} points, igc-xc-score {par_cfd['score']} ({par_cfd['type']})")
        check(sorted(os.listdir(vuelos)) == ["dia.igc", "foto.jpg", "mapa.map", "mapa.png", "relieve.tif"],
              f"files written by the score: {sorted(os.listdir(vuelos))}")

        # Into the logbook: the maximum speed and the claim's points.
        d.del_vuelo("Add to the logbook")
        if d.espera(lambda: d.dialogos(), 60):
            e.teclas("Return")
        e.menu("Tracks", "Flight logbook")
        e.pulsa(e.busca(d.app(), "page tab", "Flight logbook"))
        celdas = d.espera(lambda: [c for c in d.celdas() if c.endswith(" points")], 60) or []
        d.foto("libro")
        # The flight's claim is the online contest's best, as the panel first gave it.
        check(puntos_olc is not None and any(abs((numero(c) or -1) - puntos_olc) <= 0.01 for c in celdas),
              f"the logbook's points {celdas}, the panel's {puntos_olc}")
        # The maximum speed the logbook stored, which its statistics chart.
        guardada = subprocess.run([os.path.join(BIN, "zarvo-logbook"), "stats", libro, "--stat", "1007", "--period",
                                   "3"], env=dict(os.environ, ZARVOGPS_HOME=home), capture_output=True,
                                  text=True).stdout.split()
        v_libro = 3.6 * float(guardada[2]) if len(guardada) >= 3 else None
        check(v_libro is not None and abs(v_libro - max(gsp)) <= 0.1,
              f"the logbook's maximum speed {v_libro} km/h, the file's highest {max(gsp):.2f}")

        # The 3-D replay moves.
        e.menu("View", "3-D view")
        # Found before the replay runs: while it does, the window answers slowly.
        volar, pausa = d.boton("Fly along the track"), d.boton("Pause")
        time.sleep(3)
        e.pulsa(volar)
        time.sleep(2)
        a = d.foto("replay_3d_a")
        time.sleep(2)
        b = d.foto("replay_3d_b")
        cambiados = np.mean(np.any(a != b, axis=2))
        check(cambiados > 0.01, f"two frames of the 3-D replay 2 s apart differ in {cambiados:.2%} of the screen")
        e.pulsa(pausa)
        time.sleep(1)

        # Saved as KML and GPX: gpsbabel reads the fixes and times of the file.
        suyos = fijos_gpsbabel(vuelo, "igc")
        for tipo, extension in (("Google Earth", "kml"), ("GPX", "gpx")):
            d.del_vuelo("Save the track as...")
            dialogo = e.ventana("Save", empieza=True)
            tipos = next(c for c in e.todos(dialogo, "combo box") if c.name.startswith(("Tracks", "GPX", "All", "IGC")))
            e.pulsa(tipos)
            e.pulsa(e.busca(dialogo, "list item", tipo, empieza=True))
            e.pulsa(e.busca(dialogo, "text", "File name:"))
            e.teclas("ctrl+a")
            destino = os.path.join(vuelos, "exportado." + extension)
            e.escribe(destino)
            e.teclas("Return")
            d.espera(lambda: os.path.exists(destino) and os.path.getsize(destino) > 1000, 30)
            time.sleep(1)
            d.foto("guardado_" + extension)
            nuestros = fijos_gpsbabel(destino, extension) if os.path.exists(destino) else []
            if extension == "gpx":
                d.nombre = "exportado.gpx"  # the track is now the GPX it was saved as
            check(mismos_fijos(nuestros, suyos), f"{tipo}: gpsbabel reads {len(nuestros)} fixes, {len(suyos)} from the IGC file"
                  + (f"; first {nuestros[:1]} against {suyos[:1]}" if nuestros else ""))

        # The photo opened from File > Open...: drawn at its tags.
        e.menu("View", "Zoom to all")
        time.sleep(1)
        antes = d.foto("antes_de_la_foto")
        d.abre("File", "Open...", "Open", foto)
        despues = d.foto("foto")
        check(np.count_nonzero(np.any(np.abs(despues - antes) > 40, axis=2)) > 30, "the photo is not drawn on the map")

        # The exit: its question answered, the program ends with 0.
        e.menu("File", "Exit")
        pregunta = d.espera(lambda: d.dialogos(), 30)
        d.foto("salir")
        check(bool(pregunta), "no question at exit")
        # Above the floating 3-D view, which stays on top of the main window.
        pila = e.apilados()
        check("3-D view" in pila and pila[-1] == "ZarvoGPS", f"the exit question is not on top: {pila}")
        for _ in range(3):
            if e.programa.poll() is not None or not d.dialogos():
                break
            etiquetas = " ".join(n.name or "" for n in e.todos(d.app(), "label"))
            # Clicked: Qt's accessibility bridge loses the release of a key whose dialog
            # the press closed, and the leak check at the end finds it.
            e.pulsa(e.busca(d.app(), "push button", "No" if "save" in etiquetas.lower() else "Yes"))
            time.sleep(2)
        # A sanitized program ends a long session slowly: its leak check walks it all.
        codigo = e.fin_del_programa(180)
        check(codigo == 0, f"the program did not end with 0: {codigo}")
    except Exception as error:  # a step that cannot be made ends the day
        check(False, f"{type(error).__name__}: {error}")
        d.foto("fallo")
    if failures:
        print(open(os.path.join(tmp, "programa.err"), errors="replace").read()[-3000:])

check(open(vuelo, "rb").read() == bytes_vuelo, "the flight file was changed")
finish()
