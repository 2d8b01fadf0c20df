"""zarvo-ui drive TFrame_Arbol_Datos on two flights and gpsbabel's ozi.wpt, the tree
printed after the actions: a check box cleared, Ctrl on the only visible track's box
showing every track and then only that one, Alt+Down on the first waypoint, and a
waypoint dragged onto its first sibling. Then the object choice (routes first, then
tracks; the last row is the track), the tree of a GPX file, and the proximity
search's internet button."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-ui")
DATA = os.environ["ZARVO_TESTDATA"]
OPEN = ["--open", os.path.join(DATA, "flights", "tri.igc"), "--open", os.path.join(DATA, "flights", "marcourt.igc"),
        "--open", os.path.join(DATA, "gpsbabel", "ozi.wpt")]


def tree(*actions):
    p = subprocess.run([RUNNER, "drive", "TFrame_Arbol_Datos", *OPEN, "--print-tree", *actions],
                       capture_output=True, text=True, timeout=120)
    check(p.returncode == 0, f"drive {actions}: {p.returncode} {p.stderr[-500:]}")
    lines = p.stdout.splitlines()
    return lines[:lines.index("result: open")] if "result: open" in lines else lines


def gpsbabel_names():
    p = subprocess.run(["gpsbabel", "-i", "ozi", "-f", os.path.join(DATA, "gpsbabel", "ozi.wpt"), "-o", "unicsv",
                        "-F", "-"], capture_output=True, text=True)
    rows = [r.split(",") for r in p.stdout.splitlines()]
    col = rows[0].index("Name")
    return [r[col].strip('"') for r in rows[1:]]


def main():
    t = tree("check:TreeViewDatos@3/1=0")
    check(t[0] == "ZarvoGPS", f"root: {t[:1]}")
    check("    [x] tri.igc" in t and "    [ ] marcourt.igc" in t, f"one box cleared: {t}")
    t = tree("check:TreeViewDatos@3/1=0", "check:TreeViewDatos@3/0+ctrl=1")
    check("    [x] tri.igc" in t and "    [x] marcourt.igc" in t, f"ctrl on the only visible one: {t}")
    t = tree("check:TreeViewDatos@3/1=0", "check:TreeViewDatos@3/0+ctrl=1", "check:TreeViewDatos@3/0+ctrl=1")
    check("    [x] tri.igc" in t and "    [ ] marcourt.igc" in t, f"ctrl again, only that one: {t}")

    names = gpsbabel_names()
    t = tree("key:TreeViewDatos@4/0/0=Alt+Down", "drag:TreeViewDatos@4/0/2->4/0/0")
    shown = [line.strip() for line in t if line.startswith("      ")]
    # Alt+Down swaps the first two; the third dragged onto the first takes its place.
    want = [names[1], names[0]] + names[2:]
    want.insert(0, want.pop(2))
    check(shown == want, f"waypoints: {shown[:4]}..., expected {want[:4]}...")

    flight = os.path.join(DATA, "flights", "tri.igc")
    p = subprocess.run([RUNNER, "drive", "TForm_Seleccion_Objetos", "--open", flight, "--open",
                        os.path.join(DATA, "gpsbabel", "magellan.rte"), "click:ListBoxObjetos@-1", "click:BotOk"],
                       capture_output=True, text=True, timeout=120)
    # The counter of temporary files (symbol images taken out of their pack) is no choice.
    lines = [line for line in p.stdout.splitlines() if not line.startswith("Directorios/num_temp=")]
    check(lines == ["result: accepted", f"chosen: {flight}"], f"object choice: {p.stdout!r}")
    # A GPX file opens its waypoints into the tree, although its open gives back no
    # element of its own.
    gpx = os.path.join(DATA, "gpsbabel", "transform-wpt.gpx")
    p = subprocess.run([RUNNER, "tree", "--open", gpx], capture_output=True, text=True, timeout=120)
    check(p.returncode == 0 and "4/0/0\t2\tBELLEVUE" in p.stdout.splitlines(), f"tree of a GPX: {p.stderr[-300:]}")
    p = subprocess.run([RUNNER, "drive", "TForm_Buscar_Prox", "--pos", "5.9,45.3", "click:BotBuscarInternet"],
                       capture_output=True, text=True, timeout=120)
    check(p.stdout.splitlines() == ["result: cancelled", "internet: 1"], f"proximity search: {p.stdout!r}")
    finish()


main()
