"""The address index of a fast map against a brute-force search over SQLite.

100,000 generated streets in 8,000 cities go through zarvo-vmap geoindex build;
300 queries of 1 to 6 letters (cities, and streets of a city with a house number)
give the matches and next letters that the scan of the same table gives, house
numbers placed within 1 m of the oracle's interpolation on their sections; revgeo
beside streets names the street that the oracle finds nearest; a damaged index
leaves the map open without addresses."""

import math
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from calles_sinteticas import Oraculo, genera, metros  # noqa: E402
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-vmap")


def run(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def geocode(mapa, ciudad, calle="", numero=0):
    args = ["geocode", mapa, "--city", ciudad]
    if calle:
        args += ["--street", calle, "--num", str(numero)]
    rc, out, err = run(*args)
    matches, letras = [], None
    for linea in out.splitlines():
        if linea.startswith("match "):
            nombre, lon, lat = linea[6:].split("\t")
            matches.append((nombre, float(lon), float(lat)))
        elif linea.startswith("letters "):
            letras = linea[8:]
        elif linea == "letters":
            letras = ""
    return rc, matches, letras, err


def trozo(rng, nombre):
    n = rng.randint(1, min(6, len(nombre)))
    p = rng.randint(0, len(nombre) - n)
    return nombre[p:p + n]


with tempfile.TemporaryDirectory() as d:
    csv_path, mapa = os.path.join(d, "calles.csv"), os.path.join(d, "calles.mpvf")
    filas = genera(csv_path)
    oraculo = Oraculo(filas)
    rc, out, err = run("geoindex", "build", csv_path, mapa)
    registros = len({(f["city"], f["street"], f["prefix"], f["suffix"]) for f in filas})
    check(rc == 0 and out.split()[:4] == ["areas", str(2 + 10 + 50 + 8000), "streets", str(registros)],
          "geoindex build: %r %r" % (out, err))

    rng = random.Random(11)
    consultas = [("MA", "", 0)]
    while len(consultas) < 150:
        consultas.append((trozo(rng, rng.choice(oraculo.ciudades)), "", 0))
    while len(consultas) < 300:
        f = rng.choice(filas)
        numero = rng.choice([0, f["desde"], (f["desde"] + f["hasta"]) // 2, f["hasta"] + 5])
        consultas.append((f["city"], trozo(rng, f["street"]), numero))

    with ThreadPoolExecutor(4) as pool:
        respuestas = list(pool.map(lambda q: geocode(mapa, *q), consultas))
    for (ciudad, calle, numero), (rc, matches, letras, err) in zip(consultas, respuestas):
        que = "%r %r %d" % (ciudad, calle, numero)
        if not calle:
            esperados, esperadas = oraculo.ciudades_con(ciudad)
            check(rc == 0 and [m[0] for m in matches] == esperados, "cities of %s: %r, oracle %r" %
                  (que, [m[0] for m in matches], esperados))
        else:
            lista, esperadas = oraculo.calles_con(ciudad, calle, numero)
            check(rc == 0 and [m[0] for m in matches] == [e[0] for e in lista],
                  "streets of %s: %r, oracle %r" % (que, [m[0] for m in matches], [e[0] for e in lista]))
            for m, e in zip(matches, lista):
                check(metros(m[1], m[2], e[1], e[2]) <= 1.0,
                      "%s: %s at %.7f,%.7f, oracle %.7f,%.7f" % (que, m[0], m[1], m[2], e[1], e[2]))
        check(letras == esperadas, "letters of %s: %r, oracle %r" % (que, letras, esperadas))
    ma = oraculo.ciudades_con("MA")
    check(len(ma[1]) > 3, "the MA letters say something: %r" % (ma,))

    # Points 3 m beside the middle of sections, where the nearest street is clear.
    puntos = []
    while len(puntos) < 100:
        f = rng.choice(filas)
        mx, my = (f["lon1"] + f["lon2"]) / 2, (f["lat1"] + f["lat2"]) / 2
        kx, ky = 111320 * math.cos(math.radians(my)), 110574
        ux, uy = (f["lon2"] - f["lon1"]) * kx, (f["lat2"] - f["lat1"]) * ky
        largo = math.hypot(ux, uy)
        if largo < 20:
            continue
        lado = rng.choice([-3, 3]) / largo
        lon, lat = mx - uy * lado / kx, my + ux * lado / ky
        ciudad, nombre, d1, d2 = oraculo.mas_cercana(lon, lat)
        if d2 - d1 > 2:
            puntos.append((lon, lat, ciudad, nombre))
    with ThreadPoolExecutor(4) as pool:
        lineas = list(pool.map(lambda p: run("revgeo", mapa, "%.7f,%.7f" % (p[0], p[1]), "--tolerance", "50"),
                               puntos))
    for (lon, lat, ciudad, nombre), (rc, out, err) in zip(puntos, lineas):
        # The line names the map's country first, then the city and the street.
        calle = "%s  %s  " % (ciudad, nombre)
        check(rc == 0 and (out.startswith(calle) or out.split("  ", 1)[-1].startswith(calle)),
              "revgeo %.7f,%.7f: %r, oracle %s / %s" % (lon, lat, out, ciudad, nombre))
    rc, out, err = run("revgeo", mapa, "%.7f,%.7f" % (puntos[0][0] + 0.01, puntos[0][1] + 0.0003),
                       "--tolerance", "1")
    check(out.strip() == "none", "revgeo far from every street: %r" % out)

    # The marker byte of the index section changed: the map opens without addresses.
    datos = bytearray(open(mapa, "rb").read())
    cabecera = bytes.fromhex("03000000" "01000000" "10000000" "24000000" "64000000" "04")
    p = datos.find(cabecera)
    check(p > 0, "the index section is in the map")
    datos[p + len(cabecera) - 1] = 5
    danado = os.path.join(d, "danado.mpvf")
    open(danado, "wb").write(datos)
    rc, matches, letras, err = geocode(danado, "MA")
    check(rc == 0 and matches == [] and "Error Reading the geocodes index" in err,
          "damaged index: %r %r %r" % (rc, matches, err))
    rc, out, err = run("info", danado)
    check(rc == 0, "the map with a damaged index opens: %r" % err)
finish()
