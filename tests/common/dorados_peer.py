"""What the peer checks of golden pictures share: the pixel a peer places a position
at in a view, the waypoints of a GPX file and the points of a route file, the lines
through pixels, the check that drawn lines follow the peer's and that each
waypoint's symbol is centred on its pixel."""

import re

import numpy as np
from PIL import Image, ImageDraw
from pyproj import Transformer
from scipy import ndimage

from comprobaciones import check


def vista(crs, lon, lat, mpp, ancho, alto):
    """The pixel function of a view in crs centred on lon, lat at mpp metres a pixel."""
    t = Transformer.from_crs("EPSG:4326", crs, always_xy=True)
    xc, yc = t.transform(lon, lat)

    def pixel(lo, la):
        x, y = t.transform(lo, la)
        return (x - xc) / mpp + ancho / 2, (yc - y) / mpp + alto / 2

    return pixel


def de_color(imagen, color, tolerancia=60):
    return np.all(np.abs(imagen - np.array(color)) <= tolerancia, axis=2)


def cerca(mascara, radio):
    return ndimage.binary_dilation(mascara, iterations=radio)


def trazos(tamanyo, *polilineas):
    """The one-pixel lines through the polylines' pixels in a picture of the size."""
    im = Image.new("1", tamanyo, 0)
    for p in polilineas:
        ImageDraw.Draw(im).line(p, fill=1)
    return np.array(im, dtype=bool)


def puntos_ruta(ruta):
    """A route file's waypoints (W) and leg geometry points (p), in order, as (kind, name, lon, lat)."""
    puntos = []
    with open(ruta, encoding="utf-8") as f:
        for linea in f:
            m = re.match(r"([Wp]) +(\S+)? *A ([\d.]+)º?N ([\d.]+)º?E", linea)
            if m:
                puntos.append((m[1], m[2], float(m[4]), float(m[3])))
    return puntos


def sin_marcas(tamanyo, pixeles):
    """The picture but the waypoints' symbols (25 x 25 px) and their labels to the right."""
    zona = np.ones((tamanyo[1], tamanyo[0]), dtype=bool)
    for x, y in pixeles:
        zona[max(0, int(y) - 12):max(0, int(y) + 13), max(0, int(x) - 12):max(0, int(x) + 70)] = False
    return zona


def sigue(nombre, dibujo, peer, zona):
    """Within the zone, every pixel of the peer's lines has a drawn pixel within 2 px
    and the drawn pixels (arrowheads too) lie within 8 px of the peer's lines."""
    de_peer = (peer & cerca(dibujo, 2) & zona).sum() / max(1, (peer & zona).sum())
    dibujados = (dibujo & cerca(peer, 8) & zona).sum() / max(1, (dibujo & zona).sum())
    print(f"{nombre}: peer's legs near drawn {de_peer:.4f}, drawn near the legs {dibujados:.4f}")
    check((peer & zona).sum() > 100 and (dibujo & zona).sum() > 100, f"{nombre}: nothing to compare")
    check(de_peer >= 0.99, f"{nombre}: the legs the peer places are drawn on {de_peer:.4f}")
    check(dibujados >= 0.99, f"{nombre}: drawn pixels near the legs {dibujados:.4f}")


def balizas_gpx(ruta):
    """The GPX file's waypoints as (name, lon, lat)."""
    with open(ruta, encoding="utf-8") as f:
        texto = f.read()
    return [(m[3], float(m[2]), float(m[1])) for m in re.finditer(r'lat="([\d.]+)" lon="([\d.]+)"><name>(\w+)', texto)]


def simbolos_centrados(nombre, imagen, sitios, sin_simbolo):
    """Each waypoint's symbol (the blob of dark outline nearest the point, within 8 px;
    red and green labels left out) centred within 2 px of the peer's pixel (name, x,
    y); the waypoint named sin_simbolo has none."""
    rojo = (imagen[..., 0] > 150) & (imagen[..., 1] < 120)
    verde = (imagen[..., 1] > imagen[..., 0] + 40) & (imagen[..., 1] > imagen[..., 2] + 40)
    oscuro = (imagen.sum(axis=2) < 450) & ~rojo & ~verde
    manchas, _ = ndimage.label(oscuro, structure=np.ones((3, 3)))
    ys, xs = np.nonzero(oscuro)
    check(len(sitios) >= 6, f"{nombre}: {len(sitios)} waypoints read")
    for baliza, x, y in sitios:
        d = np.hypot(xs + 0.5 - x, ys + 0.5 - y)
        if baliza == sin_simbolo:
            check(not (d <= 8).any(), f"{nombre}: a symbol drawn for {baliza}")
            continue
        check(d.min() <= 8, f"{nombre}: no symbol at {baliza} ({x:.0f}, {y:.0f})")
        if d.min() <= 8:
            fs, cs = np.nonzero(manchas == manchas[ys[d.argmin()], xs[d.argmin()]])
            cx, cy = (cs.min() + cs.max()) / 2, (fs.min() + fs.max()) / 2
            check(abs(cx - x) <= 2 and abs(cy - y) <= 2,
                  f"{nombre}: {baliza}'s symbol centred at ({cx:.1f}, {cy:.1f}), the peer's point ({x:.1f}, {y:.1f})")


def difiere_silueta(dibujo, peer, tolerancia=3, cobertura=0.9):
    """What keeps the drawn pixels from being the peer's silhouette (an empty list when
    nothing does): each side of their extents and their centroids within tolerancia px,
    and in each direction at least cobertura of the pixels within 2 px of the other's."""
    if dibujo.sum() < 20 or peer.sum() < 20:
        return [f"nothing to compare ({dibujo.sum()} drawn, {peer.sum()} peer pixels)"]
    faltas = []

    def caja(m):
        ys, xs = np.nonzero(m)
        return np.array([xs.min(), xs.max(), ys.min(), ys.max(), xs.mean(), ys.mean()])

    d, p = caja(dibujo), caja(peer)
    for nombre, a, b in zip(("left", "right", "top", "bottom", "centroid x", "centroid y"), d, p):
        if abs(a - b) > tolerancia:
            faltas.append(f"{nombre} {a:.1f} drawn, {b:.1f} by the peer")
    de_peer = (peer & cerca(dibujo, 2)).sum() / peer.sum()
    dibujados = (dibujo & cerca(peer, 2)).sum() / dibujo.sum()
    if de_peer < cobertura or dibujados < cobertura:
        faltas.append(f"peer near drawn {de_peer:.3f}, drawn near the peer {dibujados:.3f}")
    return faltas


def desplazada(imagen, dx, dy):
    """The picture moved by dx, dy pixels, the uncovered edge repeating its border."""
    alto, ancho = imagen.shape[:2]
    ys = np.clip(np.arange(alto) - dy, 0, alto - 1)
    xs = np.clip(np.arange(ancho) - dx, 0, ancho - 1)
    return imagen[ys][:, xs]
