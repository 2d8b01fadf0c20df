#!/usr/bin/python3
"""The track length (field 112) of two tracks of 1,000,000 points against
GeographicLib's GeodSolve (package geographiclib-tools), so that the float storage
of positions and the formula are told apart:

  the file's own coordinates on WGS 84 (what pyproj's Geod.line_length measures),
  the coordinates read back from our own TRK file (the floats the track holds) on
  WGS 84, and the same on the sphere of 6371 km that field 112 uses.

The tracks are the reduction benchmark's (a TRK file, 10 decimals) and the GPX
benchmark's flight (a GPX file, 7 decimals, legs of about 2.4 m). Prints a table in
Markdown.

  /usr/bin/python3 bench/longitud_geodsolve.py BIN [--points N]

BIN is the bin folder of a release build."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_reduccion import escribe  # noqa: E402
from gpx_vs_gpsbabel import flight, write_track_gpx  # noqa: E402

LINEA_TRK = re.compile(rb"^T\s+A\s+([0-9.]+)\D+?([NS])\s+([0-9.]+)\D+?([EW])")


def geodsolve(puntos, esfera):
    """The sum of the legs between consecutive (lat, lon) points."""
    modelo = ["-e", "6371000", "0"] if esfera else []
    entrada = "".join(f"{a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}\n" for a, b in zip(puntos, puntos[1:]))
    r = subprocess.run(["GeodSolve", "-i", "-p", "9"] + modelo, input=entrada, capture_output=True, text=True,
                       check=True)
    return sum(float(linea.split()[2]) for linea in r.stdout.splitlines())


def leidos_trk(nombre):
    """The (lat, lon) of the point lines of an own track file."""
    puntos = []
    with open(nombre, "rb") as f:
        for linea in f:
            m = LINEA_TRK.match(linea)
            if m:
                lat, lon = float(m[1]), float(m[3])
                puntos.append((-lat if m[2] == b"S" else lat, -lon if m[4] == b"W" else lon))
    return puntos


def campo_112(zarvo, nombre):
    salida = subprocess.run([zarvo, "stats", nombre, "112"], check=True, capture_output=True, text=True).stdout
    return float(salida.split("\t")[1])


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("bin")
    p.add_argument("--points", type=int, default=1000000)
    args = p.parse_args()
    zarvo = os.path.join(args.bin, "zarvo-track")
    with tempfile.TemporaryDirectory() as tmp:
        os.environ["ZARVOGPS_HOME"] = tmp
        trk, txt = escribe(tmp, args.points)
        with open(txt) as f:
            originales_trk = [tuple(map(float, linea.split())) for linea in f]
        gpx = os.path.join(tmp, "flight.gpx")
        write_track_gpx(gpx, args.points)
        # The GPX file holds 7 decimals: its own coordinates are those, not the doubles made.
        originales_gpx = [(float(f"{lat:.7f}"), float(f"{lon:.7f}")) for lat, lon, _, _ in flight(args.points)]
        print("| track | coordinates | model | length (m) | field 112 against it |")
        print("|---|---|---|---|---|")
        for titulo, fichero, originales in (("reduction track (TRK)", trk, originales_trk),
                                            ("GPX flight", gpx, originales_gpx)):
            ours = campo_112(zarvo, fichero)
            releido = os.path.join(tmp, "releido.trk")
            subprocess.run([zarvo, "convert", fichero, releido], check=True)
            leidos = leidos_trk(releido)
            if len(leidos) != len(originales):
                sys.exit(f"{len(leidos)} points read back, {len(originales)} written")
            filas = (("the file's", "WGS 84", geodsolve(originales, False)),
                     ("read back from our TRK", "WGS 84", geodsolve(leidos, False)),
                     ("the file's", "sphere 6371 km", geodsolve(originales, True)),
                     ("read back from our TRK", "sphere 6371 km", geodsolve(leidos, True)))
            print(f"| {titulo} | field 112 | haversine, sphere 6371 km | {ours:.3f} | |")
            for coordenadas, modelo, largo in filas:
                print(f"| {titulo} | {coordenadas} | {modelo} | {largo:.3f} | {100 * (ours - largo) / largo:+.4f} % |")


if __name__ == "__main__":
    main()
