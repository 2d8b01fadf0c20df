"""The space view: the world in the earth-centred projection, with the globe
textured by the world map, seen from far away, and the terrain's layers drawn at
their globe positions.

- Looking straight down from 20 000 km over a block of the world picture, the
  block is at the window's centre, the globe's disc has the angular radius of the
  Earth seen from there, the rest is space (black but for stars).
- A picture under 4096 x 2048 makes 2 x 1 tiles; the block at longitude 90 shows
  when the camera looks down on it (the tiles' longitudes).
- Without a world picture the globe is white.
- Near the ground the terrain at its globe positions gives the flat view's
  silhouette (terrain against sky) on at least 97 % of the pixels."""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, runner, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dem_sintetico as dem  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-3d")
W, H = 400, 300
R = 6378137.0
ESPACIO = ["--set", "3D/Space_3D_Enabled=1", "--set", "3Dlights/luces_activadas=0"]


def run(*args):
    return runner(RUNNER, *args)


def pixeles(fichero):
    return np.asarray(Image.open(fichero).convert("RGB")).astype(int)


tmp = scratch()
tif = os.path.join(tmp, "dem.tif")
dem.escribe(tif)
# An ocean with a red block about (0 E, 45 N) and a green one about (90 E, 0 N).
mundo = os.path.join(tmp, "mundo.png")
im = Image.new("RGB", (1024, 512), (0, 0, 200))
d = ImageDraw.Draw(im)
for lon0, lat0, lon1, lat1, color in ((-10, 35, 10, 55, (255, 0, 0)), (80, -10, 100, 10, (0, 255, 0))):
    d.rectangle([(lon0 + 180) / 360 * 1024, (90 - lat1) / 180 * 512, (lon1 + 180) / 360 * 1024,
                 (90 - lat0) / 180 * 512], fill=color)
im.save(mundo)

# --- From 20 000 km, straight down ---
for lon, lat, color in ((0, 45, (255, 0, 0)), (90, 0, (0, 255, 0))):
    salida = os.path.join(tmp, f"globo{lon}.png")
    texto = run("render", "--size", f"{W}x{H}", *ESPACIO, "--set", f"3D/Globe_3D_Map={mundo}",
                "--camera", f"{lon},{lat},20000000,0,90", tif, salida)
    p = pixeles(salida)
    centro = tuple(p[H // 2, W // 2])
    check(max(abs(a - b) for a, b in zip(centro, color)) < 40, f"({lon}, {lat}): the centre shows {centro}, not {color}")
    # The disc: the pixels of the ocean's blue or the blocks along the middle row.
    fila = p[H // 2]
    r, g, b = fila[:, 0], fila[:, 1], fila[:, 2]
    globo = np.nonzero(((b > 150) & (r < 80) & (g < 80)) | ((r > 200) & (g < 80)) | ((g > 200) & (r < 80)))[0]
    ojo = np.array([float(v) for v in next(l for l in texto.splitlines() if l.startswith("eye")).split()[1:]])
    distancia = np.linalg.norm(ojo)
    esperado = math.tan(math.asin(R / distancia)) / math.tan(math.radians(30)) * H / 2
    radio = (globo.max() - globo.min() + 1) / 2 if len(globo) else 0
    print(f"({lon}, {lat}): disc radius {radio:.1f} px, expected {esperado:.1f}")
    check(abs(radio - esperado) <= 3, f"({lon}, {lat}): disc radius {radio:.1f} px, expected {esperado:.1f}")
    esquina = p[: H // 6, : W // 6]
    check((esquina.max(axis=2) < 40).mean() > 0.9, f"({lon}, {lat}): the corner is not space")

# --- No world picture: a white globe ---
blanco = os.path.join(tmp, "blanco.png")
run("render", "--size", f"{W}x{H}", *ESPACIO, "--set", f"3D/Globe_3D_Map={tmp}/falta.png",
    "--camera", "0,45,20000000,0,90", tif, blanco)
centro = pixeles(blanco)[H // 2, W // 2]
check(centro.min() > 200, f"no world picture: the centre shows {tuple(centro)}, not white")

# --- Near the ground: the terrain at its globe positions ---
SUELO = ["--set", "3D/Modo_Render_3D=2", "--set", "3D/Surface_3D_Color=16777215", "--set", "3D/Ocean_Color=255",
         "--set", "3D/Tipo_Fondo_3D=0", "--set", "3D/Color_Degradado_Abajo3=0", "--set", "3D/Use_3D_Fog=0",
         "--set", "3Dlights/luces_activadas=0"]
mascaras = []
for espacio in ("0", "1"):
    salida = os.path.join(tmp, f"suelo{espacio}.png")
    run("render", "--wait", "--size", f"{W}x{H}", *SUELO, "--set", f"3D/Space_3D_Enabled={espacio}",
        "--camera", "6.13,45.06,9000,250,8", tif, salida)
    mascaras.append(pixeles(salida).min(axis=2) > 200)
igual = (mascaras[0] == mascaras[1]).mean()
print(f"terrain silhouette: the space view agrees with the flat view on {100 * igual:.2f} % of the pixels")
check(mascaras[0].mean() > 0.1, "the flat view shows no terrain")
check(igual >= 0.97, f"terrain silhouette agrees on {100 * igual:.2f} % only")
finish()
