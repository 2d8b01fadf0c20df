"""The program's web panel under Xvfb, used as a person uses it: a start without a page
loads neither the web engine nor the OpenGL stack it sets up, nor the video codecs
(the process maps no Qt WebEngine library, no Mesa driver and no FFmpeg library
while the main window shows); File > Open a web page... then loads the web module,
and the page typed shows in the panel (its colours on the screen).

With ZARVO_SCREENSHOT_DIR the screenshots are kept there."""

import os
import sys
import tempfile
import time

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from escritorio import Escritorio  # noqa: E402

BIN = os.path.abspath(sys.argv[1])
PAGINA = """<html><head><title>Panel page</title></head>
<body style="margin:0;background:#1060c0"><h1 style="color:#ffff00">Web panel</h1>
<div style="width:240px;height:160px;background:#ff2020"></div></body></html>
"""


def bibliotecas(pid):
    """The file names of the libraries the process maps."""
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(linea.split()[-1]) for linea in f if "/" in linea}


def pixeles(ruta, color):
    """The pixels of the screenshot within 40 of the colour in each channel."""
    imagen = np.asarray(Image.open(ruta).convert("RGB")).astype(int)
    return int(np.count_nonzero(np.all(np.abs(imagen - np.array(color)) < 40, axis=2)))


os.environ["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
# Chromium inside Qt WebEngine frees some objects by another type than it made them.
os.environ["ASAN_OPTIONS"] = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"), "new_delete_type_mismatch=0")))
for v in ("http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"):
    os.environ.pop(v, None)

with tempfile.TemporaryDirectory() as tmp:
    pagina = os.path.join(tmp, "panel.html")
    with open(pagina, "w") as f:
        f.write(PAGINA)
    with Escritorio(tmp) as e:
        try:
            e.lanza_zarvogps(BIN, [])
            pid = e.programa.pid
            cargadas = bibliotecas(pid)
            motor = sorted(b for b in cargadas if b.startswith(("libQt6WebEngine", "libLLVM", "swrast", "zarvo_web",
                                                                "libavcodec", "zarvo_video")))
            check(not motor, f"an empty start loads the web engine, OpenGL or the video codecs: {motor}")
            antes = e.foto("sin_pagina")
            check(pixeles(antes, (0x10, 0x60, 0xC0)) < 1000, "the page's blue shows before any page")

            e.menu("File", "Open a web page...")
            time.sleep(2)
            e.teclas("ctrl+a")
            e.escribe("file://" + pagina)
            e.teclas("Return")
            # The engine's start and the first page take a while in a sanitized program.
            azul = e.espera(lambda: pixeles(e.captura("pagina.png"), (0x10, 0x60, 0xC0)) > 50000 or None, 90)
            ruta = e.foto("pagina")
            check(azul is not None, "the page's blue background does not show in the panel")
            check(pixeles(ruta, (0xFF, 0x20, 0x20)) > 20000, "the page's red box does not show")
            check("zarvo_web.so" in bibliotecas(pid), "the web module is not loaded with the page")
            check(e.programa.poll() is None, "the program ended with the page")
        except Exception as error:  # a step that cannot be made ends the scenario
            check(False, f"{type(error).__name__}: {error}")
            e.foto("fallo")
        if e.programa and e.programa.poll() is not None:
            print(open(os.path.join(tmp, "programa.err"), errors="replace").read()[-3000:])
finish()
