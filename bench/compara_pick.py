#!/usr/bin/python3
"""What "zarvo-view pick" answers, compared between two builds on the same pixels of
a 1920 x 1080 view of a GPX file: most pixels are taken on the drawn track (from
"zarvo-view render" of the file, a few pixels aside), the rest anywhere. Prints the
pixels whose answers differ and the count of equal ones.

  /usr/bin/python3 bench/compara_pick.py BUILD_BEFORE BUILD_AFTER FILE.gpx [--pixels N] [--jobs N]

Release builds are the ones to use: each pick opens and paints the file."""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

from PIL import Image

ANCHO, ALTO = 1920, 1080


def pixeles(build, gpx, n, tmp):
    png = os.path.join(tmp, "vista.png")
    subprocess.run([os.path.join(build, "bin", "zarvo-view"), "render", "--size", f"{ANCHO}x{ALTO}", gpx, png],
                   check=True, capture_output=True)
    imagen = Image.open(png).convert("RGB")
    fondo = imagen.getpixel((0, 0))
    dibujados = [(x, y) for y in range(0, ALTO, 2) for x in range(0, ANCHO, 2) if imagen.getpixel((x, y)) != fondo]
    rng = random.Random(7)
    elegidos = []
    for _ in range(n):
        if dibujados and rng.random() < 0.7:
            x, y = rng.choice(dibujados)
            x = min(max(x + rng.randint(-3, 3), 0), ANCHO - 1)
            y = min(max(y + rng.randint(-3, 3), 0), ALTO - 1)
        else:
            x, y = rng.randrange(ANCHO), rng.randrange(ALTO)
        elegidos.append((x, y))
    return elegidos


def pick(build, gpx, xy):
    r = subprocess.run([os.path.join(build, "bin", "zarvo-view"), "pick", f"{xy[0]},{xy[1]}", "--size",
                        f"{ANCHO}x{ALTO}", gpx], capture_output=True, text=True)
    return f"exit {r.returncode}\n{r.stdout}"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("antes")
    p.add_argument("despues")
    p.add_argument("gpx")
    p.add_argument("--pixels", type=int, default=1000)
    p.add_argument("--jobs", type=int, default=4)
    args = p.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        os.environ["ZARVOGPS_HOME"] = tmp
        elegidos = pixeles(args.despues, args.gpx, args.pixels, tmp)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as ejecutor:
            antes = list(ejecutor.map(lambda xy: pick(args.antes, args.gpx, xy), elegidos))
            despues = list(ejecutor.map(lambda xy: pick(args.despues, args.gpx, xy), elegidos))
    iguales = aciertos = 0
    for xy, a, d in zip(elegidos, antes, despues):
        if a == d:
            iguales += 1
            aciertos += "\nhit none\n" not in a
        else:
            print(f"DIFFERS at {xy}:\n{a}---\n{d}")
    print(f"{iguales} of {len(elegidos)} pixels answer alike ({aciertos} of them hit an object)")
    sys.exit(0 if iguales == len(elegidos) else 1)


if __name__ == "__main__":
    main()
