"""A track over the analytic ridge (dem_sintetico.py) from a fixed camera: the pixels
that the track's line adds to the frame (against the same frame without tracks) lie
within 2 px of the numpy pinhole projection of its points (at least 95 %), and at
least 90 % of the projected line lies within 2 px of a drawn pixel."""

import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image
from pyproj import Transformer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dem_sintetico as dem  # noqa: E402
from camara_numpy import lee_camara, pinhole  # noqa: E402

BIN = sys.argv[1]
W, H = 640, 480
tmp = tempfile.mkdtemp()
tif = os.path.join(tmp, "cresta.tif")
dem.escribe(tif)

# A flight in a curve over the ridge, well above it, one point a second.
s = np.linspace(0, 1, 240)
lon = 6.04 + 0.12 * s
lat = 45.04 + 0.07 * s + 0.02 * np.sin(6 * s)
alt = 3000 + 400 * s
gpx = os.path.join(tmp, "vuelo.gpx")
with open(gpx, "w") as f:
    f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
            "<trk><trkseg>\n")
    for i, (a, b, c) in enumerate(zip(lon, lat, alt)):
        f.write(f'<trkpt lat="{b:.7f}" lon="{a:.7f}"><ele>{c:.1f}</ele>'
                f"<time>2020-06-01T10:{i // 60:02d}:{i % 60:02d}Z</time></trkpt>\n")
    f.write("</trkseg></trk></gpx>\n")

comun = ["--size", f"{W}x{H}", "--camera", "6.10,45.075,16000,20,55", "--single-grid", "--set", "3D/Use_3D_Fog=0",
         "--track-colour", "0xFF00FF"]


def render(salida, *extra):
    r = subprocess.run([os.path.join(BIN, "zarvo-3d"), "render", *comun, *extra, tif, gpx, salida],
                       capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        raise SystemExit(1)
    return lee_camara(r.stdout)


# The settings that a run sets stay in the settings folder: both are given.
datos = render(os.path.join(tmp, "con.png"), "--set", "3D/See_3d_Tracks=1")
render(os.path.join(tmp, "sin.png"), "--set", "3D/See_3d_Tracks=0")
con = np.asarray(Image.open(os.path.join(tmp, "con.png")).convert("RGB")).astype(int)
sin = np.asarray(Image.open(os.path.join(tmp, "sin.png")).convert("RGB")).astype(int)
ys, xs = np.nonzero(np.abs(con - sin).max(axis=2) > 30)
check(len(xs) > 200, f"only {len(xs)} track pixels drawn")

# The line through the points (single floats, as the program holds positions).
plano = Transformer.from_crs("EPSG:4326", datos["world"], always_xy=True)
f32 = lambda v: np.asarray(v, dtype=np.float32).astype(np.float64)  # noqa: E731
x, y = plano.transform(f32(lon), f32(lat))
p = np.column_stack([x, y, alt])
t = np.linspace(0, 1, 12)[:-1]
linea = np.concatenate([p[:-1] + (p[1:] - p[:-1]) * k for k in t] + [p[-1:]])
px, py, ze = pinhole(datos, linea, W, H)
dentro = (ze > 0) & (px >= 0) & (px < W) & (py >= 0) & (py < H)
px, py = px[dentro], py[dentro]
check(len(px) > 1000, f"the line is out of view ({len(px)} samples)")


def cercanos(ax, ay, bx, by):
    """For each point a, the distance to the nearest point b."""
    d = np.full(len(ax), np.inf)
    for i in range(0, len(bx), 2000):
        d = np.minimum(d, np.min(np.hypot(ax[:, None] - bx[None, i:i + 2000], ay[:, None] - by[None, i:i + 2000]),
                                 axis=1))
    return d


if len(xs) and len(px):
    d_dibujados = cercanos(xs + 0.5, ys + 0.5, px, py)
    d_linea = cercanos(px, py, xs + 0.5, ys + 0.5)
    a = np.mean(d_dibujados <= 2) * 100
    b = np.mean(d_linea <= 2) * 100
    print(f"drawn pixels within 2 px of the projection: {a:.2f} %; projected line within 2 px of a drawn one: {b:.2f} %")
    check(a >= 95, f"drawn pixels near the projection: {a:.2f} %")
    check(b >= 90, f"projected line near drawn pixels: {b:.2f} %")
finish()
