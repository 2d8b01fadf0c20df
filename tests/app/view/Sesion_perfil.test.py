"""zarvo-view session-save and session-open against PROJ (cs2cs) and gpsbabel.

A session of tri.igc, ozi.wpt and a route saved as a profile (.cjt) and reopened
gives the same sets and view (the centre within a pixel, which is how the view is
placed, the metres per pixel within 0.1 %); the two UTM corners the profile holds
are cs2cs's UTM of the corners the view prints, to the whole metre. The route is the
first route of ozi.rte in a GPX file of its own: a route read from an OziExplorer
file has no file name, so that a profile cannot list it. The same data saved as GPX are read
by gpsbabel with the numbers of track points, waypoints and route points gpsbabel
reads from the original files. A profile of a newer version is refused."""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
TRI = os.path.join(DATOS, "flights", "tri.igc")
WPT = os.path.join(DATOS, "gpsbabel", "ozi.wpt")
RTE = os.path.join(DATOS, "gpsbabel", "ozi.rte")


def ejecuta(orden, *args):
    return subprocess.run([os.path.join(BIN, "zarvo-view"), orden] + list(args), capture_output=True, text=True)


def estado(p):
    valores = {}
    for linea in p.stdout.splitlines():
        clave, _, valor = linea.partition(" ")
        valores[clave] = valor
    return valores


def utm(lon, lat, zona):
    """UTM of a position in a zone such as "31T" (bands below N are southern)."""
    sur = ["+south"] if zona[2:] < "N" else []
    out = subprocess.run(["cs2cs", "-f", "%.4f", "+proj=longlat", "+datum=WGS84", "+to", "+proj=utm",
                          f"+zone={int(zona[:2])}", *sur, "+datum=WGS84"], input=f"{lon:.9f} {lat:.9f}\n",
                         capture_output=True, text=True, check=True).stdout
    return tuple(float(v) for v in out.split()[:2])


def metros(a, b):
    """East and north metres from a to b (near enough for a view's width)."""
    lon1, lat1 = a
    lon2, lat2 = b
    return (lon2 - lon1) * 111320 * math.cos(math.radians(lat1)), (lat2 - lat1) * 111130


def cuenta_gpsbabel(formato, fichero, etiqueta, primera_pista=False):
    gpx = subprocess.run(["gpsbabel", "-i", formato, "-f", fichero, "-o", "gpx", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout
    if primera_pista:
        gpx = gpx.split("</trk>")[0]
    return gpx.count("<" + etiqueta + ">") + gpx.count("<" + etiqueta + " ")


def main():
    with tempfile.TemporaryDirectory(prefix="zarvo_sesion_") as carpeta:
        comprueba(carpeta)
    finish()


def comprueba(carpeta):
    propia = os.path.join(carpeta, "own.gpx")
    p = subprocess.run([os.path.join(BIN, "zarvo-wpt"), "route-convert", RTE, propia], capture_output=True, text=True)
    check(p.returncode == 0, f"route-convert: {p.stderr}")

    perfil = os.path.join(carpeta, "s.cjt")
    p = ejecuta("session-save", TRI, WPT, propia, perfil)
    check(p.returncode == 0, f"session-save: {p.stderr}")
    antes = estado(p)
    p = ejecuta("session-open", perfil)
    check(p.returncode == 0, f"session-open: {p.stderr}")
    despues = estado(p)
    print("saved:", antes)
    print("opened:", despues)
    check(antes.get("sets") == "charts=1 tracks=1 waypoints=1 routes=1", f"sets saved: {antes.get('sets')}")
    check(despues.get("sets") == antes.get("sets"), f"sets {despues.get('sets')} != {antes.get('sets')}")
    mpp = float(antes["mpp"])
    check(abs(float(despues["mpp"]) / mpp - 1) < 0.001, f"mpp {despues['mpp']} != {antes['mpp']}")
    centro = [tuple(float(v) for v in e["center"].split()) for e in (antes, despues)]
    # The view is placed on whole pixels: the centre moves less than one on each axis.
    este, norte = metros(*centro)
    print(f"centre moved {este:.2f} m east, {norte:.2f} m north ({este / mpp:.2f}, {norte / mpp:.2f} px)")
    check(abs(este) < mpp and abs(norte) < mpp, f"centre moved {este:.2f}, {norte:.2f} m: a pixel is {mpp} m")

    # Lines 6 to 11: easting, northing and zone of the south-west, then of the
    # north-east corner.
    with open(perfil, "rb") as f:
        lineas = f.read().decode().split("\r\n")
    check(lineas[0] == "VOID" and lineas[4] == "8", f"profile starts {lineas[:5]}")
    lon1, lat1, lon2, lat2 = (float(v) for v in antes["corners"].split())
    for (lon, lat), (este, norte, zona) in zip([(lon1, lat2), (lon2, lat1)], [lineas[5:8], lineas[8:11]]):
        x, y = utm(lon, lat, zona)
        print(f"corner {lon} {lat}: profile {este} {norte} {zona}, cs2cs {x:.3f} {y:.3f}")
        # Whole metres, with the printed corners' seven decimals of slack.
        check(abs(int(este) - x) <= 0.52 and abs(int(norte) - y) <= 0.52, f"corner {este} {norte} != {x} {y}")

    gpx = os.path.join(carpeta, "s.gpx")
    p = ejecuta("session-save", TRI, WPT, RTE, gpx)
    check(p.returncode == 0, f"session-save gpx: {p.stderr}")
    for etiqueta, formato, original, primera in (("trkpt", "igc", TRI, True), ("wpt", "ozi", WPT, False),
                                                 ("rtept", "ozi", RTE, False)):
        esperado = cuenta_gpsbabel(formato, original, etiqueta, primera)
        leido = cuenta_gpsbabel("gpx", gpx, etiqueta)
        print(f"{etiqueta}: {leido} in the session, {esperado} in {os.path.basename(original)}")
        check(esperado > 0 and leido == esperado, f"{etiqueta}: {leido} != {esperado}")

    nuevo = os.path.join(carpeta, "v9.cjt")
    with open(nuevo, "w") as f:
        f.write("VOID\r\n0\r\n0\r\n9\r\n")
    p = ejecuta("session-open", nuevo)
    check(p.returncode == 1 and p.stderr.startswith("error: ") and "newer version" in p.stderr,
          f"version 9: {p.returncode} {p.stderr}")
    p = ejecuta("session-save", TRI, os.path.join(carpeta, "s.xyz"))
    check(p.returncode == 1 and "Unknown file format: " in p.stderr, f"unknown format: {p.stderr}")


main()
