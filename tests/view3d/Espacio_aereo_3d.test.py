"""An OpenAir airspace over the generated ridge in the 3-D view: with the zone shown
in 3-D it stands as a solid from its floor to its ceiling, its walls in the
airspace's fill colour, its top in its line colour above them; without the 3-D
display nothing of it shows."""

import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, runner, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dem_sintetico as dem  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-3d")
tmp = scratch()
tif = os.path.join(tmp, "dem.tif")
dem.escribe(tif)
aire = os.path.join(tmp, "aire.txt")
with open(aire, "w") as f:
    f.write("AC R\nAN BOX\nAL 1000m\nAH 2500m\nSB 0,200,0\n"
            "DP 45:03:00 N 006:04:00 E\nDP 45:03:00 N 006:08:00 E\nDP 45:06:00 N 006:08:00 E\nDP 45:06:00 N 006:04:00 E\n")


def pinta(*extra):
    """The pixels of the walls' green and of the top's black."""
    salida = os.path.join(tmp, f"vista{len(extra)}.png")
    runner(RUNNER, "render", "--size", "400x300", "--camera", "6.1,45.07,12000,200,25", "--map", aire, *extra, tif,
           salida)
    a = np.asarray(Image.open(salida).convert("RGB")).astype(int)
    verde = (a[:, :, 1] > 60) & (a[:, :, 0] < 30) & (a[:, :, 2] < 30)
    negro = np.all(a < 20, axis=2)
    return verde, negro


verde, negro = pinta("--map-3d")
print(f"walls {verde.sum()} px, top {negro.sum()} px")
check(verde.sum() > 3000, f"the walls cover the airspace's sides: {verde.sum()} px")
check(negro.sum() > 3000, f"the top covers the airspace: {negro.sum()} px")
if verde.any() and negro.any():
    check(np.nonzero(negro)[0].mean() < np.nonzero(verde)[0].mean(), "the top stands above the walls")
techo = negro.sum()
verde, negro = pinta()
check(not verde.any() and negro.sum() < techo / 4,
      f"the airspace shows without the 3-D display: {verde.sum()} green, {negro.sum()} black px")
finish()
