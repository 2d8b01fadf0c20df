"""zarvo-track render side by side with PROJ (cs2cs) and Pillow.

A track of 60 points in two pieces, 200 m apart, is drawn in two UTM views (one
given, one fitted to the extent): every vertex that cs2cs puts inside the view has a
pixel of the track colour within 1.5 pixels in the PNG, relative to the view centre
the runner reports. The middle of the gap has no track colour until the setting
Draw_ThinLine_Between is on."""

import os
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
COLOUR = (200, 30, 10)
GRADO = "\u00ba"
TOLERANCE = 1.5


def track(carpeta):
    puntos = []
    for i in range(60):
        lon = 2.0 + i * 0.0004
        lat = 41.5 + 0.0003 * ((i % 7) - 3) + i * 0.0001
        if i >= 30:
            lat += 200.0 / 111195.0  # the second piece, 200 m to the north
        puntos.append((lon, lat))
    lineas = ["G  WGS 84", "U  1", f"C  {COLOUR[0]},{COLOUR[1]},{COLOUR[2]},3,-1.0", "E 0|1|||0|60"]
    for i, (lon, lat) in enumerate(puntos):
        corte = "N" if i == 30 else "s"
        lineas.append(f"T  A {lat:.10f}{GRADO}N {lon:.10f}{GRADO}E 03-JUL-24 10:{i // 60:02d}:{i % 60:02d} {corte} 500.0")
    ruta = os.path.join(carpeta, "dibujo.trk")
    with open(ruta, "wb") as f:
        f.write(("\r\n".join(lineas) + "\r\n").encode("utf-8"))
    return ruta, puntos


def cs2cs(puntos):
    texto = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in puntos)
    out = subprocess.run(["cs2cs", "-f", "%.6f", "+proj=latlong", "+datum=WGS84", "+to", "+proj=utm", "+zone=31",
                          "+datum=WGS84"], input=texto, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def render(fichero, png, vista):
    p = subprocess.run([RUNNER, "render", fichero, png, "--size", "640x480"] + vista, capture_output=True, text=True)
    check(p.returncode == 0, f"render {vista}: {p.stderr}")
    valores = dict(l.split(" ", 1) for l in p.stdout.splitlines())
    cx, cy = (float(v) for v in valores["centre"].split())
    return cx, cy, float(valores["mpp"])


def cerca(imagen, x, y, radio):
    w, h = imagen.size
    for yy in range(int(y - radio), int(y + radio) + 2):
        for xx in range(int(x - radio), int(x + radio) + 2):
            if 0 <= xx < w and 0 <= yy < h and (xx - x) ** 2 + (yy - y) ** 2 <= radio * radio + 0.5:
                if imagen.getpixel((xx, yy))[:3] == COLOUR:
                    return True
    return False


def comprueba(carpeta, fichero, puntos, vista, centro, etiqueta):
    png = os.path.join(carpeta, "dibujo.png")
    cx, cy, mpp = render(fichero, png, vista)
    imagen = Image.open(png).convert("RGB")
    utm = cs2cs([centro] + puntos)
    (xc, yc), resto = utm[0], utm[1:]
    dentro = 0
    for i, (x, y) in enumerate(resto):
        px, py = cx + (x - xc) / mpp, cy - (y - yc) / mpp
        if 2 <= px < imagen.size[0] - 2 and 2 <= py < imagen.size[1] - 2:
            dentro += 1
            check(cerca(imagen, px, py, TOLERANCE), f"{etiqueta}: vertex {i} at {px:.2f},{py:.2f} not drawn")
    check(dentro >= 40, f"{etiqueta}: {dentro} vertices in the view")
    (x1, y1), (x2, y2) = resto[29], resto[30]
    gx, gy = cx + ((x1 + x2) / 2 - xc) / mpp, cy - ((y1 + y2) / 2 - yc) / mpp
    return cerca(imagen, gx, gy, 2.0)


def main():
    with tempfile.TemporaryDirectory() as carpeta:
        fichero, puntos = track(carpeta)
        centro = (2.012, 41.5035)
        dada = ["--proj", "UTM31N", "--center", f"{centro[0]},{centro[1]}", "--mpp", "4"]
        check(not comprueba(carpeta, fichero, puntos, dada, centro, "given view"), "the gap is drawn")
        # The fitted view: its centre is the extent's, which the runner names.
        p = subprocess.run([RUNNER, "info", fichero], capture_output=True, text=True, check=True).stdout
        e = [float(v) for v in dict(l.split("=", 1) for l in p.splitlines())["extent"].split(",")]
        ajustada = ((e[0] + e[2]) / 2, (e[1] + e[3]) / 2)
        check(not comprueba(carpeta, fichero, puntos, [], ajustada, "fitted view"), "the gap is drawn (fitted)")
        subprocess.run([os.path.join(BIN, "zarvo-config"), "set", "Tracks", "Draw_ThinLine_Between", "1"],
                       check=True, capture_output=True)
        try:
            check(comprueba(carpeta, fichero, puntos, dada, centro, "thin line"), "the thin line over the gap")
        finally:
            subprocess.run([os.path.join(BIN, "zarvo-config"), "set", "Tracks", "Draw_ThinLine_Between", "0"],
                           check=True, capture_output=True)
    finish()


main()
