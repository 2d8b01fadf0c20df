"""The set of elevation models and the grid processing through zarvo-dem against
GDAL and numpy, on grids that python3-gdal makes of an analytic surface: set-alt
over a 30 m and a 90 m grid answers the bilinear of the finest covering grid; a
merge of a 2 x 2 tiling (".hdr" and ".vdem") equals gdalbuildvrt + gdal_translate
node for node with -9999 where nothing covers; a sub-grid equals gdal_translate
-srcwin with numpy striding; hole filling of 10 % blob voids leaves none and stays
near gdal_fillnodata.py; the light of the shaded relief follows gdaldem hillshade; mesh normals
follow numpy's; zarvo-view paints the tints of gdaldem color-relief over the ramp
stretched to the grid."""

import os
import random
import subprocess
import sys
import tempfile

import numpy as np
from osgeo import gdal, osr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-dem")
gdal.UseExceptions()
X0, Y0 = 500000.0, 4100000.0


def dem(*args, entrada=None):
    r = subprocess.run([RUNNER, *args], input=entrada, capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def superficie(x, y):
    return 1500 + 800 * np.sin(x / 1700.0) * np.cos(y / 2300.0) + 300 * np.sin(x / 900.0 + y / 1100.0)


def utm():
    s = osr.SpatialReference()
    s.ImportFromEPSG(32631)
    return s


def a_geo(inversa=False):
    """UTM 31 N to longitude and latitude (or back)."""
    s, geo = utm(), osr.SpatialReference()
    geo.ImportFromEPSG(4326)
    for r in (s, geo):
        r.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return osr.CoordinateTransformation(geo, s) if inversa else osr.CoordinateTransformation(s, geo)


def zona_nodos(c0, r0, c1, r1, d=30):
    """The zone "LON1,LAT1,LON2,LAT2" from node (c0, r0) to node (c1, r1) of a grid at
    (X0, Y0), a metre inside both (positions are held in single precision)."""
    t = a_geo()
    lon1, lat1, _ = t.TransformPoint(X0 + c0 * d + 1, Y0 - r0 * d - 1)
    lon2, lat2, _ = t.TransformPoint(X0 + c1 * d - 1, Y0 - r1 * d + 1)
    return f"{lon1!r},{lat1!r},{lon2!r},{lat2!r}"


def crea(path, z, x0, y0, d, driver="EHdr"):
    """A grid whose upper-left node is (x0, y0) (GDAL's pixel corner half a pixel out)."""
    mem = gdal.GetDriverByName("MEM").Create("", z.shape[1], z.shape[0], 1, gdal.GDT_Int16)
    mem.SetGeoTransform((x0 - d / 2, d, 0, y0 + d / 2, 0, -d))
    mem.SetProjection(utm().ExportToWkt())
    banda = mem.GetRasterBand(1)
    banda.SetNoDataValue(-9999)
    banda.WriteArray(z)
    gdal.GetDriverByName(driver).CreateCopy(path, mem)


def rejilla(path, filas, columnas, d, x0=X0, y0=Y0):
    v, u = np.mgrid[0:filas, 0:columnas]
    z = np.round(superficie(x0 + u * d, y0 - v * d)).astype(np.int16)
    crea(path, z, x0, y0, d)
    return z


def lee(path):
    """A grid's samples; a header grid is read through its data file."""
    if path.endswith(".hdr"):
        path = next(path[:-4] + e for e in (".bil", ".dem", ".flt", ".dat") if os.path.exists(path[:-4] + e))
    return gdal.Open(path).ReadAsArray().astype(np.float64)


def bilineal(a, x0, y0, d, x, y):
    c, r = (x - x0) / d, (y0 - y) / d
    c0, r0 = int(np.floor(c)), int(np.floor(r))
    c1, r1 = min(c0 + 1, a.shape[1] - 1), min(r0 + 1, a.shape[0] - 1)
    fc, fr = c - c0, r - r0
    return (a[r0, c0] * (1 - fc) + a[r0, c1] * fc) * (1 - fr) + (a[r1, c0] * (1 - fc) + a[r1, c1] * fc) * fr


def prueba_set_alt(d):
    fino, grueso = os.path.join(d, "g30.bil"), os.path.join(d, "g90.bil")
    a30 = rejilla(fino, 100, 100, 30, X0 + 3000, Y0 - 3000)
    a90 = rejilla(grueso, 120, 120, 90)
    a_utm = a_geo(inversa=True)
    rnd = random.Random(65)
    puntos = []
    for _ in range(1000):
        x, y = X0 + rnd.uniform(0, 119 * 90), Y0 - rnd.uniform(0, 119 * 90)
        lon, lat, _ = a_geo().TransformPoint(x, y)
        # Positions are held in single precision: the expected value is taken there.
        lon, lat = float(np.float32(lon)), float(np.float32(lat))
        puntos.append((lon, lat) + tuple(a_utm.TransformPoint(lon, lat)[:2]))
    entrada = "".join(f"{lon!r} {lat!r}\n" for lon, lat, _, _ in puntos)
    rc, out, err = dem("set-alt", fino[:-4] + ".hdr", grueso[:-4] + ".hdr", "--default", "-1", entrada=entrada)
    check(rc == 0, f"set-alt failed {err}")
    malos = usados30 = 0
    for (lon, lat, x, y), linea in zip(puntos, out.splitlines()):
        h, indice = float(linea.split()[0]), int(linea.split()[1])
        # The 30 m grid answers also within its one-cell margin (rank 60 < 90), with
        # its edge samples there.
        x30, y30 = X0 + 3000, Y0 - 3000
        dentro30 = x30 - 30 <= x <= x30 + 100 * 30 and y30 - 100 * 30 <= y <= y30 + 30
        cx, cy = min(max(x, x30), x30 + 99 * 30), min(max(y, y30 - 99 * 30), y30)
        esperada = bilineal(a30, x30, y30, 30, cx, cy) if dentro30 else bilineal(a90, X0, Y0, 90, x, y)
        usados30 += dentro30
        malos += abs(h - esperada) > 0.01 or indice != (0 if dentro30 else 1)
    check(malos == 0 and usados30 > 20, f"set-alt: {malos} of 1000 beyond 0.01 m or from another grid ({usados30} in the 30 m grid)")


def prueba_merge(d):
    # A 2 x 2 tiling of 50 x 40 tiles, one tile missing so that its nodes are uncovered.
    tiles = []
    for i, j in ((0, 0), (0, 1), (1, 0)):
        path = os.path.join(d, f"t{i}{j}.bil")
        rejilla(path, 40, 50, 30, X0 + j * 50 * 30, Y0 - i * 40 * 30)
        tiles.append(path)
    vrt = os.path.join(d, "m.vrt")
    gdal.BuildVRT(vrt, tiles, VRTNodata=-9999)
    ref = os.path.join(d, "ref.tif")
    gdal.Translate(ref, vrt, noData=-9999)
    esperado = lee(ref)
    for salida in ("u.hdr", "u.vdem"):
        path = os.path.join(d, salida)
        rc, out, err = dem("merge", *[t[:-4] + ".hdr" for t in tiles], path)
        check(rc == 0 and "size 100 80" in out, f"merge {salida}: {rc} {err} {out[:40]}")
        if rc != 0:
            continue
        rc, out, err = dem("dump", path)
        z = np.array([[float(v) for v in l.split()] for l in out.splitlines()])
        check(z.shape == esperado.shape and np.array_equal(z, esperado),
              f"merge {salida}: differs from gdalbuildvrt at {np.argwhere(z != esperado)[:3].tolist() if z.shape == esperado.shape else z.shape}")
        check(z[-1, -1] == -9999, f"merge {salida}: uncovered node {z[-1, -1]}")


def prueba_subgrid(d):
    path = os.path.join(d, "s.bil")
    a = rejilla(path, 90, 110, 30)
    zona = zona_nodos(10, 5, 80, 70)
    for presupuesto, paso in ((0, 1), (500, 4)):
        salida = os.path.join(d, f"sub{presupuesto}.hdr")
        rc, out, err = dem("subgrid", path[:-4] + ".hdr", salida, "--zone", zona, "--budget", str(presupuesto))
        check(rc == 0, f"subgrid {presupuesto}: {err}")
        if rc != 0:
            continue
        recorte = lee_srcwin(path, 10, 5, 81 - 10, 71 - 5, d)
        esperado = recorte[::paso, ::paso]
        z = lee(salida)
        check(z.shape == esperado.shape and np.array_equal(z, esperado), f"subgrid {presupuesto}: {z.shape} vs {esperado.shape}")


def lee_srcwin(path, c, r, w, h, d):
    salida = os.path.join(d, "srcwin.tif")
    gdal.Translate(salida, path, srcWin=[c, r, w, h])
    return lee(salida)


def prueba_huecos(d):
    path = os.path.join(d, "h.bil")
    a = rejilla(path, 200, 200, 30).astype(np.float64)
    rnd = np.random.default_rng(65)
    huecos = np.zeros(a.shape, bool)
    v, u = np.mgrid[0:200, 0:200]
    while huecos.mean() < 0.10:
        cy, cx, radio = rnd.integers(5, 195), rnd.integers(5, 195), rnd.integers(2, 7)
        huecos |= (v - cy) ** 2 + (u - cx) ** 2 <= radio ** 2
    z = a.copy()
    z[huecos] = -9999
    con_huecos = os.path.join(d, "hh.bil")
    crea(con_huecos, z.astype(np.int16), X0, Y0, 30)
    salida = os.path.join(d, "lleno.hdr")
    rc, out, err = dem("fill", con_huecos[:-4] + ".hdr", salida)
    check(rc == 0 and out.split()[-1] == "0", f"fill: {rc} {out} {err}")
    if rc != 0:
        return
    ref = os.path.join(d, "gdal_fill.tif")
    gdal.Translate(ref, con_huecos)
    ds = gdal.Open(ref, gdal.GA_Update)
    gdal.FillNodata(ds.GetRasterBand(1), None, 100, 0)
    ds = None
    lleno, gdal_lleno = lee(salida), lee(ref)
    relieve = a.max() - a.min()
    diferencia = np.abs(lleno[huecos] - gdal_lleno[huecos]).mean()
    check(diferencia < 0.02 * relieve, f"fill: mean difference {diferencia:.1f} m to gdal_fillnodata over a relief of {relieve:.0f} m")


def prueba_sombreado(d):
    """The shading alone: the ramp's colours are full hues, so the largest channel of
    a pixel is 255 times its light factor."""
    path = os.path.join(d, "sh.bil")
    v, u = np.mgrid[0:150, 0:150]
    z = 1500 + 0.3 * (superficie(X0 + u * 30.0, Y0 - v * 30.0) - 1500)
    crea(path, np.round(z).astype(np.int16), X0, Y0, 30)
    png = os.path.join(d, "sh.png")
    rc, _, err = dem("shade", path[:-4] + ".hdr", png)
    check(rc == 0, f"shade: {err}")
    if rc != 0:
        return
    ref = os.path.join(d, "hs.tif")
    gdal.DEMProcessing(ref, path, "hillshade", azimuth=0, altitude=45)
    luz = gdal.Open(png).ReadAsArray().astype(np.float64).max(axis=0)
    interior = (slice(2, -2), slice(2, -2))
    corr = np.corrcoef(luz[interior].ravel(), lee(ref)[interior].ravel())[0, 1]
    check(corr >= 0.85, f"shade: correlation of the light with gdaldem hillshade {corr:.3f}")


def prueba_malla(d):
    """The mesh of a zone: its corner normals against numpy's central differences on
    the same sub-grid (gentle slopes, where both estimate the same surface)."""
    path = os.path.join(d, "me.bil")
    v, u = np.mgrid[0:120, 0:120]
    crea(path, np.round(1500 + 0.3 * (superficie(X0 + u * 30.0, Y0 - v * 30.0) - 1500)).astype(np.int16), X0, Y0, 30)
    zona = zona_nodos(10, 10, 100, 100)
    obj, sub = os.path.join(d, "m.obj"), os.path.join(d, "msub.hdr")
    rc, out, err = dem("mesh", path[:-4] + ".hdr", "--zone", zona, "--budget", "2000", obj)
    check(rc == 0 and out.startswith("quads "), f"mesh: {rc} {out} {err}")
    rc2, info, err2 = dem("subgrid", path[:-4] + ".hdr", sub, "--zone", zona, "--budget", "2000")
    if rc != 0 or rc2 != 0:
        check(False, f"mesh sub-grid: {err2}")
        return
    campos = {l.split()[0]: l.split()[1:] for l in info.splitlines()}
    x0, y0 = float(campos["nodes"][0]), float(campos["nodes"][1])
    paso = float(campos["spacing"][0])
    z = lee(sub)
    gy, gx = np.gradient(z, paso)
    vs = [list(map(float, l.split()[1:])) for l in open(obj) if l.startswith("v ")]
    ns = [list(map(float, l.split()[1:])) for l in open(obj) if l.startswith("vn ")]
    peor = 0.0
    for (x, y, _), n in zip(vs, ns):
        c, r = int(round((x - x0) / paso)), int(round((y0 - y) / paso))
        if not (0 < c < z.shape[1] - 1 and 0 < r < z.shape[0] - 1):
            continue
        esperada = np.array([-gx[r, c], gy[r, c], 1.0])
        esperada /= np.linalg.norm(esperada)
        peor = max(peor, np.degrees(np.arccos(min(1.0, float(np.dot(esperada, n))))))
    check(len(vs) > 100 and peor < 1.0, f"mesh: {len(vs)} corners, worst normal {peor:.2f} degrees from numpy's")


def prueba_colores(d):
    """zarvo-view paints a grid at a pixel per node in the tints of the hypsometric
    ramp stretched over the grid's heights (its land stops, above 1 m, moved in
    proportion onto the lowest ... highest height), unshaded (the ramp's colour x
    230 / 256 in 5-6-5): against gdaldem color-relief over the same stops so moved and
    scaled, after registering the two pictures within a pixel."""
    path = os.path.join(d, "co.bil")
    z = rejilla(path, 200, 200, 30)
    r = subprocess.run([os.path.join(BIN, "zarvo-draw"), "ramp", "hypso", "--stops"], capture_output=True, text=True)
    check(r.returncode == 0, f"ramp stops: {r.stderr}")
    paradas = [(float(valor), rgb) for valor, _, rgb in (linea.split() for linea in r.stdout.splitlines())]
    tierra = [v for v, _ in paradas if v > 1]
    desde = max(float(z.min()), min(tierra))
    escala = (float(z.max()) - desde) / (max(tierra) - min(tierra))
    colores = os.path.join(d, "stops.txt")
    with open(colores, "w") as f:
        for valor, rgb in paradas:
            if valor > 1:
                valor = desde + (valor - min(tierra)) * escala
            f.write(repr(valor) + " " + " ".join(str(int(rgb[k:k + 2], 16) * 230 // 256) for k in (0, 2, 4)) + "\n")
    ref = os.path.join(d, "cr.tif")
    gdal.DEMProcessing(ref, path, "color-relief", colorFilename=colores)
    esperado = gdal.Open(ref).ReadAsArray().astype(int)
    lon, lat, _ = a_geo().TransformPoint(X0 + 100 * 30, Y0 - 100 * 30)
    png = os.path.join(d, "co.png")
    r = subprocess.run([os.path.join(BIN, "zarvo-view"), "render", "--size", "200x200", "--center", f"{lon!r},{lat!r}",
                        "--mpp", "30", "--set", "DEM/Sombreado_Todo_DEM=0", path[:-4] + ".hdr", png],
                       capture_output=True, text=True)
    check(r.returncode == 0, f"render: {r.stderr[-300:]}")
    if r.returncode != 0:
        return
    pintado = gdal.Open(png).ReadAsArray().astype(int)[:3]
    # The interior, away from the edges and the scale bar of the lower right.
    interior = (slice(4, 150), slice(4, 196))
    mejor = 0.0
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            movido = np.roll(np.roll(esperado, dy, axis=1), dx, axis=2)
            cerca = np.abs(pintado - movido).max(axis=0) <= 8
            mejor = max(mejor, cerca[interior].mean())
    check(mejor >= 0.95, f"colours: {mejor:.3f} of the pixels within 8 of gdaldem color-relief")


def main():
    with tempfile.TemporaryDirectory() as d:
        for prueba in (prueba_set_alt, prueba_merge, prueba_subgrid, prueba_huecos, prueba_sombreado, prueba_malla, prueba_colores):
            prueba(d)
    finish()


main()
