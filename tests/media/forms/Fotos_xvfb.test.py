"""A pilot's photos of a real flight, in the real window on a desktop, through the
menus and dialogs as a person uses them (widgets found through the accessibility
tree, used with the real mouse and keyboard). The photos are made here with PIL and
tagged with exiftool: one with an EXIF GPS position, taken before the flight, and one
with only the time it was taken, during the flight (tri.igc, a flight in UTC):

- Photos > Open photos...: the whole folder taken in the file dialog; the photo list
  shows both photos;
- Photos > Place the photos on a track...: the wizard places the timed photo and
  counts it; File > Save all writes the positions into the photos, which exiftool
  reads: the timed photo at the flight's fix of its time, the other at its own tags;
- Photos > Close the photos: the list closes; File > Open... of a JPEG draws it on
  the map at its tags;
- Waypoints > Import photos as waypoints...: a waypoint per geotagged photo (both by
  now), saved as GPX and read by gpsbabel;
- the flight saved as KML from the track list: gpsbabel reads the flight's fixes and
  times from it;
- File > Save the image as...: a PNG of the map with the track and the photo.

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image, ImageDraw

COMUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common")
sys.path.insert(0, COMUN)
from comprobaciones import check, failures, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
for herramienta in ("gpsbabel", "exiftool"):
    if not shutil.which(herramienta):
        print(f"{herramienta} missing")
        sys.exit(77)

# The photo with GPS tags (taken before take-off, so that the flight leaves it where
# it is) and the one placed by its time: tri.igc's fix at 12:30:00 UTC.
GPS = (45.25, 5.87)
FIX_1230 = (45 + 16.729 / 60, 5 + 50.789 / 60)
ROJO = (200, 60, 40)


def foto(ruta, fondo, **etiquetas):
    imagen = Image.new("RGB", (320, 240), fondo)
    ImageDraw.Draw(imagen).rectangle((40, 40, 280, 200), outline=(255, 255, 255), width=6)
    imagen.save(ruta, quality=90)
    args = [f"-{k}={v}" for k, v in etiquetas.items()]
    subprocess.run(["exiftool", "-q", "-overwrite_original", *args, ruta], check=True)


def gps_exiftool(ruta):
    """The position exiftool reads from a photo, or None."""
    salida = subprocess.run(["exiftool", "-n", "-s3", "-GPSLatitude", "-GPSLongitude", ruta],
                            capture_output=True, text=True).stdout.split()
    return (float(salida[0]), float(salida[1])) if len(salida) == 2 else None


def cerca(a, b, grados=1e-4):
    return a is not None and abs(a[0] - b[0]) < grados and abs(a[1] - b[1]) < grados


def rojos(ruta):
    p = np.asarray(Image.open(ruta).convert("RGB"), dtype=np.int16)
    return int(np.count_nonzero((abs(p[:, :, 0] - ROJO[0]) < 30) & (abs(p[:, :, 1] - ROJO[1]) < 30) &
                                (abs(p[:, :, 2] - ROJO[2]) < 30)))


def fijos(ruta, formato):
    """The (time, latitude, longitude) fixes gpsbabel reads, each time once."""
    salida = subprocess.run(["gpsbabel", "-t", "-i", formato, "-f", ruta, "-o", "unicsv,utc=0", "-F", "-"],
                            capture_output=True, text=True).stdout.splitlines()
    if not salida:
        return []
    col = {n: i for i, n in enumerate(salida[0].split(","))}
    if not {"Latitude", "Longitude", "Date", "Time"} <= set(col):
        return []
    vistos = {}
    for linea in salida[1:]:
        f = linea.split(",")
        vistos.setdefault(f[col["Date"]] + " " + f[col["Time"]], (float(f[col["Latitude"]]), float(f[col["Longitude"]])))
    return sorted((t, *p) for t, p in vistos.items())


class Escenario:
    def __init__(self, e):
        self.e = e

    def foto(self, nombre):
        return self.e.foto(nombre)

    def principal(self):
        return self.e.ventana("ZarvoGPS", empieza=True)

    def escribe_nombre(self, dialogo, texto, campo="File name:"):
        self.e.pulsa(self.e.busca(dialogo, "text", campo))
        self.e.teclas("ctrl+a")
        self.e.escribe(texto)

    def quita_completado(self, dialogo):
        """The name field's completion list puts itself over the dialog's buttons; a
        click on the dialog's title puts it away, as a person does."""
        x, _ = self.e.centro(dialogo)
        self.e.pulsa_en(x, dialogo.queryComponent().getExtents(self.e.at.DESKTOP_COORDS).y + 5)

    def espera_cierre(self, dialogo, segundos=15):
        fin = time.time() + segundos
        while time.time() < fin and self.e.visible(dialogo):
            time.sleep(0.2)
        time.sleep(1.5)

    def fotos_listadas(self):
        return sorted(n.name for n in self.e.todos(self.principal(), "list item") if n.name.endswith(".jpg"))


def espera_fichero(ruta, segundos=30):
    fin = time.time() + segundos
    while time.time() < fin and not (os.path.exists(ruta) and os.path.getsize(ruta) > 0):
        time.sleep(0.5)
    time.sleep(0.5)
    return os.path.exists(ruta)


with tempfile.TemporaryDirectory() as tmp:
    vuelos, fotos, sueltas = (os.path.join(tmp, n) for n in ("vuelos", "fotos", "sueltas"))
    for c in (vuelos, fotos, sueltas):
        os.makedirs(c)
    tri = os.path.join(vuelos, "tri.igc")
    shutil.copy(os.path.join(DATOS, "flights", "tri.igc"), tri)
    etiquetas_gps = dict(GPSLatitude=GPS[0], GPSLatitudeRef="N", GPSLongitude=GPS[1], GPSLongitudeRef="E")
    con_gps, con_hora = os.path.join(fotos, "gps.jpg"), os.path.join(fotos, "hora.jpg")
    foto(con_gps, ROJO, DateTimeOriginal="2019:06:15 09:00:00", **etiquetas_gps)
    foto(con_hora, (40, 90, 200), DateTimeOriginal="2019:06:15 12:30:00")
    suelta = os.path.join(sueltas, "suelta.jpg")
    foto(suelta, ROJO, **etiquetas_gps)
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write("[Windows]\nPreguntar_Idiomas_Inicio=0\n")

    with Escritorio(tmp) as e:
        s = Escenario(e)
        # The flight has no time zone of its own: the computer's, UTC here.
        e.lanza([os.path.join(BIN, "zarvogps"), tri], env={"ZARVOGPS_HOME": home, "HOME": tmp, "TZ": "UTC"})
        try:
            e.ventana("ZarvoGPS", segundos=60, empieza=True)
            time.sleep(3)
            s.foto("inicio")

            # The folder of the day's photos, whole, from the file dialog.
            e.menu("Photos", "Open photos...")
            dialogo = e.ventana("Choose the photos, or open their whole folder")
            s.escribe_nombre(dialogo, fotos)
            e.teclas("Return")
            time.sleep(1)
            s.quita_completado(dialogo)
            s.foto("elige_fotos")
            e.pulsa(e.busca(dialogo, "push button", "Open the whole folder"))
            s.espera_cierre(dialogo)
            s.foto("lista_fotos")
            check(s.fotos_listadas() == ["gps.jpg", "hora.jpg"], f"the photo list shows {s.fotos_listadas()}")

            # The wizard gives the timed photo the flight's position at its time.
            e.menu("Photos", "Place the photos on a track...")
            wizard = e.ventana("Photos on a track")
            e.pulsa(e.busca(wizard, "push button", "Next"))
            e.pulsa(e.busca(wizard, "check box", "Give the photos the track's positions"))
            e.pulsa(e.busca(wizard, "push button", "Next"))
            e.pulsa(e.busca(wizard, "radio button", "The clocks agreed"))
            e.pulsa(e.busca(wizard, "push button", "Next"))
            e.pulsa(e.busca(wizard, "push button", "Finish"))
            time.sleep(1.5)
            s.foto("wizard_fin")
            caja = next(v for v in e.aplicacion() if v.getRoleName() in ("dialog", "alert") and e.visible(v)
                        and v.name == "ZarvoGPS")
            textos = " ".join(n.name for n in e.todos(caja, "label") if n.name)
            check("Positioned: 1" in textos and "Photos: 2" in textos, f"the wizard's closing message: {textos!r}")
            e.pulsa(e.busca(caja, "push button", "OK"))
            time.sleep(2)
            s.foto("fotos_en_el_vuelo")

            # Saved, the positions are in the photos' GPS blocks.
            e.menu("File", "Save all")
            time.sleep(1.5)
            pregunta = next(v for v in e.aplicacion() if v.getRoleName() == "dialog" and e.visible(v))
            cambiados = [n.name for n in e.todos(pregunta, "list item")] or [n.name for n in e.todos(pregunta, "check box")]
            check(cambiados == ["hora.jpg"], f"the changed files offered for saving: {cambiados}")
            s.foto("guardar_todo")
            e.pulsa(e.busca(pregunta, "push button", "Yes"))
            time.sleep(2)
            s.foto("guardado")
            check(cerca(gps_exiftool(con_hora), FIX_1230),
                  f"exiftool reads the timed photo at {gps_exiftool(con_hora)}, not at the fix {FIX_1230}")
            check(cerca(gps_exiftool(con_gps), GPS), f"the tagged photo moved: {gps_exiftool(con_gps)}")

            # Closed: the list goes with them.
            e.menu("Photos", "Close the photos")
            time.sleep(2)
            s.foto("fotos_cerradas")
            check(s.fotos_listadas() == [], f"the photo list stays: {s.fotos_listadas()}")

            # A JPEG opened directly is drawn at its tags.
            antes = rojos(s.foto("antes_de_abrir_jpeg"))
            e.menu("File", "Open...")
            dialogo = e.ventana("Open...")
            s.escribe_nombre(dialogo, suelta)
            e.teclas("Return")
            s.espera_cierre(dialogo)
            despues = rojos(s.foto("jpeg_abierto"))
            check(despues - antes > 3000, f"the opened photo is not drawn: {antes} then {despues} red pixels")

            # Waypoints from the geotagged photos, saved as GPX.
            e.menu("Waypoints", "Import photos as waypoints...")
            dialogo = e.ventana("Select the folder of the photos")
            s.escribe_nombre(dialogo, fotos, "Directory:")
            s.quita_completado(dialogo)
            e.pulsa(e.busca(dialogo, "push button", "Choose"))
            s.espera_cierre(dialogo)
            s.foto("balizas_de_fotos")
            balizas = os.path.join(tmp, "balizas.gpx")
            e.menu("Waypoints", "Save the waypoints as...")
            dialogo = e.ventana("Save the waypoints as...", empieza=True)
            s.escribe_nombre(dialogo, balizas)
            e.teclas("Return")
            espera_fichero(balizas)
            leidas = subprocess.run(["gpsbabel", "-i", "gpx", "-f", balizas, "-o", "unicsv", "-F", "-"],
                                    capture_output=True, text=True).stdout.splitlines()
            # Both photos have GPS tags by now: the second got the flight's.
            puntos = {f[3].strip('"'): (float(f[1]), float(f[2])) for f in (l.split(",") for l in leidas[1:])}
            check(sorted(puntos) == ["gps", "hora"] and cerca(puntos["gps"], GPS) and cerca(puntos["hora"], FIX_1230),
                  f"the waypoints of the photos: {leidas}")

            # The flight exported as KML from its context menu; the track stays the IGC.
            e.menu("Tracks", "Track list")
            time.sleep(2)
            e.pulsa(e.busca(s.principal(), "table cell", "tri.igc", empieza=True), boton=3)
            e.teclas(*["Down"] * 7, "Return")  # Save the track as...
            dialogo = e.ventana("Save", empieza=True)
            tipos = next(c for c in e.todos(dialogo, "combo box") if c.name.startswith(("Tracks", "GPX", "All")))
            e.pulsa(tipos)
            e.pulsa(e.busca(dialogo, "list item", "Google Earth Track Files", empieza=True))
            kml = os.path.join(vuelos, "tri.kml")
            s.escribe_nombre(dialogo, kml)
            s.foto("guardar_kml")
            e.teclas("Return")
            espera_fichero(kml)
            nuestros, suyos = fijos(kml, "kml"), fijos(tri, "igc")
            iguales = len(nuestros) == len(suyos) > 4000 and all(
                a[0] == b[0] and abs(a[1] - b[1]) < 2e-5 and abs(a[2] - b[2]) < 2e-5 for a, b in zip(nuestros, suyos))
            check(iguales, f"gpsbabel reads other fixes from the KML: {len(nuestros)} against {len(suyos)}")
            celdas = [c.name for c in e.todos(s.principal(), "table cell")]
            check(any(c.startswith("tri.igc") for c in celdas), f"the track is no longer the IGC file: {celdas[:6]}")

            # The picture of the view.
            imagen = os.path.join(tmp, "vista.png")
            e.menu("View", "Zoom to all")
            time.sleep(1.5)
            e.menu("File", "Save the image as...")
            dialogo = e.ventana("Save the view as a picture")
            s.escribe_nombre(dialogo, imagen)
            e.teclas("Return")
            if espera_fichero(imagen):
                s.foto("imagen_guardada")
                p = np.asarray(Image.open(imagen).convert("RGB"), dtype=np.int16)
                check(p.shape[0] > 300 and p.shape[1] > 400, f"the picture is {p.shape}")
                check(np.count_nonzero(np.max(p, axis=2) < 80) > 300, "the picture shows no track")
                check(rojos(imagen) > 3000, "the picture shows no photo")
            else:
                check(False, "no picture of the view written")
        except Exception as error:  # a step that cannot be made ends the scenario
            check(False, f"{type(error).__name__}: {error}")
            s.foto("fallo")
        print(open(os.path.join(tmp, "programa.err")).read()[-3000:] if failures else "")
finish()
