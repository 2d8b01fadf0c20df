"""Runs every script of Scripts.tabla through `zarvo-script run` and compares the
lines it prints (stdout, then stderr) with the table's."""
import os
import subprocess
import sys

BIN = sys.argv[1]
TABLA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Scripts.tabla")


def casos():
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


fallos = 0
for nombre, script, esperado in casos():
    r = subprocess.run([os.path.join(BIN, "zarvo-script"), "run", "-"], input="\n".join(script).encode(),
                       capture_output=True, timeout=60)
    lineas = (r.stdout + r.stderr).decode().split("\n")
    lineas = [l for l in lineas if l]
    codigo = 1 if any(l.startswith("error: ") for l in esperado) else 0
    if lineas != esperado or r.returncode != codigo:
        print(f"FAIL {nombre} (exit {r.returncode})\nexpected:\n" + "\n".join(esperado) + "\nactual:\n" + "\n".join(lineas))
        fallos += 1
sys.exit(1 if fallos else 0)
