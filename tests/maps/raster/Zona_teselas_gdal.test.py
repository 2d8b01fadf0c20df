"""zarvo-map zone of a large tiled GeoTIFF against gdal_translate.

A 20000x20000 RGB GeoTIFF with its .tfw (a smooth pattern enlarged by
gdal_translate -outsize, tiled) is read by tiles:
- zones at 1:1 equal gdal_translate -srcwin exactly, at the edges too;
- the whole image into 1024x1024 is within 12 per channel of gdal_translate
  -outsize -r average for at least 95 % of the pixels;
- 20 zones of 1024x768 at 1:1 and 20 at 1:16 in one run take at most 1.5 times
  gdal_translate's time on the same zones, with a peak resident memory under the
  80 MB of tiles plus 250 MB;
- with a slow remote source the first read returns before its tiles arrive and
  shows substitutes or the error tile, and the reads converge to the direct read;
- a large JPEG is read by tiles as well, equal to gdal_translate at 1:1;
- two sources of the same file name in two folders keep apart in the disk cache."""

import math
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import filas_bmp  # noqa: E402

BIN = sys.argv[1]
MAP = os.path.join(BIN, "zarvo-map")
LADO = 20000
PROY = ["--proj", "NUTM31"]


def patron(nombre, w):
    """A smooth RGB pattern as a binary PPM."""
    with open(nombre, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, w))
        fila = bytearray(3 * w)
        for y in range(w):
            cy = math.cos(y / 53.0)
            for x in range(w):
                fila[3 * x] = x % 256
                fila[3 * x + 1] = y % 256
                fila[3 * x + 2] = int(128 + 127 * math.sin(x / 37.0) * cy)
            f.write(fila)


def tiff(d, nombre, lado, *extra):
    ruta = os.path.join(d, nombre)
    subprocess.run(["gdal_translate", "-q", "-outsize", str(lado), str(lado), "-co", "TILED=YES", *extra,
                    os.path.join(d, "patron.ppm"), ruta], check=True)
    with open(ruta[:-4] + ".tfw", "w") as f:
        f.write("10\n0\n0\n-10\n430005\n4583995\n")
    return ruta


def zona(tif, x, y, w, h, dw, dh, salida, *extra):
    p = subprocess.run([MAP, "zone", *PROY, tif, "--src", f"{x},{y},{w},{h}", "--size", f"{dw}x{dh}", *extra,
                        salida], capture_output=True, text=True)
    check(p.returncode == 0, f"zone: {p.stdout}{p.stderr}")
    return p.stdout.splitlines()


def gdal(tif, x, y, w, h, dw, dh, salida, *extra):
    subprocess.run(["gdal_translate", "-q", "-of", "BMP", "-srcwin", str(x), str(y), str(w), str(h),
                    "-outsize", str(dw), str(dh), *extra, tif, salida], check=True)


def valor(lineas, clave):
    return [l.split()[1] for l in lineas if l.startswith(clave + " ")][-1]


def uno_a_uno(d, tif):
    for x, y, w, h in [(5000, 7000, 1024, 768), (0, 0, 300, 200), (LADO - 700, LADO - 333, 700, 333)]:
        nuestra, suya = os.path.join(d, "n.bmp"), os.path.join(d, "g.bmp")
        lineas = zona(tif, x, y, w, h, w, h, nuestra)
        gdal(tif, x, y, w, h, w, h, suya)
        check(valor(lineas, "layer") == "0", f"layer at 1:1: {lineas}")
        check(filas_bmp(nuestra) == filas_bmp(suya), f"1:1 zone {x},{y} {w}x{h} differs from gdal_translate")


def alejada(d, tif):
    nuestra, suya = os.path.join(d, "n.bmp"), os.path.join(d, "g.bmp")
    zona(tif, 0, 0, LADO, LADO, 1024, 1024, nuestra)
    gdal(tif, 0, 0, LADO, LADO, 1024, 1024, suya, "-r", "average")
    a, b = b"".join(filas_bmp(nuestra)), b"".join(filas_bmp(suya))
    buenos = sum(1 for i in range(0, len(a), 3)
                 if abs(a[i] - b[i]) <= 12 and abs(a[i + 1] - b[i + 1]) <= 12 and abs(a[i + 2] - b[i + 2]) <= 12)
    check(buenos >= 0.95 * len(a) / 3, f"zoomed out: {buenos / (len(a) / 3):.3f} of the pixels within 12")


def tiempos(d, tif):
    random.seed(7)
    zonas = [(random.randrange(LADO - 1024), random.randrange(LADO - 768), 1024, 768) for _ in range(20)]
    zonas += [(random.randrange(LADO - 16384), random.randrange(LADO - 12288), 16384, 12288) for _ in range(20)]
    lista = os.path.join(d, "zonas.txt")
    with open(lista, "w") as f:
        f.writelines(f"{x} {y} {w} {h}\n" for x, y, w, h in zonas)
    # Freed memory is not held back by the address sanitizer, so that the peak is the program's.
    entorno = dict(os.environ, ASAN_OPTIONS="quarantine_size_mb=0:" + os.environ.get("ASAN_OPTIONS", ""))
    t0 = time.monotonic()
    p = subprocess.run([MAP, "zone", *PROY, tif, "--zones", lista, "--size", "1024x768",
                        "--set", "Mapa/Maximum_MegaRAM_Cache_Maps=80"], capture_output=True, text=True, env=entorno)
    nuestro = time.monotonic() - t0
    check(p.returncode == 0, f"zones: {p.stdout}{p.stderr}")
    t0 = time.monotonic()
    for x, y, w, h in zonas:
        gdal(tif, x, y, w, h, 1024, 768, os.path.join(d, "g.bmp"))
    suyo = time.monotonic() - t0
    print(f"40 zones: ours {nuestro:.2f} s, gdal_translate {suyo:.2f} s; {p.stdout.strip()}")
    check(nuestro <= 1.5 * suyo, f"ours {nuestro:.2f} s against gdal_translate {suyo:.2f} s")
    rss = int(valor(p.stdout.splitlines(), "rss_kb")) * 1024
    check(rss < (80 + 250) * 1048576, f"peak resident memory {rss} bytes")
    check(int(valor(p.stdout.splitlines(), "memory")) <= 80 * 1048576 * 1.08, f"tile cache: {p.stdout}")


def lenta(d, tif):
    primera, ultima, directa = (os.path.join(d, n) for n in ("s0.bmp", "s1.bmp", "n.bmp"))
    t0 = time.monotonic()
    lineas = zona(tif, 3000, 3000, 1024, 768, 1024, 768, ultima, "--slow", "50", "--first", primera)
    completas = [float(l.split()[1]) for l in lineas if l.startswith("completeness ")]
    check(completas[0] < 1.0 and completas[-1] == 1.0, f"completeness {completas}")
    # Twenty tiles of 50 ms each: the first read did not wait for them.
    check(int(valor(lineas, "ms")) < 500, f"first read of the slow source: {lineas}")
    check(time.monotonic() - t0 > 0.5, "the tiles arrived later")
    zona(tif, 3000, 3000, 1024, 768, 1024, 768, directa)
    gris = bytes([152, 152, 152])
    inicial = b"".join(filas_bmp(primera))
    check(int(valor(lineas, "substitutes")) > 0 or gris in inicial, "first read without substitutes or marks")
    check(filas_bmp(ultima) == filas_bmp(directa), "the slow reads do not converge to the direct read")


def jpeg(d):
    jpg = os.path.join(d, "grande.jpg")
    subprocess.run(["gdal_translate", "-q", "-of", "JPEG", "-outsize", "3000", "3000", os.path.join(d, "patron.ppm"),
                    jpg], check=True)
    with open(jpg[:-4] + ".jgw", "w") as f:
        f.write("10\n0\n0\n-10\n430005\n4583995\n")
    nuestra, suya = os.path.join(d, "n.bmp"), os.path.join(d, "g.bmp")
    lineas = zona(jpg, 1000, 1500, 600, 400, 600, 400, nuestra)
    gdal(jpg, 1000, 1500, 600, 400, 600, 400, suya)
    check(valor(lineas, "layer") == "0" and int(valor(lineas, "tiles")) > 0, f"JPEG by tiles: {lineas}")
    check(filas_bmp(nuestra) == filas_bmp(suya), "1:1 zone of the JPEG differs from gdal_translate")


def disco(d):
    cache, home = os.path.join(d, "cache"), os.path.join(d, "home")
    os.makedirs(cache)
    os.makedirs(home)
    ajustes = ["--set", "Directorios/use_cache_webmaps=1", "--set", f"Directorios/CacheWebMaps={cache}"]
    for sub in ("a", "b"):
        os.makedirs(os.path.join(d, sub))
        orden = ["-b", "1", "-b", "2", "-b", "3"] if sub == "a" else ["-b", "3", "-b", "2", "-b", "1"]
        tif = tiff(d, os.path.join(sub, "map.tif"), 2500, *orden)
        zona(tif, 0, 0, 300, 300, 300, 300, os.path.join(d, sub + ".bmp"), "--disk", *ajustes)
    p = subprocess.run([MAP, "disk-cache", *ajustes], capture_output=True, text=True)
    check(p.returncode == 0, f"disk-cache: {p.stdout}{p.stderr}")
    entradas = [l.split()[1] for l in p.stdout.splitlines() if l.startswith("entry ")]
    bases = {e.split("-")[0] for e in entradas}
    check(len(entradas) == 8 and len(bases) == 2, f"two sources named map: {p.stdout}")
    total = sum(int(l.split()[2]) for l in p.stdout.splitlines() if l.startswith("entry "))
    check(p.stdout.splitlines()[-1] == f"total {total}", p.stdout)
    # The tiles come back from the disk, each source's own.
    for sub in ("a", "b"):
        otra = os.path.join(d, sub + "2.bmp")
        lineas = zona(os.path.join(d, sub, "map.tif"), 0, 0, 300, 300, 300, 300, otra, "--disk", *ajustes)
        check(valor(lineas, "tiles") == "0", f"{sub}: {lineas}")
        check(filas_bmp(otra) == filas_bmp(os.path.join(d, sub + ".bmp")), f"{sub} from the disk cache differs")


def main():
    d = scratch()
    os.environ.setdefault("ZARVOGPS_HOME", os.path.join(d, "home0"))
    os.makedirs(os.environ["ZARVOGPS_HOME"], exist_ok=True)
    patron(os.path.join(d, "patron.ppm"), 2000)
    tif = tiff(d, "grande.tif", LADO)
    uno_a_uno(d, tif)
    alejada(d, tif)
    tiempos(d, tif)
    lenta(d, tif)
    os.remove(tif)
    jpeg(d)
    disco(d)
    finish()


main()
