"""zarvo-view state against gpsbabel and PROJ (cs2cs).

After opening tri.igc into an 800x600 view, the printed centre and metres per
pixel put the track's extent as gpsbabel reads it, projected with cs2cs on
Mercator, at 90 % of the limiting side of the view within 1 pixel, and inside the
view. Zooming and going back (--cmd 102,127) gives the same scale as no command and
the same centre within a pixel; 105 zooms leave a history of 101 views."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
ANCHO, ALTO = 800, 600


def estado(*args):
    p = subprocess.run([RUNNER, "state"] + list(args), capture_output=True, text=True)
    check(p.returncode == 0, f"state {args}: {p.stderr}")
    valores = {}
    for linea in p.stdout.splitlines():
        clave, _, valor = linea.partition(" ")
        valores[clave] = valor
    return valores


def extension_gpsbabel(fichero):
    out = subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", fichero, "-o", "unicsv", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    cabecera = out[0].split(",")
    ilat, ilon = cabecera.index("Latitude"), cabecera.index("Longitude")
    lats = [float(l.split(",")[ilat]) for l in out[1:]]
    lons = [float(l.split(",")[ilon]) for l in out[1:]]
    return min(lons), min(lats), max(lons), max(lats)


def mercator(puntos):
    texto = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in puntos)
    out = subprocess.run(["cs2cs", "-f", "%.4f", "+proj=longlat", "+datum=WGS84", "+to", "+proj=merc",
                          "+datum=WGS84"], input=texto, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def main():
    v = estado(TRI)
    check(v.get("sets") == "charts=1 tracks=1 waypoints=0 routes=0", f"sets: {v.get('sets')}")
    check(v.get("zooms") == "0", f"zooms after opening: {v.get('zooms')}")
    lon_c, lat_c = (float(x) for x in v["center"].split())
    mpp = float(v["mpp"])
    lon1, lat1, lon2, lat2 = extension_gpsbabel(TRI)
    (xc, yc), (x1, y1), (x2, y2) = mercator([(lon_c, lat_c), (lon1, lat1), (lon2, lat2)])
    # Pixels of the extent's corners relative to the view's top-left corner.
    px1, px2 = ANCHO / 2 + (x1 - xc) / mpp, ANCHO / 2 + (x2 - xc) / mpp
    py1, py2 = ALTO / 2 - (y2 - yc) / mpp, ALTO / 2 - (y1 - yc) / mpp
    ancho, alto = px2 - px1, py2 - py1
    limitado_ancho = ancho / ANCHO >= alto / ALTO
    lado, esperado = (ancho, 0.9 * ANCHO) if limitado_ancho else (alto, 0.9 * ALTO)
    print(f"extent {ancho:.2f} x {alto:.2f} px, limiting side {lado:.2f} px (expected {esperado:.0f})")
    check(abs(lado - esperado) <= 1, f"limiting side {lado:.2f} px, expected {esperado} within 1")
    check(px1 >= 0 and py1 >= 0 and px2 <= ANCHO and py2 <= ALTO,
          f"extent {px1:.1f},{py1:.1f} .. {px2:.1f},{py2:.1f} not inside the view")
    # The extent's middle is the view's middle (its latitude is the middle in degrees,
    # which on Mercator lies within a pixel of the middle on the plane here).
    check(abs((px1 + px2) / 2 - ANCHO / 2) <= 1 and abs((py1 + py2) / 2 - ALTO / 2) <= 1,
          f"extent middle {(px1 + px2) / 2:.2f},{(py1 + py2) / 2:.2f}")

    # Going back restores the scale exactly and the centre to the whole pixel the view
    # is centred on.
    ida_vuelta = estado("--cmd", "102,127", TRI)
    for clave in ("mpp", "zooms", "proj"):
        check(ida_vuelta.get(clave) == v.get(clave), f"102,127 {clave}: {ida_vuelta.get(clave)} != {v.get(clave)}")
    lon_v, lat_v = (float(x) for x in ida_vuelta["center"].split())
    (xv, yv), = mercator([(lon_v, lat_v)])
    check(abs(xv - xc) / mpp < 1 and abs(yv - yc) / mpp < 1,
          f"102,127 centre moved {(xv - xc) / mpp:.2f},{(yv - yc) / mpp:.2f} px")
    check(estado("--cmd", "102", TRI).get("zooms") == "1", "102 pushes one view")
    muchos = estado("--cmd", ",".join(["102"] * 105), TRI)
    check(muchos.get("zooms") == "101", f"105 zooms leave {muchos.get('zooms')}")
    check(float(muchos["mpp"]) != mpp, "105 zooms change the scale")

    p = subprocess.run([RUNNER, "state", TRI, os.path.join(os.path.dirname(TRI), "missing.igc")],
                       capture_output=True, text=True)
    check(p.returncode == 1 and "error: " in p.stderr + p.stdout, f"a missing file: {p.returncode} {p.stderr}")
    check("sets charts=1 tracks=1" in p.stdout, "the lines are printed before the error")
    finish()


main()
