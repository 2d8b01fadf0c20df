"""Own track files through zarvo-track info, dump and convert.

Files made here hold every header line of the format, segment lines (a colour of
none, a name with ";"), point and segment attachment lines, points without
altitudes, a gap, and positions in UTM (system 0) and in degrees (system 1). Each is
read, written as TRK and as PLE and read again: dump and info must not change, and
the written file holds the header lines as they were given. Then the bad inputs: an
unknown datum, an unknown extension, an "E" count far beyond the points the file
holds (memory stays that of a small file) and a file that cannot be written."""

import os
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
GRADO = "\u00ba"

CABECERA = [
    "G  WGS 84",
    "U  {sistema}",
    "P  LOG-0042",
    "Q  Flytec|6030",
    "N  Ana; Pérez",
    "J  texto libre",
    "I  symbols/glider.bmp",
    "b  objects/glider.3ds",
    "D  Organyà; La Creu",
    "d  Coll de Nargó",
    "C  10,200,30,4,12.5",
    "L  -02:00:00",
    "V  -3.2 4.5 7 2100 5 600 45000.0 -1.0 1",
    "M  primera línea",
    "M  segunda; con punto y coma",
    "M  tercera",
    "Z  Copi Loto",
    "R  sport2_paraglider.POL",
    "s  corto",
    "E 0|1|03-JUL-24 10:00:00|01:30:00|0|{n}",
    "i I00",
    "j C-42",
    "k Sport",
    "g EC-XYZ",
    "e Advance Sigma",
    "f usuario7",
    "z  0.000000,0.000000,0.000000,0.000000",
]


def posicion(sistema, i):
    if sistema == 1:
        return f"A {42.1 + i * 0.001:.10f}{GRADO}N {1.3 + i * 0.0012:.10f}{GRADO}E"
    return f"31T {355000.0 + i * 97.0:.1f} {4663000.0 + i * 111.0:.1f}"


def puntos(sistema):
    lineas = []
    n = 8
    for i in range(n):
        conectado = "N" if i == 5 else "s"
        altitud = "-9999.0" if i == 3 else f"{900 + i * 3.5:.1f}"
        lineas.append(f"T  {posicion(sistema, i)} 03-JUL-24 10:{i:02d}:0{i % 10} {conectado} {altitud}"
                      f" {3.0 + i:.1f} 9.5 2.0 270 -1.2 18.5 9 650.0 1.6" + (" 120 85.0" if i == 2 else ""))
        if i == 0:
            lineas.append("t 4294967295|tramo; uno|3|2|25.0")
            lineas.append("A docs/tramo.txt,0")
        if i == 5:
            lineas.append("t 255|segundo|-1|-1|-1.0")
        if i == 6:
            lineas.append("a photos/cumbre.jpg,0")
    return lineas, n


def fichero(carpeta, nombre, sistema):
    lineas, n = puntos(sistema)
    cabecera = [c.format(sistema=sistema, n=n) for c in CABECERA]
    ruta = os.path.join(carpeta, nombre)
    with open(ruta, "wb") as f:
        f.write(("\r\n".join(cabecera + lineas) + "\r\n").encode("utf-8"))
    return ruta


def corre(args):
    return subprocess.run([RUNNER] + args, capture_output=True, text=True)


def salida(args):
    p = corre(args)
    check(p.returncode == 0, f"{args}: exit {p.returncode} {p.stderr}")
    return p.stdout


def ida_vuelta(carpeta, sistema):
    a = fichero(carpeta, f"sistema{sistema}.trk", sistema)
    info, dump = salida(["info", a]), salida(["dump", a])
    check("points=8\n" in info and "pieces=2\n" in info and "segments=2\n" in info, f"info {sistema}: {info}")
    check("pilot=Ana; Pérez\n" in info and "site=Organyà; La Creu\n" in info, f"texts with ';' {info}")
    check("glider=Advance Sigma\n" in info and "start=2024-07-03T10:00:00Z\n" in info, f"info {info}")
    filas = dump.splitlines()
    check(len(filas) == 9, f"dump rows {len(filas)}")
    check(filas[4].split(",")[3] == "" and filas[4].split(",")[6] == "", f"no altitude: {filas[4]}")
    check(filas[6].endswith(",1") and filas[5].endswith(",0"), f"break column: {filas[5]} {filas[6]}")
    for destino in (f"copia{sistema}.trk", f"copia{sistema}.PLE"):
        b = os.path.join(carpeta, destino)
        salida(["convert", a, b])
        check(salida(["dump", b]) == dump, f"dump after {destino}")
        check(salida(["info", b]).replace("format=PLE", "format=TRK") == info, f"info after {destino}")
        with open(b, "rb") as f:
            escrito = f.read().decode("utf-8").split("\r\n")
        for linea in ("N  Ana; Pérez", "D  Organyà; La Creu", "M  segunda; con punto y coma", "L  -02:00:00",
                      "V  -3.2 4.5 7 2100 5 600 45000.0 -1.0 1", "C  10,200,30,4,12.5", "s  corto",
                      "t 4294967295|tramo; uno|3|2|25.0", "A docs/tramo.txt,0", "a photos/cumbre.jpg,0",
                      "e Advance Sigma", "R  sport2_paraglider.POL", "i I00"):
            check(linea in escrito, f"{destino} lacks {linea!r}")
        # The header start time and span are written but not read back.
        check(any(l.startswith("E 0|1|") and l.endswith("|0|8") for l in escrito), f"{destino} E line")


def memoria_de(args):
    antes = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    p = subprocess.run([RUNNER] + args, capture_output=True, text=True)
    return p, max(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, antes)


def entradas_malas(carpeta):
    malo = os.path.join(carpeta, "datum.trk")
    with open(malo, "w") as f:
        f.write("G  Datum de Nunca Jamás\r\nU  1\r\n")
    p = corre(["info", malo])
    check(p.returncode == 1 and p.stderr.strip() == "error: Datum not found: Datum de Nunca Jamás",
          f"unknown datum: {p.returncode} {p.stderr!r}")
    p = corre(["info", os.path.join(carpeta, "pista.xyz")])
    check(p.returncode == 1 and "error: Unknown file format opening track: " in p.stderr and "pista.xyz" in p.stderr,
          f"unknown extension: {p.stderr!r}")
    # Memory of a three-point file, then of the same file whose count says 2^31 - 1.
    lineas, _ = puntos(1)
    tres = [l for l in lineas if l.startswith("T")][:3]
    pequeno = os.path.join(carpeta, "tres.trk")
    enorme = os.path.join(carpeta, "enorme.trk")
    for ruta, cuenta in ((pequeno, 3), (enorme, 2147483647)):
        with open(ruta, "wb") as f:
            f.write(("\r\n".join(["G  WGS 84", "U  1", f"E 0|1|03-JUL-24 10:00:00|00:00:00|0|{cuenta}"] + tres)
                     + "\r\n").encode("utf-8"))
    p1, m1 = memoria_de(["info", pequeno])
    p2, m2 = memoria_de(["info", enorme])
    check(p2.returncode == 0 and "points=3\n" in p2.stdout, f"huge count: {p2.returncode} {p2.stdout} {p2.stderr}")
    check(m2 - m1 < 8 * 1024, f"huge count peak {m2} KiB against {m1} KiB")
    for cuenta in ("-5", "4294967297"):
        with open(enorme, "wb") as f:
            f.write(("\r\n".join(["G  WGS 84", "U  1", f"E 0|1|03-JUL-24 10:00:00|00:00:00|0|{cuenta}"] + tres)
                     + "\r\n").encode("utf-8"))
        p = corre(["info", enorme])
        check(p.returncode == 0 and "points=3\n" in p.stdout, f"count {cuenta}: {p.stdout} {p.stderr}")
    p = corre(["convert", pequeno, os.path.join(carpeta, "no", "existe", "x.trk")])
    check(p.returncode == 1 and p.stderr.startswith("error: "), f"unwritable target: {p.stderr!r}")
    p = corre(["convert", pequeno, os.path.join(carpeta, "x.abc")])
    check(p.returncode == 1 and "Unknown file format saving tracks: " in p.stderr, f"unknown target: {p.stderr!r}")


with tempfile.TemporaryDirectory() as carpeta:
    for sistema in (0, 1):
        ida_vuelta(carpeta, sistema)
    entradas_malas(carpeta)
finish()
