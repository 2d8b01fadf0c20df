"""The goldens of the 3-D view held to a numpy pinhole camera, on the golden files
themselves: the camera (and a model's placement) that zarvo-3d prints for the very
command that wrote each golden, and the geometry from an independent source (the
model files read by modelos_numpy.py, the 3DS cube read by assimp, the primitives'
sizes). Each object's drawn pixels must be its projected silhouette (extents and
centroid within 3 px, 90 % of each within 2 px of the other), and the same check must
fail on the golden moved by 4 px each way.

- models/*.png: the five built-in models turned 30 degrees, and cube.3ds (pitch -80
  held at -60, roll 40, scale 0.7; the quarter turn of 3DS models);
- primitives.png: the cone, the sphere, the ring, the textured face (less what the
  sphere hides) and the wavy band, each by its colour;
- the compass of every golden (render_tri.png too, where it is the only thing placed:
  the terrain's far edge is the tiles' own reach): the compass model in the window's
  corner, laid as the camera's heading and pitch say, and its red needle and letter,
  which turn with the heading."""

import os
import subprocess
import sys

import numpy as np
from PIL import Image
from scipy import ndimage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, runner, scratch  # noqa: E402
from dorados_peer import cerca, desplazada, difiere_silueta  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from camara_numpy import lee_camara, pinhole  # noqa: E402
from modelos_numpy import lee_3di, muestras, muestras_triangulo  # noqa: E402

BIN = sys.argv[1]
ZARVO = os.path.join(BIN, "zarvo-3d")
FUENTE = os.environ["ZARVO_SOURCE_DIR"]
DATOS = os.path.join(FUENTE, "tests", "data", "view3d")
MODELOS = os.path.join(FUENTE, "data", "symbols", "3d")
TMP = scratch()


def R(eje, grados):
    c, s = np.cos(np.radians(grados)), np.sin(np.radians(grados))
    return {"x": np.array([[1, 0, 0], [0, c, -s], [0, s, c]]),
            "y": np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]]),
            "z": np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])}[eje]


def vector(texto):
    return np.array([float(v) for v in texto.split()])


def mascara(x, y, ancho, alto):
    m = np.zeros((alto, ancho), dtype=bool)
    dentro = (x >= 0) & (x < ancho) & (y >= 0) & (y < alto)
    m[y[dentro].astype(int), x[dentro].astype(int)] = True
    return m


def golden(nombre):
    return np.asarray(Image.open(os.path.join(DATOS, nombre)).convert("RGB")).astype(int)


def fondo(imagen, color_en, umbral=30):
    """The pixels whose colour is off the background colour found at color_en (row, column)."""
    return np.abs(imagen - imagen[color_en]).sum(axis=2) > umbral


def comprueba(nombre, imagen, dibujado, peer):
    """dibujado(picture) gives the drawn pixels of the object; the golden must match the
    peer's silhouette and the golden moved by a few pixels must not."""
    faltas = difiere_silueta(dibujado(imagen), peer)
    print(f"{nombre}: {'; '.join(faltas) if faltas else 'as the peer'}")
    check(not faltas, f"{nombre}: {'; '.join(faltas)}")
    for dx, dy in ((4, 0), (-4, 0), (0, 4), (0, -4)):
        check(difiere_silueta(dibujado(desplazada(imagen, dx, dy)), peer),
              f"{nombre}: the golden moved by ({dx}, {dy}) px still passes")


def esquina(ancho, alto):
    """The compass's corner of the window."""
    m = np.zeros((alto, ancho), dtype=bool)
    m[int(0.75 * alto):, :int(0.25 * ancho)] = True
    return m


def brujula(ancho, alto, rumbo, cabeceo, rojo=False):
    """The compass model (or its red needle and letter) in overlay coordinates (x and
    y from -1 to 1): moved to (-0.8, -0.8), x scaled by height / width, turned about x
    by 90 degrees less the pitch and about z by the heading plus 180, z mirrored, at
    1/50 (windows over 500 px high: 1/50 of 500 / height)."""
    puntos = np.vstack([muestras(t, v, n) for t, v, n, color, _ in lee_3di(os.path.join(MODELOS, "brujula.3di"))
                        if not rojo or color == (230, 30, 30)])
    escala = 0.02 * (500 / alto if alto > 500 else 1)
    p = escala * puntos * np.array([1, 1, -1])
    p = p @ (R("x", 90 - cabeceo) @ R("z", rumbo + 180)).T
    x = p[:, 0] * alto / ancho - 0.8
    y = p[:, 1] - 0.8
    return mascara((x + 1) / 2 * ancho, (1 - y) / 2 * alto, ancho, alto)


def comprueba_brujula(nombre, imagen, rumbo, cabeceo):
    """The compass of a window whose camera has the heading and pitch: the whole
    model, and its red needle and letter, which show the heading."""
    alto, ancho = imagen.shape[:2]
    zona = esquina(ancho, alto)
    fila, columna = alto - 1, int(0.25 * ancho) - 1
    comprueba(f"{nombre} compass", imagen, lambda im: fondo(im, (fila, columna)) & zona,
              brujula(ancho, alto, rumbo, cabeceo))
    comprueba(f"{nombre} compass's north", imagen,
              lambda im: (im[..., 0] > im[..., 1] + 80) & (im[..., 0] > im[..., 2] + 80) & zona,
              brujula(ancho, alto, rumbo, cabeceo, rojo=True))


def modelo(cam, puntos, ancho, alto, rumbo=0, cabeceo=0, alabeo=0):
    """Model points where the runner's placement puts them: origin + scale x
    Rz(heading) Ry(-roll / 2) Rx(pitch held to +-60) (point - middle), projected."""
    giro = R("z", rumbo) @ R("y", -alabeo / 2) @ R("x", max(-60, min(60, cabeceo)))
    mundo = vector(cam["origin"]) + float(cam["scale"]) * (puntos - vector(cam["middle"])) @ giro.T
    x, y, _ = pinhole(cam, mundo, ancho, alto)
    return mascara(x, y, ancho, alto)


def dibujado_modelo(imagen):
    """What differs from the ground, but the sky's band, the compass and the clouds."""
    alto, ancho = imagen.shape[:2]
    m = fondo(imagen, (alto // 2, 5))
    m[:int(0.11 * alto)] = False
    return m & ~esquina(ancho, alto)


W, H = 240, 180
for nombre in ("parapente", "waypoint", "helicoptero", "box", "brujula"):
    cam = lee_camara(runner(ZARVO, "model-render", "--size", f"{W}x{H}", "--heading", "30",
                            os.path.join(BIN, "..", "data", "symbols", "3D", f"{nombre}.3di"),
                            os.path.join(TMP, "m.png")))
    peer = np.zeros((H, W), dtype=bool)
    for tipo, v, n, _, grosor in lee_3di(os.path.join(MODELOS, f"{nombre}.3di")):
        m = modelo(cam, muestras(tipo, v, n), W, H, rumbo=30)
        if tipo in ("LINE", "CIRCLE") and grosor > 1:
            m = ndimage.binary_dilation(m, np.ones((grosor, grosor)))
        peer |= m
    imagen = golden(os.path.join("models", f"{nombre}.png"))
    comprueba(f"{nombre}.png", imagen, dibujado_modelo, peer)
    comprueba_brujula(f"{nombre}.png", imagen, 210, 25)

# The 3DS cube by assimp: a file point (x, y, z) is (x, z, -y) in assimp's OBJ and
# (y, -x, z) in model coordinates.
cubo = os.path.join(DATOS, "models", "cube.3ds")
obj = os.path.join(TMP, "cube.obj")
subprocess.run(["assimp", "export", cubo, obj], check=True, capture_output=True)
vertices, caras = [], []
with open(obj) as f:
    for linea in f:
        partes = linea.split()
        if partes and partes[0] == "v":
            ax, ay, az = (float(v) for v in partes[1:4])
            vertices.append((-az, -ax, ay))
        elif partes and partes[0] == "f":
            caras.append([int(p.split("/")[0]) - 1 for p in partes[1:]])
vertices = np.array(vertices)
check(len(caras) == 12, f"cube.3ds: assimp read {len(caras)} faces")
puntos = np.vstack([muestras_triangulo(vertices[c]) for c in caras])
cam = lee_camara(runner(ZARVO, "model-render", "--size", f"{W}x{H}", "--pitch", "-80", "--roll", "40",
                        "--scale", "0.7", cubo, os.path.join(TMP, "c.png")))
imagen = golden(os.path.join("models", "cube_3ds.png"))
comprueba("cube_3ds.png", imagen, dibujado_modelo, modelo(cam, puntos, W, H, cabeceo=-80, alabeo=40))
comprueba_brujula("cube_3ds.png", imagen, 210, 25)

# The primitives at their sizes about the view's reference point, under the camera
# of 6.5 E 45.5 N, 1400, heading 200, pitch 35.
W, H = 800, 600
cam = lee_camara(runner(ZARVO, "primitives", os.path.join(TMP, "p.png")))
origen = vector(cam["origin"])


def vista(puntos):
    x, y, _ = pinhole(cam, origen + puntos, W, H)
    return mascara(x, y, W, H)


cono = vista(muestras("CONE", [np.array([-250, 50, 0.0]), np.array([-250, 50, 200.0])], [60, 0]))
esfera = vista(muestras("SPHERE", [np.array([0, 50, 80.0])], [80]))
anillo = (vista(muestras("DISK", [np.array([250, 50, 5.0]), np.array([0, 0, 1.0])], [90])) &
          ~vista(muestras("DISK", [np.array([250, 50, 5.0]), np.array([0, 0, 1.0])], [40])))
cara = vista(muestras("QUAD", [np.array(p, dtype=float) for p in
                               ((-150, 250, 0), (150, 250, 0), (150, 250, 200), (-150, 250, 200))], []))
banda = np.zeros((H, W), dtype=bool)
for i in range(7):
    # The strip's quads: x every 100 m, y from -300 to -200, z waving as 30 sin i.
    esquinas = [np.array([-400 + 100 * j, y, 30 * np.sin(j)])
                for j, y in ((i, -300), (i + 1, -300), (i + 1, -200), (i, -200))]
    banda |= vista(muestras("QUAD", esquinas, []))
ejes = np.zeros((H, W), dtype=bool)
for eje in np.eye(3):
    ejes |= vista(muestras("LINE", [np.array([300, -150, 0.0]), np.array([300, -150, 0]) + 100 * eje], []))
imagen = golden("primitives.png")
clases = {
    # Reds and greens however dark their shading makes them (not the blends of the
    # checkerboard's yellow and blue).
    "cone": (cono, lambda r, g, b: (r > g + 40) & (r > b + 40) & (b < 100)),
    "sphere": (esfera, lambda r, g, b: (g > r + 15) & (g > b + 15) & (b < 90)),
    "ring": (anillo, lambda r, g, b: (r > 150) & (b > 120)),
    # The checkerboard's yellow and blue, less what the sphere in front hides.
    "textured face": (cara & ~esfera, lambda r, g, b: ((r > 170) & (g > 170) & (b < 100)) |
                      ((b > 150) & (r < 80) & (g < 140))),
}
for nombre, (peer, clase) in clases.items():
    cerca_peer = cerca(peer, 15)
    comprueba(f"primitives.png {nombre}", imagen,
              lambda im, clase=clase, zona=cerca_peer: clase(im[..., 0], im[..., 1], im[..., 2]) & zona, peer)
# The band: whatever is off the ground near it, but the axes beside it.
zona_banda = cerca(banda, 15) & ~cerca(ejes, 6)
comprueba("primitives.png band", imagen, lambda im: fondo(im, (590, 400)) & zona_banda, banda & zona_banda)
comprueba_brujula("primitives.png", imagen, 200, 35)

# The frame over tri.igc from 5.87 E 45.30 N, 3000, heading 200, pitch 30: its compass.
comprueba_brujula("render_tri.png", golden("render_tri.png"), 200, 30)
finish()
