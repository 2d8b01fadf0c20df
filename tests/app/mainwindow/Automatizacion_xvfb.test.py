"""The running program driven through its automation socket under Xvfb.

A client of the same user sizes the map area with "K", opens tri.igc and ozi.wpt
with "D" and has the view written with "J": the picture draws where zarvo-view
render of the same files at that size draws in at least 99 % of its pixels. With the view
moved to the route's area, a second zarvogps with ozi.rte hands the file over and
ends with 0 within 5 s, and the next picture shows the route."""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from escritorio import arranca_xvfb  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
TRI = os.path.join(DATOS, "flights", "tri.igc")
WPT = os.path.join(DATOS, "gpsbabel", "ozi.wpt")
RTE = os.path.join(DATOS, "gpsbabel", "ozi.rte")

if not (shutil.which("Xvfb") and shutil.which("xdotool")):
    print("Xvfb or xdotool missing")
    sys.exit(77)


def pide(ruta, texto):
    with socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET) as s:
        s.settimeout(10)
        s.connect(ruta)
        s.send(texto.encode())
        return s.recv(4096)


def espera_fichero(ruta, segundos=20):
    fin = time.time() + segundos
    while time.time() < fin:
        if os.path.exists(ruta) and os.path.getsize(ruta) > 0:
            time.sleep(0.3)  # the writer finishes
            return True
        time.sleep(0.1)
    return False


def pixeles(ruta):
    return np.asarray(Image.open(ruta).convert("RGB"), dtype=np.int16)


with tempfile.TemporaryDirectory() as tmp:
    xvfb, pantalla = arranca_xvfb("1280x1024x24")
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        # No exit or language question, and the track colours of the headless renderer.
        f.write("[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n"
                "[Colores]\nBasic_Colors=0000FF,FF0000,008000,800080\n")
    env = dict(os.environ, DISPLAY=":" + pantalla, QT_QPA_PLATFORM="xcb", ZARVOGPS_HOME=home)
    env.pop("XDG_RUNTIME_DIR", None)
    programa = subprocess.Popen([os.path.join(BIN, "zarvogps")], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
    ruta = os.path.join(home, "run", "api2")
    try:
        fin = time.time() + 30
        while time.time() < fin and not os.path.exists(ruta):
            time.sleep(0.1)
        check(os.path.exists(ruta), "the program serves no automation socket")
        time.sleep(3.0)  # the splash has handed the window over (after 2 s)
        # The map area first takes its size, so that the open fits the data to it as
        # the render does.
        check(pide(ruta, "K|800,600\n") == b"A|\n", "K not accepted")
        time.sleep(0.5)
        check(pide(ruta, "D|%s;;%s\n" % (TRI, WPT)) == b"A|\n", "D not accepted")
        time.sleep(1.5)
        vista = os.path.join(tmp, "view.png")
        check(pide(ruta, "J|%s\n" % vista) == b"A|\n", "J not accepted")
        check(espera_fichero(vista), "J wrote no picture")

        render = os.path.join(tmp, "render.png")
        r = subprocess.run([os.path.join(BIN, "zarvo-view"), "render", "--size", "800x600", TRI, WPT, render],
                           capture_output=True, text=True, timeout=120, env=dict(os.environ, ZARVOGPS_HOME=home))
        check(r.returncode == 0, "render: " + r.stderr)
        if os.path.exists(vista) and os.path.exists(render):
            a, b = pixeles(vista), pixeles(render)
            check(a.shape == b.shape, "picture sizes %s and %s" % (a.shape, b.shape))
            if a.shape == b.shape:
                iguales = np.mean(np.all(a == b, axis=2))
                print("equal pixels: %.4f" % iguales)
                check(iguales >= 0.99, "only %.4f of the pixels equal the render" % iguales)
            if os.environ.get("ZARVO_SCREENSHOT"):
                shutil.copy(vista, os.environ["ZARVO_SCREENSHOT"])

        # The view goes to the route's area (it lies far from the track), then a
        # second start hands the route over and ends.
        pide(ruta, "O|-58.2,-34.45,400000\n")
        time.sleep(1)
        vista = os.path.join(tmp, "view_route_area.png")
        pide(ruta, "J|%s\n" % vista)
        check(espera_fichero(vista), "J wrote no picture of the route's area")
        inicio = time.time()
        segundo = subprocess.run([os.path.join(BIN, "zarvogps"), RTE], env=env, capture_output=True, timeout=30)
        check(segundo.returncode == 0 and time.time() - inicio < 5,
              "second start: code %d after %.1f s" % (segundo.returncode, time.time() - inicio))
        time.sleep(1.5)
        vista2 = os.path.join(tmp, "view2.png")
        pide(ruta, "J|%s\n" % vista2)
        check(espera_fichero(vista2), "the second J wrote no picture")
        if os.path.exists(vista) and os.path.exists(vista2):
            a, c = pixeles(vista), pixeles(vista2)
            distintos = int(np.sum(np.any(a != c, axis=2))) if a.shape == c.shape else -1
            print("pixels changed by the route: %d" % distintos)
            check(distintos > 50, "the route does not show in the next picture")
            if os.environ.get("ZARVO_SCREENSHOT"):
                shutil.copy(vista2, os.environ["ZARVO_SCREENSHOT"] + ".route.png")
    finally:
        programa.terminate()
        try:
            programa.wait(10)
        except subprocess.TimeoutExpired:
            programa.kill()
        xvfb.terminate()
        xvfb.wait()

finish()
