"""The golden pictures of zarvo-vmap render (tests/maps/vector/golden) against peers
that read the same CSV sets: gdal_rasterize burns their lines and areas in UTM 31N
over the view's extent (centre 2.17,41.32, 480 x 360 px), pyproj places their points
and the quads' corners. A golden copy is compared by the C++ test with what the
program draws now; this test catches a golden copy that was wrong from the start.

- lines (plain, highlighted, selected, the core of double lines): the drawn pixels
  and GDAL's lines lie within 2 px of each other (common/lineas_gdal);
- areas (a polygon with a hole, the zone mask, the quads, the hatched areas): the
  painted pixels agree with GDAL's burnt areas (or the quads' polygons) on at least
  98 % of the view, and every hatched area's drawing fills its own rectangle;
- points (pyproj): each symbol is centred on its point within 2 px and each label
  starts at its point, with nothing drawn elsewhere."""

import csv
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw
from pyproj import Transformer
from scipy import ndimage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from lineas_gdal import compara, cerca  # noqa: E402

AQUI = os.path.dirname(os.path.abspath(__file__))
DATOS, DORADOS = os.path.join(AQUI, "datos"), os.path.join(AQUI, "golden")
LON, LAT, ANCHO, ALTO = 2.17, 41.32, 480, 360
UTM = Transformer.from_crs("EPSG:4326", "EPSG:32631", always_xy=True)


def extension(mpp):
    xc, yc = UTM.transform(LON, LAT)
    return xc - ANCHO / 2 * mpp, yc - ALTO / 2 * mpp, xc + ANCHO / 2 * mpp, yc + ALTO / 2 * mpp


def pixel(lon, lat, mpp):
    x1, _, _, y2 = extension(mpp)
    x, y = UTM.transform(lon, lat)
    return (x - x1) / mpp, (y2 - y) / mpp


def gdal(carpeta, conjunto, clases, mpp, capa=None):
    """The set's features of the kinds burnt by gdal_rasterize over the view (optionally one layer)."""
    gpkg, tif = os.path.join(carpeta, conjunto + ".gpkg"), os.path.join(carpeta, conjunto + ".tif")
    donde = "KIND IN (%s)" % ",".join("'%d'" % c for c in clases)
    if capa is not None:
        donde += " AND LAYER = '%d'" % capa
    subprocess.run(["ogr2ogr", "-q", "-f", "GPKG", "-overwrite", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32631",
                    "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-where", donde, "-nln", "f",
                    gpkg, os.path.join(DATOS, conjunto + ".csv")], check=True)
    x1, y1, x2, y2 = extension(mpp)
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-te", str(x1), str(y1), str(x2), str(y2),
                    "-ts", str(ANCHO), str(ALTO), "-l", "f", gpkg, tif], check=True)
    return np.array(Image.open(tif)) > 0


def dorado(nombre):
    return np.array(Image.open(os.path.join(DORADOS, nombre + ".png")).convert("RGB")).astype(int)


def pintado(imagen, fondo=(255, 255, 255)):
    return np.any(np.abs(imagen - np.array(fondo)) > 48, axis=2)


def coincide(nombre, pintura, peer, minimo=0.99):
    """Painted pixels against the peer's area, leaving out 2 px either side of its edges."""
    lejos = ~(cerca(peer) & cerca(~peer))
    acuerdo = (pintura == peer)[lejos].mean()
    print(f"{nombre}: painted pixels agree with the peer on {acuerdo:.4f} of the view off the edges")
    check(peer.sum() > 1000, f"{nombre}: the peer burnt only {peer.sum()} pixels")
    check(acuerdo >= minimo, f"{nombre}: painted area agrees with the peer on {acuerdo:.4f} < {minimo}")


def puntos(conjunto):
    with open(os.path.join(DATOS, conjunto + ".csv"), newline="") as f:
        for fila in csv.DictReader(f):
            lon, lat = (float(v) for v in fila["WKT"].split("(")[1].rstrip(")").split())
            yield fila["NAME"], lon, lat


def manchas(pintura):
    """The drawn blobs: pixels joined within 3 px, as (rows, columns) arrays."""
    etiquetas, n = ndimage.label(ndimage.binary_dilation(pintura, iterations=3))
    return [np.nonzero((etiquetas == i + 1) & pintura) for i in range(n)]


with tempfile.TemporaryDirectory() as carpeta:
    # Lines: the three styles, and the first set drawn again highlighted and
    # selected; of the double lines merging at their crossings, their yellow core.
    for nombre, conjunto in (("lineas", "lineas"), ("resaltado", "lineas"), ("seleccion", "lineas"),
                             ("doble", "doble")):
        print(nombre + ":")
        imagen = dorado(nombre)
        dibujo = np.all(imagen == (255, 255, 0), axis=2) if nombre == "doble" else pintado(imagen)
        compara(dibujo, gdal(carpeta, conjunto, (4, 6), 25))

    # A polygon with a hole, filled; and as a zone mask at 40 m/px, where everything
    # outside the polygon is hatched and its inside is painted over.
    coincide("poligono", pintado(dorado("poligono")), gdal(carpeta, "poligono", (3,), 25))
    mascara = dorado("mascara")
    interior = gdal(carpeta, "poligono", (3,), 40)
    coincide("mascara", np.all(mascara == (0, 128, 255), axis=2), interior)
    fuera = ~cerca(interior)
    print(f"mascara: {pintado(mascara)[fuera].mean():.3f} of the outside hatched")
    check(0.1 < pintado(mascara)[fuera].mean() < 0.9, "mascara: the outside of the polygon is not hatched")

    # Quads: each four vertices are one quadrilateral strip piece (a, b, d, c); the
    # ninth vertex is left over.
    with open(os.path.join(DATOS, "cuadrilateros.csv"), newline="") as f:
        fila = next(csv.DictReader(f))
    vertices = [tuple(float(v) for v in p.split()) for p in fila["WKT"].split("(")[1].rstrip(")").split(",")]
    quads = Image.new("1", (ANCHO, ALTO), 0)
    for i in range(0, len(vertices) - 3, 4):
        a, b, c, d = (pixel(lon, lat, 25) for lon, lat in vertices[i:i + 4])
        ImageDraw.Draw(quads).polygon([a, b, d, c], fill=1)
    coincide("cuadrilateros", pintado(dorado("cuadrilateros")), np.array(quads, dtype=bool))

    # Hatched and translucent areas: each area's drawing fills the area GDAL burns for
    # it (hatch lines reach its four sides) and nothing is drawn outside the areas
    # but the wide line.
    rellenos = pintado(dorado("rellenos"))
    areas = np.zeros_like(rellenos)
    for capa in range(20, 27):
        area = gdal(carpeta, "rellenos", (3,), 25, capa)
        areas |= area
        filas, columnas = np.nonzero(area)
        dentro = rellenos & cerca(area)
        df, dc = np.nonzero(dentro)
        check(dentro.sum() > 0.1 * area.sum(), f"rellenos layer {capa}: {dentro.sum()} pixels drawn in the area")
        if len(df):
            for lado, suyo, nuestro in (("top", filas.min(), df.min()), ("bottom", filas.max(), df.max()),
                                        ("left", columnas.min(), dc.min()), ("right", columnas.max(), dc.max())):
                check(abs(int(suyo) - int(nuestro)) <= 2,
                      f"rellenos layer {capa}: {lado} side drawn at {nuestro}, GDAL's at {suyo}")
    linea = gdal(carpeta, "rellenos", (4,), 25)
    otros = rellenos & ~cerca(areas) & ~cerca(cerca(linea))
    check(otros.sum() == 0, f"rellenos: {otros.sum()} pixels drawn outside the areas and the wide line")
    print(f"rellenos: {otros.sum()} pixels outside the areas and the line")

    # Points: symbols are centred on their points; labels start at theirs.
    for nombre in ("simbolos", "etiquetas"):
        pintura = pintado(dorado(nombre))
        sitios = [(n, *pixel(lon, lat, 25)) for n, lon, lat in puntos(nombre)]
        blobs = manchas(pintura)
        check(len(blobs) == len(sitios), f"{nombre}: {len(blobs)} marks drawn for {len(sitios)} points")
        for etiqueta, x, y in sitios:
            if nombre == "simbolos":
                centrado = [b for b in blobs if abs((b[1].min() + b[1].max()) / 2 - x) <= 2 and
                            abs((b[0].min() + b[0].max()) / 2 - y) <= 2]
                check(len(centrado) == 1, f"{nombre}: no symbol centred on ({x:.0f}, {y:.0f})")
            else:
                # The label's text runs right from the point, its baseline at the point.
                suyo = [b for b in blobs if abs(b[1].min() - x) <= 3 and abs(b[0].max() - y) <= 5]
                check(len(suyo) == 1, f"{nombre}: no label {etiqueta} starting at ({x:.0f}, {y:.0f})")
                if suyo:
                    ancho = suyo[0][1].max() - suyo[0][1].min()
                    check(5 * len(etiqueta) <= ancho <= 9 * len(etiqueta),
                          f"{nombre}: label {etiqueta} {ancho} px wide")
finish()
