"""The 3-D terrain against numpy on an analytic ridge and peak (a GeoTIFF made by
python3-gdal):

- Silhouette: mode 2, unlit, 800 x 600 from a fixed low camera, with the quad
  layers (render --wait) and with --single-grid; the terrain/background masks agree
  with a numpy ray-cast of the same grid (bilinear) from the printed eye, target,
  up, fovy and planes on at least 97 % of the pixels. The layers' model beyond the
  grid is the sea-level plane out to the first layer's extent.
- ground: 1000 points inside the finest layer over a tilted plane grid of whole
  metres at the nodes (where the layer's interpolation is exact) within 0.01 m of
  the numpy bilinear of the grid.
- texture: the square's corners printed agree with cs2cs on the world's projection
  within half a texel, their texture coordinates are the picture's corners, and the
  picture shows the calibrated checkerboard where it lies (95 % of 400 samples).
- fly: the camera flies along a path; orders and adoptions alternate (one order in
  flight at a time) and the last frame equals render --wait at the last camera on
  99.5 % of the pixels."""

import os
import subprocess
import sys

import numpy as np
from PIL import Image
from pyproj import Transformer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dem_sintetico as dem  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-3d")
W, H = 800, 600
CAMARA = "6.13,45.06,9000,250,8"
SIN_LUZ = ["--set", "3Dlights/luces_activadas=0", "--set", "3D/Surface_3D_Color=16777215",
           "--set", "3D/Ocean_Color=255", "--set", "3D/Numero_Triangulos_DEM=10000"]


def run(*args, entrada=None):
    r = subprocess.run([RUNNER, *args], input=entrada, capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        raise SystemExit(1)
    return r.stdout


def campos(salida):
    datos = {}
    for linea in salida.splitlines():
        partes = linea.split(None, 1)
        if len(partes) == 2:
            datos.setdefault(partes[0], []).append(partes[1])
    return datos


def vec(texto):
    return np.array([float(v) for v in texto.split()])


def mascara_render(png):
    im = np.asarray(Image.open(png).convert("RGB")).astype(int)
    return (im[:, :, 0] > 230) & (im[:, :, 1] > 230) & (im[:, :, 2] > 230)


def mascara_numpy(datos, z, plano_hasta):
    """Terrain pixels of a ray-cast from the printed camera: the grid's bilinear surface,
    and with plano_hasta (a world rectangle) the sea-level plane inside it."""
    eye, target, up = vec(datos["eye"][0]), vec(datos["target"][0]), vec(datos["up"][0])
    fovy = float(datos["fovy"][0])
    a_lonlat = Transformer.from_crs(datos["world"][0], "EPSG:4326", always_xy=True)
    f = (target - eye) / np.linalg.norm(target - eye)
    r = np.cross(f, up)
    r /= np.linalg.norm(r)
    u = np.cross(r, f)
    t = np.tan(np.radians(fovy) / 2)
    # Every other pixel of each axis (the centres of the render's pixels there).
    px, py = np.meshgrid(np.arange(0, W, 2) + 0.5, np.arange(0, H, 2) + 0.5)
    nx, ny = (2 * px / W - 1) * t * W / H, (1 - 2 * py / H) * t
    d = f[None, None, :] + nx[..., None] * r + ny[..., None] * u
    d = d.reshape(-1, 3)
    profundidad = d @ f  # eye depth per unit of ray length
    # The grid resampled once on a 20 m plane of the world (bilinear from the grid),
    # so that each step of the rays is a lookup in the plane.
    lon0, lat0 = dem.LON0, dem.LAT0
    lon1, lat1 = lon0 + (dem.COLUMNAS - 1) * dem.PASO, lat0 + (dem.FILAS - 1) * dem.PASO
    a_mundo = Transformer.from_crs("EPSG:4326", datos["world"][0], always_xy=True)
    bx, by = a_mundo.transform([lon0, lon1, lon1, lon0], [lat0, lat0, lat1, lat1])
    paso = 20.0
    gx = np.arange(min(bx) - paso, max(bx) + paso, paso)
    gy = np.arange(min(by) - paso, max(by) + paso, paso)
    mx, my = np.meshgrid(gx, gy)
    glon, glat = a_lonlat.transform(mx.ravel(), my.ravel())
    dentro_g = (glon >= lon0) & (glon <= lon1) & (glat >= lat0) & (glat <= lat1)
    tabla = np.where(dentro_g, dem.bilineal(z, np.clip(glon, lon0, lon1), np.clip(glat, lat0, lat1)), np.nan)
    tabla = tabla.reshape(mx.shape)

    def altura(x, y):
        fx, fy = (x - gx[0]) / paso, (y - gy[0]) / paso
        i = np.clip(np.floor(fx).astype(int), 0, len(gx) - 2)
        j = np.clip(np.floor(fy).astype(int), 0, len(gy) - 2)
        u, v = np.clip(fx - i, 0, 1), np.clip(fy - j, 0, 1)
        h = (tabla[j, i] * (1 - u) * (1 - v) + tabla[j, i + 1] * u * (1 - v) + tabla[j + 1, i] * (1 - u) * v
             + tabla[j + 1, i + 1] * u * v)
        fuera = (fx < 0) | (fy < 0) | (fx > len(gx) - 1) | (fy > len(gy) - 1) | np.isnan(h)
        return np.where(fuera, np.nan, h)

    suelo = np.zeros(len(d), bool)
    activo = np.ones(len(d), bool)
    s = np.full(len(d), 1.0)
    while activo.any():
        p = eye + d * s[:, None]
        h = altura(p[:, 0], p[:, 1])
        dentro = ~np.isnan(h)
        h = np.where(dentro, h, -1e9)
        if plano_hasta is not None:
            x0, y0, x1, y1 = plano_hasta
            en_plano = (p[:, 0] >= x0) & (p[:, 0] <= x1) & (p[:, 1] >= y0) & (p[:, 1] <= y1)
            h = np.where(dentro, h, np.where(en_plano, 0.0, -1e9))
        debajo = activo & (p[:, 2] <= h)
        suelo |= debajo
        activo &= ~debajo
        # Rays that left the terrain's height going up, or run beyond 200 km, see none.
        activo &= ~((p[:, 2] > 2500) & (d[:, 2] >= 0)) & (s < 200000) & (p[:, 2] > -100)
        s = s + np.maximum(5.0, 0.002 * s)
    return suelo.reshape(H // 2, W // 2)


tmp = scratch()
tif = os.path.join(tmp, "cresta.tif")
z = dem.escribe(tif)
comun = ["--size", f"{W}x{H}", "--camera", CAMARA, "--mode", "2", *SIN_LUZ]

# --- Silhouette, quad layers and single grid ---
capas = campos(run("layers", "--wait", *comun, tif))
primera = capas["layer"][0].split()
plano = tuple(float(v) for v in primera[primera.index("rect") + 1:])
for nombre, extra, hasta in (("layers", ["--wait"], plano), ("single grid", ["--single-grid"], None)):
    png = os.path.join(tmp, nombre.replace(" ", "_") + ".png")
    datos = campos(run("render", *extra, *comun, tif, png))
    nuestra = mascara_render(png)[::2, ::2]
    referencia = mascara_numpy(datos, z, hasta)
    acuerdo = (nuestra == referencia).mean()
    print(f"silhouette {nombre}: {100 * acuerdo:.2f} % of the pixels agree "
          f"({nuestra.mean() * 100:.1f} % terrain here, {referencia.mean() * 100:.1f} % in numpy)")
    check(0.05 < referencia.mean() < 0.95, f"{nombre}: the view shows no silhouette")
    check(acuerdo >= 0.97, f"{nombre}: masks agree on {100 * acuerdo:.2f} % only")

# --- ground over a tilted plane grid ---
plano_tif = os.path.join(tmp, "plano.tif")
guardar = dem.altura
# One metre a cell on both axes: whole metres at the nodes, which the grid keeps.
dem.altura = lambda lon, lat: 400.0 + 2500.0 * (np.asarray(lon) - 6.1) + 2500.0 * (np.asarray(lat) - 45.07)
zp = dem.escribe(plano_tif)
dem.altura = guardar
opciones = ["--camera", "6.1,45.07,3000,30,30", "--wait", "--set", "3D/Numero_Triangulos_DEM=10000"]
capas = campos(run("layers", *opciones, plano_tif))["layer"]
ultima = capas[-1].split()
x0, y0, x1, y1 = (float(v) for v in ultima[ultima.index("rect") + 1:])
# Inside by a cell: on its last row and column the layer gives way to its parent.
celda = float(ultima[ultima.index("spacing") + 1])
x0, y0, x1, y1 = x0 + celda, y0 + celda, x1 - celda, y1 - celda
mundo = campos(run("render", *opciones, plano_tif, os.path.join(tmp, "p.png")))["world"][0]
a_lonlat = Transformer.from_crs(mundo, "EPSG:4326", always_xy=True)
rng = np.random.default_rng(5)
xs, ys = rng.uniform(x0, x1, 1000), rng.uniform(y0, y1, 1000)
lon, lat = a_lonlat.transform(xs, ys)
lon, lat = lon.astype(np.float32).astype(float), lat.astype(np.float32).astype(float)
salida = run("ground", *opciones, plano_tif, entrada="".join(f"{a:.9f} {b:.9f}\n" for a, b in zip(lon, lat)))
nuestras = np.array([float(v) for v in salida.split()])
esperadas = dem.bilineal(zp, lon, lat)
peor = np.abs(nuestras - esperadas).max()
print(f"ground: worst difference {peor:.4f} m over 1000 points of the finest layer ({ultima[ultima.index('spacing') + 1]} m)")
check(len(nuestras) == 1000 and peor <= 0.01, f"ground: worst difference {peor:.4f} m")

# --- texture of the calibrated checkerboard ---
mapa, (e0, n0, e1, n1) = dem.escribe_mapa(tmp)
rect = "6.05,45.03,6.15,45.11"
png = os.path.join(tmp, "textura.png")
datos = campos(run("texture", "--rect", rect, "--map", mapa, tif, png))
lado_w, lado_h = (int(v) for v in datos["size"][0].split())
sx0, sy0, sx1, sy1 = (float(v) for v in datos["square"][0].split())
a_lonlat = Transformer.from_crs(datos["world"][0], "EPSG:4326", always_xy=True)
texel = (sx1 - sx0) / lado_w
esperadas = [(sx0, sy0, 0, 0), (sx1, sy0, 1, 0), (sx1, sy1, 1, 1), (sx0, sy1, 0, 1)]
for linea, (x, y, s, t) in zip(datos["corner"], esperadas):
    lon_r, lat_r, s_r, t_r = (float(v) for v in linea.split())
    lon_e, lat_e = a_lonlat.transform(x, y)
    dm = np.hypot((lon_r - lon_e) * 78700, (lat_r - lat_e) * 111200)
    check(dm <= texel / 2, f"texture corner {linea}: {dm:.3f} m from cs2cs")
    check(abs(s_r - s) <= 0.5 / lado_w and abs(t_r - t) <= 0.5 / lado_h, f"texture corner {linea}: s t not {s} {t}")
a_utm = Transformer.from_crs(datos["world"][0], "EPSG:32632", always_xy=True)
im = np.asarray(Image.open(png).convert("RGB")).astype(int)
rng = np.random.default_rng(3)
acierto = 0
for _ in range(400):
    i, j = rng.uniform(2, lado_w - 2), rng.uniform(2, lado_h - 2)
    x, y = sx0 + i * texel, sy1 - j * texel
    e, n = a_utm.transform(x, y)
    mx, my = (e - e0) / (e1 - e0) * 1000, (n1 - n) / (n1 - n0) * 750
    if not (0 <= mx < 1000 and 0 <= my < 750):
        continue
    cuadro = (int(mx * 10 // 1000) + int(my * 10 // 750)) % 2
    cruz = abs(mx - 500) < 4 or abs(my - 375) < 4
    r, g, b = im[int(j), int(i)]
    if cruz:
        acierto += g > 200
    else:
        acierto += (r > b) == (cuadro == 0)
print(f"texture {lado_w}x{lado_h}: {acierto} of 400 samples show the map's square")
check(acierto >= 380, f"texture: {acierto} of 400 samples right")

# --- fly: one order at a time, and the last frame ---
ruta = os.path.join(tmp, "ruta.csv")
with open(ruta, "w") as f:
    for k in range(40):
        f.write(f"{6.08 + 0.002 * k:.5f},{45.06 + 0.001 * k:.5f},4000,{200 + k:.1f},30\n")
ultima_camara = f"{6.08 + 0.002 * 39:.5f},{45.06 + 0.001 * 39:.5f},4000,{200 + 39:.1f},30"
vuelo = os.path.join(tmp, "vuelo.png")
salida = run("fly", ruta, "--size", "400x300", tif, vuelo).splitlines()
eventos = [l.split()[0] for l in salida if l.startswith(("order", "adopted"))]
alternan = all(eventos[i] == ("order" if i % 2 == 0 else "adopted") for i in range(len(eventos)))
print(f"fly: {eventos.count('order')} orders, {eventos.count('adopted')} adopted")
check(eventos.count("order") > 0 and alternan, f"fly: orders and adoptions do not alternate: {eventos}")
fijo = os.path.join(tmp, "fijo.png")
run("render", "--wait", "--size", "400x300", "--camera", ultima_camara, tif, fijo)
a = np.asarray(Image.open(vuelo).convert("RGB")).astype(int)
b = np.asarray(Image.open(fijo).convert("RGB")).astype(int)
igual = (np.abs(a - b).max(axis=2) <= 3).mean()
print(f"fly: the last frame equals render --wait on {100 * igual:.2f} % of the pixels")
check(igual >= 0.995, f"fly: last frame equals render --wait on {100 * igual:.2f} % only")
finish()
