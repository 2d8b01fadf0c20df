"""zarvo-vmap trace on lines that ImageMagick draws (-draw line, 1 to 3 px wide, at
angles from 0° to 80°, without antialiasing) on white: the walk starts on the line's
first pixel and is given its last one; every point it gives lies within 2 px of the
drawn line, and the given end point comes last."""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")


def distancia(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / (ax * ax + ay * ay)))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * ay)


with tempfile.TemporaryDirectory() as d:
    for ancho in (1, 2, 3):
        for angulo in range(0, 81, 10):
            a = (20, 20)
            largo = 160
            b = (round(20 + largo * math.cos(math.radians(angulo))), round(20 + largo * math.sin(math.radians(angulo))))
            imagen = os.path.join(d, f"l{ancho}_{angulo}.png")
            subprocess.run(["convert", "-size", "200x200", "xc:white", "+antialias", "-stroke", "black",
                            "-strokewidth", str(ancho), "-draw", f"line {a[0]},{a[1]} {b[0]},{b[1]}",
                            "-type", "TrueColor", imagen], check=True)
            p = subprocess.run([VMAP, "trace", imagen, f"{a[0]},{a[1]}", f"{b[0]},{b[1]}"], capture_output=True,
                               text=True)
            caso = f"width {ancho} angle {angulo}"
            check(p.returncode == 0, f"{caso}: {p.stderr}")
            lineas = p.stdout.split("\n")[:-1]
            check(lineas[-1:] == ["ok"], f"{caso}: {lineas[-1:]}")
            puntos = [tuple(map(float, l.split()[1:])) for l in lineas if l.startswith("point")]
            check(len(puntos) > 10, f"{caso}: {len(puntos)} points")
            lejos = [q for q in puntos if distancia(q, a, b) > 2]
            check(not lejos, f"{caso}: points off the line {lejos[:3]}")
            check(puntos[-1:] == [(float(b[0]), float(b[1]))], f"{caso}: last {puntos[-1:]}")
            # The walk arrived: its last own point lies next to the end.
            if len(puntos) > 2:
                q = puntos[-2]
                check(abs(q[0] - b[0]) < 3 and abs(q[1] - b[1]) < 4, f"{caso}: stopped at {q}")

finish()
