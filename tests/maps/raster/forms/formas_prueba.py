"""What the raster form script tests share: zarvo-ui drive runs, the settings read
back with configparser, and two small UTM charts of the same area with different
images (BMP and OziExplorer MAP files made here)."""

import configparser
import os
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, ".."))
sys.path.insert(0, os.path.join(AQUI, "..", "..", "..", "common"))
from cartas_prueba import write_bmp, write_map  # noqa: E402
from comprobaciones import check, finish  # noqa: E402,F401

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]
INI = os.path.join(HOME, "gps.ini")


def drive(form, *args):
    """The lines zarvo-ui drive prints."""
    p = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", form, *args], capture_output=True, text=True)
    check(p.returncode == 0, f"drive {form} {' '.join(args)}: {p.stdout}{p.stderr}")
    return p.stdout.splitlines()


def settings(section):
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read(INI, encoding="latin-1")
    return dict(ini[section]) if ini.has_section(section) else {}


def write_settings(text):
    with open(INI, "w") as f:
        f.write(text)


def two_charts(folder, width=200, height=160, metres=1.0):
    """Charts a (red) and b (blue) over the same UTM 31 rectangle, metres per pixel
    as given; returns the two MAP files."""
    e0, n0 = 430000, 4600200
    pts = [(0, 0, e0, n0), (width, 0, e0 + width * metres, n0), (width, height, e0 + width * metres,
                                                                  n0 - height * metres),
           (0, height, e0, n0 - height * metres)]
    out = []
    for name, colour in (("a", lambda x, y: (255, x * 255 // width, 0)),
                         ("b", lambda x, y: (0, y * 255 // height, 255))):
        bmp = os.path.join(folder, name + ".bmp")
        write_bmp(bmp, width, height, colour)
        write_map(os.path.join(folder, name + ".map"), bmp, pts, width, height)
        out.append(os.path.join(folder, name + ".map"))
    return out
