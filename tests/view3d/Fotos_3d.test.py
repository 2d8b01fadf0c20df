"""Photos in the 3-D scene: a photo geotagged by exiftool over the generated ridge
stands as a panel of its picture 10 m above the terrain, the picture's left half
on the left (not mirrored); without the photo group no panel shows. A click at the
panel's foot picks the photo, one 60 px beside it picks nothing."""

import os
import shutil
import subprocess
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, runner, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dem_sintetico as dem  # noqa: E402

if not shutil.which("exiftool"):
    print("exiftool missing")
    sys.exit(77)
RUNNER = os.path.join(sys.argv[1], "zarvo-3d")
tmp = scratch()
tif = os.path.join(tmp, "dem.tif")
dem.escribe(tif)
carpeta = os.path.join(tmp, "fotos")
os.mkdir(carpeta)
foto = os.path.join(carpeta, "panel.jpg")
im = Image.new("RGB", (320, 240), (0, 255, 0))
ImageDraw.Draw(im).rectangle([160, 0, 320, 240], fill=(255, 0, 255))
im.save(foto, quality=95)
subprocess.run(["exiftool", "-q", "-overwrite_original", "-GPSLatitude=45.07", "-GPSLatitudeRef=N",
                "-GPSLongitude=6.1", "-GPSLongitudeRef=E", foto], check=True)


def pinta(*extra):
    salida = os.path.join(tmp, f"vista{len(extra)}.png")
    runner(RUNNER, "render", "--size", "400x300", "--camera", "6.1,45.07,3000,0,15", *extra, tif, salida)
    a = np.asarray(Image.open(salida).convert("RGB")).astype(int)
    verde = (a[:, :, 1] > 200) & (a[:, :, 0] < 80) & (a[:, :, 2] < 80)
    magenta = (a[:, :, 0] > 200) & (a[:, :, 2] > 200) & (a[:, :, 1] < 80)
    return verde, magenta


verde, magenta = pinta("--photos", carpeta)
print(f"panel: {verde.sum()} green and {magenta.sum()} magenta pixels")
check(verde.sum() > 50 and magenta.sum() > 50, "the photo's panel does not show its picture")
if verde.any() and magenta.any():
    check(np.nonzero(verde)[1].mean() < np.nonzero(magenta)[1].mean(), "the panel's picture is mirrored")
    # At the window's centre, where the camera looks at the photo's position.
    columnas = np.nonzero(verde | magenta)[1]
    check(abs(columnas.mean() - 200) < 40, f"the panel stands at column {columnas.mean():.0f}, not about 200")
verde, magenta = pinta()
check(not verde.any() and not magenta.any(), "a panel shows without the photo group")
for punto, esperado in (("200,150", "hit photo panel.jpg"), ("260,150", "hit none")):
    salida = runner(RUNNER, "pick", punto, "--size", "400x300", "--camera", "6.1,45.07,3000,0,15", "--photos", carpeta,
                    tif).strip()
    check(salida == esperado, f"a click at {punto}: {salida}")
finish()
