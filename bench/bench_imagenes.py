#!/usr/bin/env python3
"""Runs bench_imagenes and times Pillow and ImageMagick on the same files in the
same run: reading and writing an 8000 x 8000 24-bit BMP and a 4096 x 4096 GIF.

Usage: bench_imagenes.py BUILD_BIN_DIR   (a Release build's bin/ folder)
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import best  # noqa: E402

from PIL import Image

CONVERT = "/usr/bin/convert"



def main():
    bindir = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, ZARVO_BENCH_DIR=d)
        subprocess.run([os.path.join(bindir, "bench_imagenes")], env=env, check=True)
        bmp, gif = os.path.join(d, "zarvo_bench_8000.bmp"), os.path.join(d, "zarvo_bench_4096.gif")
        rows = []
        for name, path, ext in (("BMP 8000x8000x24", bmp, "bmp"), ("GIF 4096x4096x8", gif, "gif")):
            im = Image.open(path)
            im.load()
            out = os.path.join(d, "pil." + ext)
            rows.append((name, "Pillow read", best(lambda: Image.open(path).load())))
            rows.append((name, "Pillow write", best(lambda: im.save(out))))
            read = best(lambda: subprocess.run([CONVERT, path, "null:"], check=True))
            both = best(lambda: subprocess.run([CONVERT, path, os.path.join(d, "im." + ext)], check=True))
            rows.append((name, "ImageMagick read (process)", read))
            rows.append((name, "ImageMagick read+write (process)", both))
        for name, what, ms in rows:
            print(f"{name:18} {what:34} {ms:9.1f} ms")


if __name__ == "__main__":
    main()
