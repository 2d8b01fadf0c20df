"""Runs every script of Scripts.tabla through `zarvo-script run`, and every script of
Scripts_app.tabla through `zarvo-script run --app` in a folder with the flights and
waypoint fixtures, and compares the lines it prints (stdout, then the errors) with
the table's."""
import os
import shutil
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
AQUI = os.path.dirname(os.path.abspath(__file__))
DATOS = os.environ.get("ZARVO_TESTDATA", os.path.join(AQUI, "..", "..", "..", "shared", "testdata"))


def casos(TABLA):
    nombre, script, esperado, en_script = None, [], [], False
    with open(TABLA, encoding="utf-8") as f:
        for linea in f.read().split("\n"):
            if linea.startswith("== "):
                if nombre:
                    yield nombre, script, esperado
                nombre, script, esperado, en_script = linea[3:], [], [], True
            elif nombre is None:
                continue
            elif en_script and linea == "--":
                en_script = False
            elif en_script:
                script.append(linea)
            elif linea:
                esperado.append(linea)
    if nombre:
        yield nombre, script, esperado


def prueba(tabla, opciones, carpeta):
    fallos = 0
    for nombre, script, esperado in casos(os.path.join(AQUI, tabla)):
        r = subprocess.run([os.path.join(BIN, "zarvo-script"), "run", "-"] + opciones,
                           input="\n".join(script).encode(), capture_output=True, timeout=120, cwd=carpeta)
        # Of the diagnostics only the run's error counts.
        errores = [l for l in r.stderr.decode().split("\n") if l.startswith("error: ")]
        lineas = [l for l in r.stdout.decode().split("\n") if l] + errores
        codigo = 1 if any(l.startswith("error: ") for l in esperado) else 0
        if lineas != esperado or r.returncode != codigo:
            print(f"FAIL {nombre} (exit {r.returncode})\nexpected:\n" + "\n".join(esperado) + "\nactual:\n" +
                  "\n".join(lineas) + "\n" + r.stderr.decode()[-2000:])
            fallos += 1
    return fallos


with tempfile.TemporaryDirectory() as carpeta:
    for f in ("flights/tri.igc", "gpsbabel/ozi.wpt", "gpsbabel/ozi.rte"):
        shutil.copy(os.path.join(DATOS, f), carpeta)
    fallos = prueba("Scripts.tabla", [], carpeta) + prueba("Scripts_app.tabla", ["--app"], carpeta)
sys.exit(1 if fallos else 0)
