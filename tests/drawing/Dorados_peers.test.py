"""The golden pictures of zarvo-draw (tests/drawing/golden) against peers that draw
what the runner's scenes ask for. The C++ tests compare a golden copy with what the
program draws now; this test catches a golden copy that was wrong from the start.
(The kilometre grids are held to PROJ by Rejilla_proj.test.py through the same
views.)

- grid_graticule.png: the half-degree meridians and parallels PROJ puts in the
  UTM 31N view (centre 2.5,41.5, 600 m/px) and the drawn grid lines lie within 1 px
  of each other, away from the labels, the compass and the scale bar;
- raster16_cased.png: the ten variable-width wedges are the quadrilaterals of their
  end widths, ends square to the major axis (Pillow), the later over the earlier, and the cased roads cover the
  band of their width along their path (round joins and ends);
- scene.png: the filled disc, the self-crossing star (alternate fill), the polygon
  with a hole (Pillow), and the gradients' colours interpolated linearly between their
  vertices (numpy: rectangles along x or y, the triangle by barycentric weights)."""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from dorados_peer import vista  # noqa: E402

DORADOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")


def dorado(nombre):
    return np.array(Image.open(os.path.join(DORADOS, nombre)).convert("RGB")).astype(int)


def de_color(imagen, color, tolerancia):
    return np.all(np.abs(imagen - np.array(color)) <= tolerancia, axis=2)


def cerca(mascara, radio):
    return ndimage.binary_dilation(mascara, iterations=radio)


def figura(tamanyo, dibuja):
    im = Image.new("1", tamanyo, 0)
    dibuja(ImageDraw.Draw(im))
    return np.array(im, dtype=bool)


def coincide(nombre, pintura, peer, minimo=0.995):
    """The pixels in the peer's shape or painted around it, 2 px either side of its
    edges left out: the share where both agree."""
    zona = ~(cerca(peer, 2) & cerca(~peer, 2)) & (peer | (pintura & cerca(peer, 8)))
    acuerdo = (pintura == peer)[zona].mean()
    check(peer.sum() > 200, f"{nombre}: the peer's shape has {peer.sum()} pixels")
    check(acuerdo >= minimo, f"{nombre}: painted pixels agree with the peer's on {acuerdo:.4f} < {minimo}")


def graticula():
    imagen = dorado("grid_graticule.png")
    ancho, alto, mpp = 500, 400, 600
    pixel = vista("EPSG:32631", 2.5, 41.5, mpp, ancho, alto)

    def lineas(d):
        for lon in np.arange(0.5, 4.51, 0.5):
            d.line([pixel(lon, lat) for lat in np.arange(40, 43.01, 0.01)], fill=1)
        for lat in np.arange(40.5, 42.51, 0.5):
            d.line([pixel(lon, lat) for lon in np.arange(0, 5.01, 0.01)], fill=1)

    peer = figura((ancho, alto), lineas)
    dibujo = de_color(imagen, (150, 150, 150), 0) | de_color(imagen, (150, 120, 70), 0)
    # Away from the picture's border and from the dark labels, compass and scale bar.
    zona = np.zeros_like(peer)
    zona[20:alto - 20, 20:ancho - 20] = True
    zona &= ~cerca(np.all(imagen < 100, axis=2), 3)
    dibujados = (dibujo & cerca(peer, 1) & zona).sum() / max(1, (dibujo & zona).sum())
    de_proj = (peer & cerca(dibujo, 1) & zona).sum() / max(1, (peer & zona).sum())
    print(f"graticule: drawn near PROJ's {dibujados:.4f}, PROJ's near drawn {de_proj:.4f}")
    check((peer & zona).sum() > 1500, "graticule: PROJ's lines barely in the view")
    check(dibujados >= 0.995 and de_proj >= 0.995, "graticule: drawn lines and PROJ's apart")


def cunya(tamanyo, p, w1, q, w2):
    """A band whose width across it goes from w1 at p to w2 at q, its ends cut square to
    its major axis: the quadrilateral of those ends."""
    p, q = np.array(p, float), np.array(q, float)
    d = np.abs(q - p)
    mayor = 0 if d[0] >= d[1] else 1
    a = np.zeros(2)
    a[1 - mayor] = np.hypot(d[0], d[1]) / d[mayor] / 2  # half the extent across per unit of width
    esquinas = [p + a * w1, q + a * w2, q - a * w2, p - a * w1]
    return figura(tamanyo, lambda dib: dib.polygon([tuple(e) for e in esquinas], fill=1))


def casadas():
    imagen = dorado("raster16_cased.png")
    tamanyo = (640, 480)

    def color_de(i):  # the runner's colour i
        return 40 + (i * 67) % 200, 30 + (i * 113) % 210, 20 + (i * 29) % 220

    # 5-6-5 colours: a few levels off.
    for i in range(5):
        primera = cunya(tamanyo, (40 + 120 * i, 330), 3, (90 + 120 * i, 470), 28)
        segunda = cunya(tamanyo, (20 + 120 * i, 440), 24, (110 + 120 * i, 370), 4)
        coincide(f"wedge {i} a", de_color(imagen, color_de(3 * i + 1), 10), primera & ~segunda)
        coincide(f"wedge {i} b", de_color(imagen, color_de(3 * i + 2), 10), segunda)
    camino = [(30, 60), (200, 40), (330, 150), (420, 90), (610, 130)]
    carretera = de_color(imagen, (120, 60, 20), 10) | de_color(imagen, (250, 200, 60), 10)
    bandas = np.zeros_like(carretera)
    for ancho, dy in ((18, 0), (14, 120), (7, 220)):
        puntos = [(x, y + dy) for x, y in camino]

        def banda(d):
            d.line(puntos, fill=1, width=ancho, joint="curve")
            for x, y in (puntos[0], puntos[-1]):
                d.ellipse((x - ancho / 2, y - ancho / 2, x + ancho / 2, y + ancho / 2), fill=1)

        suya = figura(tamanyo, banda)
        bandas |= suya
        coincide(f"road {ancho} px", carretera & cerca(suya, 4), suya, 0.99)
    fuera = (carretera & ~cerca(bandas, 2)).sum()
    check(fuera == 0, f"roads: {fuera} pixels of their colours off their bands")


def escena():
    imagen = dorado("scene.png")
    tamanyo = (640, 480)
    coincide("disc", de_color(imagen, (0, 255, 0), 40), figura(tamanyo, lambda d: d.ellipse((507, 27, 543, 63), fill=1)))
    estrella = figura(tamanyo, lambda d: d.polygon([(520, 120), (540, 75), (560, 120), (510, 92), (570, 92)], fill=1))
    coincide("star", de_color(imagen, (0, 255, 255), 40), estrella)
    hueco = figura(tamanyo, lambda d: d.polygon([(580, 80), (630, 80), (630, 120), (580, 120)], fill=1)) & ~figura(
        tamanyo, lambda d: d.polygon([(595, 90), (615, 90), (615, 110), (595, 110)], fill=1))
    coincide("polygon with a hole", de_color(imagen, (255, 0, 255), 40), hueco)

    # Gradients: red to blue along x over 250..370, green to yellow along y over
    # 245..275, and the triangle red (250,340), green (310,285), blue (370,340).
    ys, xs = np.mgrid[247:274, 252:368]
    t = (xs + 0.5 - 250) / 120
    esperado = np.stack([255 * (1 - t), 0 * t, 255 * t], axis=-1)
    error = np.abs(imagen[ys, xs] - esperado).max()
    check(error <= 8, f"horizontal gradient: {error:.0f} levels off")
    ys, xs = np.mgrid[247:274, 382:488]
    t = (ys + 0.5 - 245) / 30
    esperado = np.stack([255 * t, 255 + 0 * t, 0 * t], axis=-1)
    error = np.abs(imagen[ys, xs] - esperado).max()
    check(error <= 8, f"vertical gradient: {error:.0f} levels off")
    a, b, c = np.array([250, 340.0]), np.array([310, 285.0]), np.array([370, 340.0])
    ys, xs = np.mgrid[285:340, 250:370]
    p = np.stack([xs + 0.5, ys + 0.5], axis=-1)
    m = np.array([b - a, c - a]).T
    wb, wc = np.moveaxis(np.linalg.solve(m, (p - a)[..., None])[..., 0], -1, 0)
    wa = 1 - wb - wc
    dentro = (wa > 0.05) & (wb > 0.05) & (wc > 0.05)
    # The translucent polygon crosses the triangle's right part: leave it out.
    dentro &= ~figura(tamanyo, lambda d: d.polygon([(330, 300), (420, 290), (440, 340), (340, 345)], fill=1))[ys, xs]
    esperado = np.stack([255 * wa, 255 * wb, 255 * wc], axis=-1)
    error = np.abs(imagen[ys, xs] - esperado)[dentro].max()
    check(dentro.sum() > 1000 and error <= 10, f"triangle gradient: {error:.0f} levels off on {dentro.sum()} px")


graticula()
casadas()
escena()
finish()
