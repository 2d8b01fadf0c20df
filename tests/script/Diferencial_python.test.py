"""Random fully bracketed expressions run by `zarvo-script run` against Python's own
arithmetic: numbers over + - * / on integers and decimals, rounded to 8 decimals after
each operation as numbers travel between script tokens; texts joined with + and
compared. A division by zero must stop the run with its error."""
import os
import random
import subprocess
import sys

BIN = sys.argv[1]
rnd = random.Random(102)


class DivisionPorCero(Exception):
    pass


def redondea(v):
    return float(f"{v:.8f}")


def numero(prof):
    """(script text, value) of a numeric expression."""
    if prof == 0 or rnd.random() < 0.25:
        if rnd.random() < 0.5:
            n = rnd.randint(0, 1000)
            return str(n), float(n)
        t = f"{rnd.randint(0, 999)}.{rnd.randint(0, 9999):04d}"
        return t, float(t)
    (ta, a), (tb, b) = numero(prof - 1), numero(prof - 1)
    op = rnd.choice("+-*/")
    texto = f"({ta} {op} {tb})"
    if a is None or b is None:
        return texto, None
    if op == "/" and b == 0:
        return texto, None
    v = {"+": a + b, "-": a - b, "*": a * b, "/": a / b if b else 0}[op]
    return texto, redondea(v)


def palabra():
    return "".join(rnd.choice("abcxyz") for _ in range(rnd.randint(0, 4)))


def texto(prof):
    if prof == 0 or rnd.random() < 0.3:
        p = palabra()
        return f'"{p}"', p
    (ta, a), (tb, b) = texto(prof - 1), texto(prof - 1)
    return f"({ta} + {tb})", a + b


def comparacion():
    (ta, a), (tb, b) = texto(2), texto(2)
    op = rnd.choice(["==", "!=", "<", ">", "<=", ">="])
    v = {"==": a == b, "!=": a != b, "<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b}[op]
    return f"({ta} {op} {tb})", float(v)


def corre(script):
    r = subprocess.run([os.path.join(BIN, "zarvo-script"), "run", "-"], input=script.encode(),
                       capture_output=True, timeout=300)
    variables = {}
    for linea in r.stdout.decode().split("\n"):
        if linea.startswith("var "):
            _, nombre, tipo, valor = linea.split(" ", 3)
            variables[nombre] = (tipo, valor)
    return r.returncode, variables, r.stderr.decode().strip()


casos, por_cero = [], []
while len(casos) + len(por_cero) < 2000:
    k = rnd.random()
    t, v = numero(rnd.randint(1, 4)) if k < 0.6 else texto(3) if k < 0.8 else comparacion()
    if k < 0.02:
        # A divisor that is zero only once computed.
        (ta, _), n = numero(1), rnd.randint(0, 99)
        t, v = f"({t} / ({ta} * 0))" if k < 0.01 else f"({t} / ({n}.5 - {n}.5))", None
    (por_cero if v is None else casos).append((t, v))

fallos = 0
script = "".join(f"e{i:04d} = {t};\n" for i, (t, _) in enumerate(casos))
codigo, variables, error = corre(script)
if codigo != 0:
    print("FAIL run:", error)
    fallos += 1
for i, (t, esperado) in enumerate(casos):
    tipo, valor = variables.get(f"e{i:04d}", ("none", ""))
    if isinstance(esperado, str):
        ok = tipo == "text" and valor == esperado
    else:
        ok = tipo == "num" and abs(float(valor) - esperado) <= 1e-6 * max(1.0, abs(esperado))
    if not ok:
        print(f"FAIL {t}: expected {esperado!r}, got {tipo} {valor}")
        fallos += 1
for t, _ in por_cero:
    codigo, _, error = corre(f"x = {t};")
    if codigo != 1 or error != "error: Division by zero (line 1)":
        print(f"FAIL {t}: expected the division error, got exit {codigo} {error}")
        fallos += 1
print(f"{len(casos)} values and {len(por_cero)} divisions by zero compared")
sys.exit(1 if fallos else 0)
