"""The map commands in the real window under Xvfb, used as a person uses them: two
charts of one area (a checkerboard and an orange one) opened from the command line,
a finer green chart in a map folder of the index, and a vector map of airspaces.

- Map order > "Bring the map to the front" on the checkerboard (358) where it shows
  alone: it covers the finer orange chart; "Send the map to the back" on it (357):
  the orange chart shows again;
- "Find the maps here" (351): the indexed green chart opens in front under the pointer;
- Edit the map > "Shift the calibration" (365), 600 m east: the chart's west edge
  moves east on the screen;
- Maps > "Map index" (305): asked once, the chosen map is kept in the settings;
- Maps > "Open from a URL..." (326): a loopback server's answer that is no map gives
  an error box and opens nothing; a calibration it serves opens with its image;
- "Save as..." (363) on the vector map as a fast vector map: the file is written and
  the fast map takes the chart's place, its filled airspace still drawn.

With ZARVO_SCREENSHOT_DIR the screenshot of each step is kept there."""

import os
import re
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
FUENTE = os.environ.get("ZARVO_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OZI = os.path.join(FUENTE, "tests", "maps", "raster", "data", "ozi")
SERVIDOR = os.path.join(FUENTE, "tests", "app", "mainwindow", "Servidor_archivos_prueba.py")
CAPTURAS = os.environ.get("ZARVO_SCREENSHOT_DIR")

NARANJA, VERDE = (230, 120, 30), (40, 160, 60)
# Two airspaces over the charts' area, as OpenAir text.
OPENAIR = """AC D
AN TEST ZONE ONE
AL GND
AH 1500M MSL
DP 41:23:30 N 002:09:30 E
DP 41:23:30 N 002:11:00 E
DP 41:22:30 N 002:11:00 E
DP 41:22:30 N 002:09:30 E
AC C
AN TEST ZONE TWO
AL 500M MSL
AH 2500M MSL
DP 41:22:00 N 002:11:30 E
DP 41:22:00 N 002:12:30 E
DP 41:21:30 N 002:12:30 E
DP 41:21:30 N 002:11:30 E
"""


def puntos_dobles(texto):
    """The calibration with every point's pixel doubled: the same ground at twice the
    pixels per metre."""
    return re.sub(r"xy,\s*(\d+),\s*(\d+),", lambda m: "xy,%5d,%5d," % (2 * int(m.group(1)), 2 * int(m.group(2))),
                  texto)


def prepara(tmp):
    """The checkerboard; the orange chart, twice as fine, over its north-west quarter;
    the index folder with the green chart as fine over all of it; the vector map."""
    shutil.copy(os.path.join(OZI, "cuatro_utm31.png"), tmp)
    texto = open(os.path.join(OZI, "cuatro_utm31.map"), encoding="latin-1").read()
    open(os.path.join(tmp, "a.map"), "w", encoding="latin-1").write(texto)
    Image.new("RGB", (400, 300), NARANJA).save(os.path.join(tmp, "naranja.png"))
    open(os.path.join(tmp, "b.map"), "w", encoding="latin-1").write(
        puntos_dobles(texto.replace("cuatro_utm31.png", "naranja.png")))
    indexados = os.path.join(tmp, "indexados")
    os.makedirs(indexados)
    Image.new("RGB", (800, 600), VERDE).save(os.path.join(indexados, "verde.png"))
    verde = puntos_dobles(texto.replace("cuatro_utm31.png", "verde.png"))
    verde = re.sub(r"MMPXY,(\d),(\d+),(\d+)", lambda m: "MMPXY,%s,%d,%d" % (m.group(1), 2 * int(m.group(2)),
                                                                            2 * int(m.group(3))), verde)
    verde = verde.replace("Width/Height,400,300", "Width/Height,800,600")
    open(os.path.join(indexados, "c.map"), "w", encoding="latin-1").write(verde)
    open(os.path.join(tmp, "zonas.txt"), "w").write(OPENAIR)
    subprocess.run([os.path.join(BIN, "zarvo-vmap"), "convert", os.path.join(tmp, "zonas.txt"),
                    os.path.join(tmp, "zonas.mpv")], check=True, capture_output=True)
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write("[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n")
        f.write("[Directorios]\nMaps2=%s\n" % indexados)
    return home


def pixel(ruta, x, y):
    return tuple(int(c) for c in np.asarray(Image.open(ruta).convert("RGB"))[y, x])


def gris(c):
    return max(c) - min(c) < 30


def cerca(c, esperado, tolerancia=40):
    return all(abs(a - b) <= tolerancia for a, b in zip(c, esperado))


def borde_oeste(ruta, y, color, x0=40, x1=1000):
    """The first screen column of the row, from the left, of the colour; -1 when none."""
    fila = np.asarray(Image.open(ruta).convert("RGB"), dtype=np.int16)[y, x0:x1]
    for i, c in enumerate(fila):
        if cerca(c, color):
            return x0 + i
    return -1


class Pasos:
    def __init__(self, e, tmp):
        self.e, self.tmp, self.n = e, tmp, 0

    def captura(self, nombre):
        self.n += 1
        ruta = self.e.captura("%02d_%s.png" % (self.n, nombre))
        if CAPTURAS:
            os.makedirs(CAPTURAS, exist_ok=True)
            shutil.copy(ruta, CAPTURAS)
        return ruta

    def cierra_mapas(self):
        """Maps > Close all the maps, answering No to saving a changed chart."""
        self.e.menu("Maps", "Close all the maps")
        for _ in range(3):
            time.sleep(1.5)
            if not any(rol == "alert" for rol, _ in self.e.ventanas()):
                break
            self.captura("guardar_cambios")
            self.e.teclas("alt+n")

    def menu_mapa(self, x, y, *teclas):
        """The chart's context menu at the screen point, walked with the keys (its
        popup is not in the accessibility tree): disabled entries are skipped."""
        self.e.pulsa_en(x, y, boton=3)
        time.sleep(1.5)
        self.e.teclas(*teclas)
        time.sleep(0.5)
        self.captura("menu")
        self.e.teclas("Return")
        time.sleep(2.5)


# Keys to the entries of a chart's context menu: its last three entries are the edit,
# GPS and drawing-order submenus; the order submenu holds 355, 358, 357, 303 and the
# edit submenu ends with 365.
ATRAS = ("Up", "Right", "Down", "Down")
DELANTE = ("Up", "Right", "Down")
DESPLAZA = ("Up", "Up", "Up", "Right", "Up")
MAPAS_AQUI = ("Down", "Down", "Down")
GUARDAR_COMO = ("Down",) * 6


def main():
    tmp = tempfile.mkdtemp(prefix="zarvo_mapas_comandas_")
    try:
        home = prepara(tmp)
        servido = os.path.join(tmp, "servido")
        os.makedirs(servido)
        shutil.copy(os.path.join(tmp, "naranja.png"), servido)
        open(os.path.join(servido, "roto.imp"), "w").write("<html><body>Internal server error</body></html>\n")
        servidor = subprocess.Popen(["/usr/bin/python3", SERVIDOR, servido], stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, text=True)
        puerto = servidor.stdout.readline().strip()
        with Escritorio(tmp) as e:
            p = Pasos(e, tmp)
            e.lanza([os.path.join(BIN, "zarvogps"), os.path.join(tmp, "a.map"), os.path.join(tmp, "b.map")],
                    env={"ZARVOGPS_HOME": home, "HOME": tmp, "no_proxy": "*"})
            e.ventana("ZarvoGPS", segundos=90, empieza=True)
            time.sleep(6)
            # P1 in the orange quarter, P2 where the checkerboard alone is.
            x, y = 330, 260
            x2, y2 = 700, 560
            inicio = p.captura("inicio")
            check(cerca(pixel(inicio, x, y), NARANJA), "the finer orange chart is in front at the start")
            check(gris(pixel(inicio, x2, y2)), "the checkerboard shows outside it")

            p.menu_mapa(x2, y2, *DELANTE)
            delante = p.captura("358_delante")
            check(gris(pixel(delante, x, y)), "358 brings the checkerboard in front of the orange chart")
            p.menu_mapa(x, y, *ATRAS)
            atras = p.captura("357_atras")
            check(cerca(pixel(atras, x, y), NARANJA), "357 sends it behind the orange chart again")

            p.menu_mapa(x2, y2, *MAPAS_AQUI)
            aqui = p.captura("351_mapas_aqui")
            check(cerca(pixel(aqui, x2, y2), VERDE), "351 opens the finer indexed chart in front under the pointer")
            x, y = x2, y2

            antes = borde_oeste(aqui, 550, VERDE)
            p.menu_mapa(x, y, *DESPLAZA)
            dialogo = e.ventana("Shift the calibration")
            p.captura("365_dialogo")
            campo = e.busca(dialogo, "text")
            e.pulsa(campo, veces=2)
            e.teclas("ctrl+a")
            e.escribe("600")
            e.pulsa(e.busca(dialogo, "push button", "OK"))
            time.sleep(2.5)
            despues = borde_oeste(p.captura("365_desplazado"), 550, VERDE)
            check(antes > 0 and despues - antes > 20,
                  f"365 moves the green chart's west edge east on the screen ({antes} -> {despues})")

            e.menu("Maps", "Map index")
            time.sleep(1.5)
            p.captura("305_pregunta")
            check(any(rol == "alert" for rol, _ in e.ventanas()), "305 without an index map asks first")
            e.teclas("Return")  # Yes
            e.ventana("Choose the index map")
            e.escribe(os.path.join(tmp, "a.map"))
            e.teclas("Return")
            time.sleep(3)
            p.captura("305_elegido")
            ajustes = open(os.path.join(home, "gps.ini"), encoding="latin-1").read()
            check("Index_Map=" + os.path.join(tmp, "a.map") in ajustes, "305 keeps the chosen index map")

            # A calibration served with its image on the same server.
            imp = os.path.join(servido, "b.imp")
            e.menu("Maps", "Open from a URL...")
            time.sleep(1.5)
            p.captura("326_pregunta")
            e.teclas("ctrl+a")
            e.escribe("http://127.0.0.1:%s/roto.imp" % puerto)
            e.teclas("Return")
            time.sleep(3)
            p.captura("326_respuesta_mala")
            check(any(rol == "alert" for rol, _ in e.ventanas()), "326 shows an error for a server answer that is no map")
            e.teclas("Return")
            time.sleep(1)
            with open(imp, "w") as f:
                f.write(IMP % ("http://127.0.0.1:%s/naranja.png" % puerto))
            p.cierra_mapas()
            e.menu("Maps", "Open from a URL...")
            time.sleep(1.5)
            e.teclas("ctrl+a")
            e.escribe("http://127.0.0.1:%s/b.imp" % puerto)
            e.teclas("Return")
            time.sleep(4)
            abierto = p.captura("326_abierto")
            check(cerca(pixel(abierto, 480, 400), NARANJA), "326 opens the served calibration with its served image")
            ajustes = open(os.path.join(home, "gps.ini"), encoding="latin-1").read()
            check("Recent_Url_Maps=http://127.0.0.1:%s/b.imp" % puerto in ajustes,
                  "326 puts the address first among the map addresses")

            # 363: the vector map saved as a fast vector map, which takes its place.
            p.cierra_mapas()
            e.menu("Maps", "Open a map...")
            time.sleep(2)
            e.escribe(os.path.join(tmp, "zonas.mpv"))
            e.teclas("Return")
            time.sleep(4)
            vectorial = p.captura("363_vectorial")
            p.menu_mapa(640, 400, *GUARDAR_COMO)
            e.teclas("ctrl+a")
            e.escribe(os.path.join(tmp, "zonas.mpvf"))
            e.teclas("Return")
            time.sleep(5)
            rapido = p.captura("363_mpvf")
            mpvf = os.path.join(tmp, "zonas.mpvf")
            check(os.path.exists(mpvf) and os.path.getsize(mpvf) > 0, "363 writes the fast vector map")
            check("zonas.mpvf" in open(os.path.join(home, "gps.ini"), encoding="latin-1").read(),
                  "the fast vector map is opened in the chart's place")
            dibujado = np.asarray(Image.open(rapido).convert("L"))[120:680, 40:1000] < 200
            antes_v = np.asarray(Image.open(vectorial).convert("L"))[120:680, 40:1000] < 200
            check(dibujado.sum() > 0.5 * antes_v.sum() > 0, "the fast map still draws the filled airspace")
        servidor.stdin.close()
        servidor.wait()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    finish()


# The keyed calibration of the orange chart with its image given by address.
IMP = """ZarvoGPS MAP File
<Header>
Version=2
Projection=0,UTM,31,N,
Coordinates=0
Datum=WGS 84
</Header>
<Map>
Bitmap=%s
BitsPerPixel=24
BitmapWidth=400
BitmapHeight=300
</Map>
<Calibration>
P0=20.00000000,30.00000000,31T,430215.00000000,4582706.00000000
P1=380.00000000,25.00000000,31T,433812.50000000,4582864.00000000
P2=370.00000000,280.00000000,31T,433846.00000000,4580307.00000000
P3=30.00000000,270.00000000,31T,430435.00000000,4580309.00000000
</Calibration>
"""

if __name__ == "__main__":
    main()
