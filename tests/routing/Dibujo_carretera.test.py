"""Drawing a line along the roads in the map frame (zarvo-view events): a line of an
editable vector map ends on the middle crossing of a street grid; in track editing
(tool mode 17) command 1647 offers the four streets leaving it, a click on an arrow
follows one to the next crossing, a Ctrl click two blocks on appends the road route
there, and undo takes the followed street back. Outside tool mode 17 the command
offers nothing and leaves the sub-mode off. A track edited as command 762 edits it
grows the same way: its points follow the line, and the road route joins it."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import BIN, check as check_base, finish, HERE, scratch  # noqa: E402

STEP = 0.004
tmp = os.environ.get("ZARVO_SCREENSHOT_DIR") or scratch()


def check(ok, what, detail=""):
    check_base(ok, what)
    if not ok and detail:
        print(detail)


def run(tool, *args):
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    return subprocess.run([os.path.join(BIN, tool), *args], capture_output=True, text=True, errors="replace",
                          env=env)


calles = os.path.join(tmp, "calles.csv")
subprocess.run([sys.executable, os.path.join(HERE, "rejilla_calles.py"), calles, "5", str(STEP), "names"], check=True)
r = run("zarvo-route", "build", calles, os.path.join(tmp, "calles.mpvf"))
check(r.returncode == 0, "the street grid builds", r.stdout + r.stderr)
# Lines that end on the middle crossing (2.008, 41.008) and on the east edge's
# crossing (2.016, 41.012), a block below the grid's corner.
for nombre, wkt in (("linea", "2.0065 41.0072, 2.008 41.008"), ("borde", "2.0145 41.011, 2.016 41.012")):
    csv = os.path.join(tmp, nombre + ".csv")
    with open(csv, "w") as f:
        f.write(f'ID,LAYER,KIND,NAME,WKT\n0,0,1,Drawn,"LINESTRING ({wkt})"\n')
    r = run("zarvo-vmap", "tools", csv, os.path.join(tmp, nombre + ".mpv"), "order")
    check(r.returncode == 0, "the line map is written", r.stdout + r.stderr)


def events(lines, png=None, linea="linea.mpv"):
    guion = os.path.join(tmp, "guion.txt")
    with open(guion, "w") as f:
        f.write("\n".join(lines) + "\n")
    args = [guion, "--size", "600x600", os.path.join(tmp, linea), os.path.join(tmp, "calles.mpvf")]
    if png:
        args.append(png)
    r = run("zarvo-view", "events", *args)
    estado = {"out": r.stdout + r.stderr}
    for l in r.stdout.splitlines():
        campos = l.split()
        if l.startswith("edit points "):
            estado["points"] = int(campos[2])
        elif l.startswith("alternatives "):
            estado["alternatives"], estado["submode"] = int(campos[1]), int(campos[3])
        elif l.startswith("track points "):
            estado["track"] = int(campos[2])
        elif l.startswith("corners "):
            estado["corners"] = [float(x) for x in campos[1:5]]
    return estado


# The line map (in front, the view fitted to it) picked, its editing on (362), then
# the view fitted to both maps (106).
INICIO = ["press 300 300", "release 300 300", "cmd 362", "cmd 106"]
vista = events(INICIO)
check("corners" in vista, "the view has a projection", vista["out"])
lon0, lat0, lon1, lat1 = vista["corners"]


def pixel(lon, lat):
    return round((lon - lon0) / (lon1 - lon0) * 600), round((lat - lat0) / (lat1 - lat0) * 600)


def click(lon, lat, mods=""):
    x, y = pixel(lon, lat)
    return [f"press {x} {y} {mods}".strip(), f"release {x} {y} {mods}".strip()]


# The line's last vertex picked, then track editing's tool mode and 1647.
ELIGE = INICIO + click(2.008, 41.008)
ofrece = events(ELIGE + ["mode 17", "cmd 1647"], os.path.join(tmp, "ofrece.png"))
check(ofrece.get("points") == 2 and ofrece.get("alternatives") == 4 and ofrece.get("submode") == 4,
      "1647 offers the four streets of the crossing the line ends on", ofrece["out"])

# The northern street's arrow: 40 px up from the crossing.
x, y = pixel(2.008, 41.008)
sigue = events(ELIGE + ["mode 17", "cmd 1647", f"press {x} {y - 40}", f"release {x} {y - 40}"],
               os.path.join(tmp, "sigue.png"))
check(sigue.get("points") == 3 and sigue.get("alternatives") == 4 and sigue.get("submode") == 4,
      "a click on an arrow follows that street to the next crossing, which offers its streets", sigue["out"])
deshecho = events(ELIGE + ["mode 17", "cmd 1647", f"press {x} {y - 40}", f"release {x} {y - 40}", "cmd 1901"])
check(deshecho.get("points") == 2 and deshecho.get("alternatives") == 4,
      "undo takes the followed street away and offers the first crossing's streets again", deshecho["out"])

# A Ctrl click two blocks east: the road route there is appended.
ruta = events(ELIGE + ["mode 17", "cmd 1647"] + click(2.008 + 2 * STEP, 41.008, "ctrl"),
              os.path.join(tmp, "ruta.png"))
check(ruta.get("points", 0) >= 4 and ruta.get("submode") == 4,
      "a Ctrl click appends the road route to the clicked crossing", ruta["out"])

# Up the east edge to the corner, which has two streets: the drawing goes on round it
# by itself to the next crossing of the top row.
x, y = pixel(2.016, 41.012)
esquina = events(INICIO + click(2.016, 41.012) + ["mode 17", "cmd 1647", f"press {x} {y - 40}",
                                                   f"release {x} {y - 40}"], linea="borde.mpv")
check(esquina.get("points") == 4 and esquina.get("alternatives") == 3,
      "at the corner the drawing turns by itself and stops at the next crossing", esquina["out"])

# A three-point track ending on the middle crossing, picked at its end and edited.
with open(os.path.join(tmp, "pista.gpx"), "w") as f:
    f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
            '<trk><name>pista</name><trkseg>')
    for lon, lat in ((2.0065, 41.0072), (2.0072, 41.0076), (2.008, 41.008)):
        f.write(f'<trkpt lat="{lat}" lon="{lon}"><time>2026-06-01T10:00:00Z</time></trkpt>')
    f.write("</trkseg></trk></gpx>\n")
PISTA = ["cmd 106"] + click(2.008, 41.008) + ["edit-track", "cmd 1647"]
x, y = pixel(2.008, 41.008)
pista = events(PISTA + [f"press {x} {y - 40}", f"release {x} {y - 40}"], os.path.join(tmp, "pista.png"), "pista.gpx")
check(pista.get("track") == 4 and pista.get("alternatives") == 4 and pista.get("submode") == 4,
      "on an edited track an arrow's street becomes a new track point", pista["out"])
ruta_pista = events(PISTA + click(2.008 + 2 * STEP, 41.008, "ctrl"), linea="pista.gpx")
check(ruta_pista.get("track", 0) >= 5 and ruta_pista.get("track") == ruta_pista.get("points"),
      "a Ctrl click continues the edited track by the road route, the line rebuilt from it", ruta_pista["out"])

fuera = events(ELIGE + ["cmd 1647"])
check(fuera.get("alternatives") == 0 and fuera.get("submode") == 0,
      "outside track editing the command offers nothing and the sub-mode stays off", fuera["out"])
finish()
