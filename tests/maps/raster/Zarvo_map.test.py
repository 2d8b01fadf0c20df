"""zarvo-map: its argument errors and the refusals of files it cannot open.

Every failure is one "error: TEXT" line on stderr and exit code 1; the texts of an
unknown map format and an unknown datum are the language file's, followed by the
name. A failed save writes nothing."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-map")
IDIOMA = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "data", "idioma")


def texto(tabla, numero):
    """The TEXT column of a line of a language table."""
    with open(os.path.join(IDIOMA, tabla), encoding="utf-8") as f:
        for line in f:
            campos = line.rstrip("\n").split("\t")
            if campos[0] == str(numero):
                return campos[2].strip()
    raise KeyError(numero)


def run(*args):
    return subprocess.run([RUNNER] + list(args), capture_output=True, text=True, stdin=subprocess.DEVNULL)


def refused(args, error):
    p = run(*args)
    check(p.returncode == 1, f"{args}: exit {p.returncode}")
    check(p.stderr.strip() == "error: " + error, f"{args}: {p.stderr.strip()!r}, not {error!r}")


with tempfile.TemporaryDirectory() as carpeta:
    desconocido = os.path.join(carpeta, "chart.xyz")
    with open(desconocido, "w") as f:
        f.write("x\n")
    formato = texto("K_Mapas.txt", 24) + " " + desconocido

    check(run().returncode != 0, "no subcommand")
    refused(["info"], "usage: info [--proj P] [--datum D] FILE")
    refused(["info", "a.map", "b.map"], "usage: info [--proj P] [--datum D] FILE")
    refused(["save", "a.map"], "usage: save [--proj P] [--datum D] FILE OUT")
    refused(["px2ll", "--proj"], "--proj needs a value")
    malo = run("info", "--set", "Nowhere/Nothing=1", desconocido)
    check(malo.returncode == 1 and malo.stderr.startswith("error: ") and "Nowhere" in malo.stderr,
          f"unknown setting: {malo.stderr.strip()!r}")
    refused(["info", "--proj", "NUTM31", os.path.join(carpeta, "a.imp")], "--proj and --datum are for images only")
    refused(["info", "--datum", "Nowhere", os.path.join(carpeta, "a.png")],
            texto("E_Pentaloc.txt", 56) + " Nowhere")
    for sub in ("info", "fields", "px2ll", "ll2px", "px2proj", "proj2px"):
        refused([sub, desconocido], formato)

    salida = os.path.join(carpeta, "out.map")
    refused(["save", desconocido, salida], formato)
    check(not os.path.exists(salida), "a failed save wrote " + salida)

finish()
