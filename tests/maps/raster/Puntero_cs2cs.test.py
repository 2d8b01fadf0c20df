"""zarvo-view pick, select-rect and export against gpsbabel and PROJ (cs2cs).

The waypoints of transform-wpt.gpx, as gpsbabel reads them, projected with cs2cs on
Mercator and placed with the centre and metres per pixel that state prints, are hit
at that pixel and 7 px away, and not 11 px (Manhattan) away, and answer the same
when the hit test is repeated for its time. The rectangle
selection lists the waypoints inside a rectangle, then the track, then the chart. The export of an area
writes a picture of --size and leaves the screen view as state prints it."""

import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
DATOS = os.environ["ZARVO_TESTDATA"]
WPT = os.path.join(DATOS, "gpsbabel", "transform-wpt.gpx")
TRI = os.path.join(DATOS, "flights", "tri.igc")
ANCHO, ALTO = 800, 600


def corre(*args):
    p = subprocess.run([RUNNER] + list(args), capture_output=True, text=True)
    check(p.returncode == 0, f"{args}: {p.stderr}")
    return p.stdout.splitlines()


def lineas(salida):
    valores = {}
    for linea in salida:
        clave, _, valor = linea.partition(" ")
        valores.setdefault(clave, valor)
    return valores


def balizas_gpsbabel(fichero):
    out = subprocess.run(["gpsbabel", "-w", "-i", "gpx", "-f", fichero, "-o", "unicsv", "-F", "-"],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    filas = list(csv.reader(out))
    ilat, ilon, inom = (filas[0].index(c) for c in ("Latitude", "Longitude", "Name"))
    return [(f[inom], float(f[ilon]), float(f[ilat])) for f in filas[1:]]


def mercator(puntos):
    texto = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in puntos)
    out = subprocess.run(["cs2cs", "-f", "%.4f", "+proj=longlat", "+datum=WGS84", "+to", "+proj=merc",
                          "+datum=WGS84"], input=texto, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def pixeles(estado, puntos):
    lon_c, lat_c = (float(x) for x in estado["center"].split())
    mpp = float(estado["mpp"])
    (xc, yc), *resto = mercator([(lon_c, lat_c)] + puntos)
    return [(ANCHO / 2 + (x - xc) / mpp, ALTO / 2 - (y - yc) / mpp) for x, y in resto]


def pick(x, y, *ficheros):
    return lineas(corre("pick", f"{x},{y}", *ficheros))


def main():
    estado = lineas(corre("state", WPT))
    balizas = balizas_gpsbabel(WPT)
    check(len(balizas) > 20, f"gpsbabel read {len(balizas)} waypoints")
    px = pixeles(estado, [(lon, lat) for _, lon, lat in balizas])
    # Waypoints well inside the view with no other within 25 px, so that only the
    # radius decides.
    solas = [(n, x, y) for i, ((n, _, _), (x, y)) in enumerate(zip(balizas, px))
             if 30 < x < ANCHO - 30 and 30 < y < ALTO - 30 and
             all(abs(x - x2) + abs(y - y2) > 25 for j, (x2, y2) in enumerate(px) if j != i)]
    check(len(solas) >= 3, f"only {len(solas)} isolated waypoints")
    for nombre, x, y in solas[:4]:
        xi, yi = round(x), round(y)
        v = pick(xi, yi, WPT)
        check(v["hit"] == f"2 -1 {nombre}", f"{nombre} at {xi},{yi}: hit {v['hit']}")
        check(v["hint"] != "", f"{nombre}: no hint")
        check(v["status"].strip() != "", f"{nombre}: no status")
        cerca = pick(xi + 4, yi - 3, WPT)
        check(cerca["hit"] == f"2 -1 {nombre}", f"{nombre} 7 px away: hit {cerca['hit']}")
        for dx, dy in ((11, 0), (0, -11), (6, 5)):
            lejos = pick(xi + dx, yi + dy, WPT)
            check(lejos["hit"] == "none", f"{nombre} {dx},{dy} away: hit {lejos['hit']}")
            check(lejos["hint"] == "", f"{nombre} {dx},{dy} away: hint {lejos['hint']}")

    # Repeated, the hit test answers the same once, with its mean time.
    nombre, x, y = solas[0]
    una = corre("pick", f"{round(x)},{round(y)}", WPT)
    repetida = corre("pick", f"{round(x)},{round(y)}", "--repeat", "50", WPT)
    check(repetida[:-1] == una, f"pick --repeat: {repetida}")
    tiempo = repetida[-1].split()
    check(tiempo[0] == "time_us" and float(tiempo[1]) > 0, f"pick --repeat time: {repetida[-1]}")
    for mala in ("0", "2.5", "x"):
        p = subprocess.run([RUNNER, "pick", "1,1", "--repeat", mala, WPT], capture_output=True, text=True)
        check(p.returncode == 1 and "bad repeat count" in p.stderr, f"--repeat {mala}: {p.stderr}")

    # The rectangle around the first isolated waypoint selects it alone among the
    # waypoints; the blank chart under it comes last.
    r = f"{round(x) - 5},{round(y) - 5},{round(x) + 5},{round(y) + 5}"
    sel = corre("select-rect", r, WPT)
    check(sel == [f"sel 2 {nombre}", "sel 8 New map"], f"select-rect {r}: {sel}")

    # Waypoints first, then the track, then the chart that the rectangle touches.
    propias = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "seleccion.gpx")
    sel = corre("select-rect", "300,200,500,400", TRI, propias)
    check(sel == ["sel 2 DENTRO1", "sel 2 DENTRO2", "sel 0 tri.igc", "sel 8 New map"], f"selection {sel}")
    sel = corre("select-rect", "10,10,60,60", TRI, propias)
    check(all(l.startswith("sel 8 ") for l in sel), f"selection of an empty corner {sel}")

    salida = os.path.join(os.environ.get("ZARVOGPS_HOME", "/tmp"), "area.png")
    antes = lineas(corre("state", TRI))
    exportado = lineas(corre("export", "--area", "5.85,45.27,5.90,45.31", "--size", "800x600", TRI, salida))
    for clave in ("center", "mpp", "rotation", "proj", "corners"):
        check(exportado.get(clave) == antes.get(clave), f"export moved the view: {clave} {exportado.get(clave)}")
    with open(salida, "rb") as f:
        cabecera = f.read(24)
    check(cabecera[:8] == b"\x89PNG\r\n\x1a\n", "export wrote no PNG")
    check(int.from_bytes(cabecera[16:20], "big") == 800 and int.from_bytes(cabecera[20:24], "big") == 600,
          "export picture size")
    finish()


main()
