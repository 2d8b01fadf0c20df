"""Whole-track edits and the live track log through zarvo-track edit and live.

Tracks made here in the own text format: reduce 1000 on 100 000 points keeps the
first, the last and the points carrying segment data or attachments; split-pieces
500 on 1000 points writes 500, 500 and 2 points; reverse gives the positions
backwards with the time gaps reversed from the old start; live of 10 000 points
keeping 3004 writes a file whose dump equals the input's, and an append that the
file-size limit cuts short leaves the file as the previous write left it. clean
drops a point 550 km off, trim the stationary ends, subtrack takes the track's name
with "_subtrack"; a live IGC log dumps as one IGC save of the same points."""

import math
import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
GRADO = "\u00ba"
MESES = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def hora(segundos):
    """A time of 3 July 2024 from 08:00:00 on, as the point lines write it."""
    s = 8 * 3600 + segundos
    dia = 3 + s // 86400
    s %= 86400
    return f"{dia:02d}-{MESES[6]}-24 {s // 3600:02d}:{s // 60 % 60:02d}:{s % 60:02d}"


def escribe(ruta, puntos, extras=None):
    """puntos: (lat, lon, seconds, altitude, new piece); extras: index -> lines after the point."""
    extras = extras or {}
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        f.write("G  WGS 84\r\nU  1\r\nC  255,0,0,2,-1.0\r\n")
        for i, (lat, lon, t, alt, pieza) in enumerate(puntos):
            f.write(f"T  A {lat:.10f}{GRADO}N {lon:.10f}{GRADO}E {hora(t)} {'N' if pieza else 's'} {alt:.1f}\r\n")
            for linea in extras.get(i, []):
                f.write(linea + "\r\n")


def onda(n, paso=1, hueco=lambda i: 1):
    t = 0
    puntos = []
    for i in range(n):
        puntos.append((45.0 + 0.01 * math.sin(i * 0.013) + i * 1e-6, 6.0 + i * 1e-4, t, 900.0 + (i % 500), False))
        t += hueco(i)
    return puntos


def corre(*args, limite=None):
    def prepara():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limite, limite))
    return subprocess.run([RUNNER, *args], capture_output=True, text=True, preexec_fn=prepara if limite else None)


def dump(ruta):
    r = corre("dump", ruta)
    check(r.returncode == 0, f"dump {ruta}: {r.stderr}")
    return r.stdout.splitlines()[1:]


def sin_numero(filas):
    return [f.split(",", 1)[1] for f in filas]


def segundos(fila):
    c = fila.split(",")
    h, m, s = c[5].split(":")
    return int(c[4].split("/")[2]) * 86400 + int(h) * 3600 + int(m) * 60 + float(s)


with tempfile.TemporaryDirectory() as carpeta:
    def ruta(nombre):
        return os.path.join(carpeta, nombre)

    # Reduction of 100 000 points to 1000, with five protected points.
    protegidos = {12345: ["t 65280|uno|-1|-1|-1.0"], 40000: ["a photos/cumbre.jpg,0"],
                  55555: ["t 255|dos|-1|-1|-1.0"], 77777: ["a docs/nota.txt,0"], 99000: ["t 16711680|tres|-1|-1|-1.0"]}
    escribe(ruta("grande.trk"), onda(100000), protegidos)
    r = corre("edit", "reduce", ruta("grande.trk"), ruta("reducido.trk"), "1000")
    check(r.returncode == 0, f"reduce: {r.stderr}")
    antes, despues = dump(ruta("grande.trk")), dump(ruta("reducido.trk"))
    check(len(despues) == 1000, f"reduce 1000 gives {len(despues)} points")
    if despues:
        check(sin_numero(despues)[0] == sin_numero(antes)[0], "the first point is kept")
        check(sin_numero(despues)[-1] == sin_numero(antes)[-1], "the last point is kept")
        quedan = set(sin_numero(despues))
        for i in protegidos:
            check(sin_numero([antes[i]])[0] in quedan, f"protected point {i} is kept")
    with open(ruta("reducido.trk"), encoding="utf-8") as f:
        texto = f.read()
    for marca in ("|uno|", "|dos|", "|tres|", "photos/cumbre.jpg", "docs/nota.txt"):
        check(marca in texto, f"the reduced file keeps {marca}")

    # Pieces of 500 points.
    escribe(ruta("mil.trk"), onda(1000))
    r = corre("edit", "split-pieces", ruta("mil.trk"), ruta("pieza.trk"), "500")
    check(r.returncode == 0, f"split-pieces: {r.stderr}")
    esperado = [f"{ruta(f'pieza-{k}.trk')} {n}" for k, n in ((1, 500), (2, 500), (3, 2))]
    check(r.stdout.splitlines() == esperado, f"split-pieces 500 prints {r.stdout!r}")
    mil = dump(ruta("mil.trk"))
    if os.path.exists(ruta("pieza-2.trk")):
        check(sin_numero(dump(ruta("pieza-2.trk")))[0] == sin_numero([mil[499]])[0], "piece 2 starts at point 499")
    r = corre("edit", "split-pieces", ruta("mil.trk"), ruta("poca.trk"), "100")
    check(r.returncode == 0 and r.stdout == "", "pieces of 100 points make nothing")

    # Reversal with uneven gaps and a second piece.
    puntos = onda(60, hueco=lambda i: 1 + i % 5)
    puntos[30] = puntos[30][:4] + (True,)
    escribe(ruta("ida.trk"), puntos)
    r = corre("edit", "reverse", ruta("ida.trk"), ruta("vuelta.trk"))
    check(r.returncode == 0, f"reverse: {r.stderr}")
    ida, vuelta = dump(ruta("ida.trk")), dump(ruta("vuelta.trk"))
    check(len(vuelta) == 60, "reverse keeps every point")
    if len(vuelta) == 60:
        posiciones = [",".join(f.split(",")[1:4]) for f in ida]
        check([",".join(f.split(",")[1:4]) for f in vuelta] == posiciones[::-1], "positions backwards")
        check(vuelta[0].split(",")[4:6] == ida[0].split(",")[4:6], "the old start time begins the reversed track")
        gaps = [segundos(ida[i + 1]) - segundos(ida[i]) for i in range(59)]
        gaps_v = [segundos(vuelta[i + 1]) - segundos(vuelta[i]) for i in range(59)]
        check(gaps_v == gaps[::-1], "gaps reversed")
        cortes = [i for i in range(1, 60) if vuelta[i].split(",")[-1] == "1"]
        check(cortes == [30], f"the piece break on the mirrored leg: {cortes}")

    # Live log of 10 000 points keeping 3004.
    escribe(ruta("entrada.trk"), onda(10000))
    r = corre("live", ruta("entrada.trk"), ruta("vivo.trk"), "--keep", "3004", "--every", "60")
    check(r.returncode == 0, f"live: {r.stderr}")
    check(r.stdout.strip() == "memory=3004 dropped=6996", f"live prints {r.stdout!r}")
    check(dump(ruta("vivo.trk")) == dump(ruta("entrada.trk")), "the live file holds every point once")

    # An append cut short by the file-size limit leaves the file as it was.
    escribe(ruta("sesenta.trk"), onda(60))
    escribe(ruta("ciento.trk"), onda(120))
    r = corre("live", ruta("sesenta.trk"), ruta("primero.trk"), "--keep", "100", "--every", "60")
    check(r.returncode == 0, f"live of 60 points: {r.stderr}")
    with open(ruta("primero.trk"), "rb") as f:
        primero = f.read()
    r = corre("live", ruta("ciento.trk"), ruta("cortado.trk"), "--keep", "100", "--every", "60",
              limite=len(primero) + 200)
    check(r.returncode == 1 and "error:" in r.stderr, f"a failed append is reported: {r.stderr}")
    # The speeds the file stores of its last point follow the points after it, so
    # the cut file is compared by its points and its length.
    with open(ruta("cortado.trk"), "rb") as f:
        check(len(f.read()) == len(primero), "a failed append leaves the file at the last write's length")
    check(dump(ruta("cortado.trk")) == dump(ruta("primero.trk")), "a failed append leaves the last write's points")

    # A point 550 km off is cleaned away once the recalculation gives the distances.
    puntos = onda(100)
    puntos[50] = (50.0,) + puntos[50][1:]
    escribe(ruta("salto.trk"), puntos)
    r = corre("edit", "clean", ruta("salto.trk"), ruta("limpio.trk"))
    check(r.returncode == 0, f"clean: {r.stderr}")
    salto, limpio = dump(ruta("salto.trk")), dump(ruta("limpio.trk"))
    check(sin_numero(limpio) == sin_numero(salto[:50] + salto[51:]), f"clean drops the jump: {len(limpio)} points")

    # A stationary start and end trimmed: 20 points still, 100 at 10 m/s north, 20 still.
    quieto = [(45.0 + 10.0 * min(max(i - 19, 0), 101) / 111132.0, 6.0, i, 900.0, False) for i in range(140)]
    escribe(ruta("parado.trk"), quieto)
    r = corre("edit", "trim", ruta("parado.trk"), ruta("recortado.trk"))
    check(r.returncode == 0, f"trim: {r.stderr}")
    parado, recortado = dump(ruta("parado.trk")), dump(ruta("recortado.trk"))
    check(sin_numero(recortado) == sin_numero(parado[18:121]), f"trim keeps points 18 to 120: {len(recortado)}")

    # A subtrack by time takes its own name beside the track's.
    r = corre("edit", "subtrack", ruta("mil.trk"), ruta("sub.trk"), "2024-07-03T08:00:10Z", "2024-07-03T08:00:19Z")
    check(r.returncode == 0 and r.stdout.strip() == "mil_subtrack.TRK 10", f"subtrack: {r.stdout!r} {r.stderr}")
    check(sin_numero(dump(ruta("sub.trk"))) == sin_numero(mil[10:20]), "the subtrack holds points 10 to 19")

    # A live IGC log written in steps holds what one save of the track holds.
    r = corre("convert", ruta("entrada.trk"), ruta("entera.igc"))
    check(r.returncode == 0, f"convert to IGC: {r.stderr}")
    r = corre("live", ruta("entera.igc"), ruta("vivo.igc"), "--keep", "3004", "--every", "60")
    check(r.returncode == 0 and r.stdout.strip() == "memory=3004 dropped=6996", f"live IGC: {r.stdout!r} {r.stderr}")
    check(dump(ruta("vivo.igc")) == dump(ruta("entera.igc")), "the live IGC file holds every point once")
    # A new log over an old one keeps the old file as its ".bak".
    with open(ruta("vivo.igc"), "rb") as f:
        anterior = f.read()
    r = corre("live", ruta("sesenta.trk"), ruta("vivo.igc"), "--keep", "100", "--every", "60")
    check(r.returncode == 0, f"second live IGC: {r.stderr}")
    if os.path.exists(ruta("vivo.bak")):
        with open(ruta("vivo.bak"), "rb") as f:
            check(f.read() == anterior, "the .bak holds the previous log")
    else:
        check(False, "the second log keeps a .bak")
    check(len(dump(ruta("vivo.igc"))) == 60, "the new log holds its own points")

    # Argument errors.
    for args in (["edit", "spin", ruta("mil.trk"), ruta("x.trk")], ["edit", "split-pieces", ruta("mil.trk"),
                 ruta("x.trk"), "ten"], ["live", ruta("mil.trk"), ruta("x.trk"), "--keep", "0", "--every", "5"]):
        r = corre(*args)
        check(r.returncode == 1 and r.stderr.startswith("error:"), f"{args[:2]} refused: {r.stderr!r}")

finish()
