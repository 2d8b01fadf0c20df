"""Scripts bound to the application as a user runs them, checked against peers:
batch conversion to GPX read back by gpsbabel beside gpsbabel's own reading of the
source; a setting written from a script as Python's configparser reads gps.ini; the
picture of the view over a track beside zarvo-view's export of the same extent; a
page template expanded into HTML that xmllint accepts and chromium shows; the
program's track page over a track."""
import configparser
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]
HOME = os.environ["ZARVOGPS_HOME"]
CARPETA = scratch()
for f in ("flights/tri.igc", "gpsbabel/ozi.wpt", "gpsbabel/ozi.rte"):
    shutil.copy(os.path.join(DATOS, f), CARPETA)


def ejecuta(*args, entrada=None):
    r = subprocess.run([os.path.join(BIN, args[0])] + list(args[1:]), input=entrada and entrada.encode(),
                       capture_output=True, timeout=300, cwd=CARPETA)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def script(texto, *opciones):
    return ejecuta("zarvo-script", "run", "-", "--app", *opciones, entrada=texto)


def puntos(*args):
    """gpsbabel's points of a file as (latitude, longitude, date time) rows."""
    r = subprocess.run(["gpsbabel"] + list(args) + ["-o", "unicsv", "-F", "-"], capture_output=True, timeout=120)
    lineas = r.stdout.decode().splitlines()
    cabecera = lineas[0].split(",")
    filas = []
    for linea in lineas[1:]:
        campos = dict(zip(cabecera, linea.split(",")))
        hora = campos.get("Time", "").split(".")[0]
        filas.append((float(campos["Latitude"]), float(campos["Longitude"]), campos.get("Date", ""), hora))
    return filas


def compara_imagenes(nuestra, referencia, tamano, que):
    """Both pictures have the size and differ in at most 1% of their pixels."""
    try:
        from PIL import Image, ImageChops
        a = Image.open(os.path.join(CARPETA, nuestra)).convert("RGB")
        b = Image.open(os.path.join(CARPETA, referencia)).convert("RGB")
        diferentes = sum(1 for p in ImageChops.difference(a, b).getdata() if p != (0, 0, 0))
        check(a.size == b.size == tamano and diferentes <= 0.01 * tamano[0] * tamano[1],
              f"the {que} differ in {diferentes} pixels")
    except OSError as e:
        check(False, f"{que}: {e}")


# Batch conversion: the points gpsbabel reads from the source come back from out.gpx.
# Positions are held in single precision (about 4e-6 degrees at 90 degrees). A route
# file opens as its first route, whose points the GPX route carries without times.
for fuente, formato, modo in (("tri.igc", "igc", "-t"), ("ozi.wpt", "ozi", "-w"), ("ozi.rte", "ozi", "-r")):
    salida = "out_" + fuente + ".gpx"
    codigo, out, err = script(f't = ZarvoGPS.Open("{fuente}"); t.SaveAs("{salida}"); t.Untouch();')
    check(codigo == 0, f"{fuente}: the conversion runs ({err.strip()[-300:]})")
    # gpsbabel reads an IGC file as one track per altitude source, with the same points.
    origen = list(dict.fromkeys(puntos(modo, "-i", formato, "-f", os.path.join(CARPETA, fuente))))
    convertido = puntos(modo, "-i", "gpx", "-f", os.path.join(CARPETA, salida))
    if modo == "-r":
        origen = origen[:2]
        convertido = [(la, lo, fecha, hora) for (la, lo, _, _), (_, _, fecha, hora) in zip(convertido, origen)]
    check(len(origen) > 0 and len(origen) == len(convertido), f"{fuente}: {len(origen)} points, {len(convertido)} back")
    malos = [(a, b) for a, b in zip(origen, convertido)
             if abs(a[0] - b[0]) > 1e-5 or abs(a[1] - b[1]) > 1e-5 or (a[2], a[3]) != (b[2], b[3])]
    check(not malos, f"{fuente}: points differ: {malos[:3]}")

# A setting keeps the text the script wrote; a password is written but reads empty.
# A password of this run: the settings folder of the test is kept between runs.
clave = "s3" + str(os.getpid())
codigo, out, err = script('ZarvoGPS.Config.General.num_idioma = 3; ZarvoGPS.Config.Internet.Proxy_Password = "%s";'
                          'p = ZarvoGPS.Config.Internet.Proxy_Password;' % clave)
ini = configparser.ConfigParser(interpolation=None, strict=False)
ini.optionxform = str
ini.read(os.path.join(HOME, "gps.ini"), encoding="utf-8")
check(ini.get("General", "num_idioma", fallback=None) == "3.00000000", "num_idioma written as 3.00000000")
check(ini.get("Internet", "Proxy_Password", fallback="") != "", "the password was written")
check("var p text \n" in out, f"the password reads empty: {out}")
check(clave not in ini.get("Internet", "Proxy_Password", fallback=""), "the password is stored sealed")
script("ZarvoGPS.Config.General.num_idioma = 0;")

# A downloaded script may write plain settings, not those that steer what opens or
# runs at the next start, what is trusted or where updates come from.
codigo, out, err = script("ZarvoGPS.Config.General.num_idioma = 2;", "--downloaded")
check(codigo == 0, f"a plain setting from a downloaded script: {err}")
for clave in ("AutoOpen.Mapas", "AutoOpen.Tracks", "Internet.Web_Trusted_Prefixes", "General.Maker_Web_Address",
              "General.Plugin_Update_Key", "Directorios.Zarvos"):
    codigo, out, err = script(f'ZarvoGPS.Config.{clave} = "/tmp/kept.vmq";', "--downloaded")
    check(codigo != 0 and "Setting not allowed from a downloaded script" in out + err, f"{clave} refused: {out} {err}")
check("/tmp/kept.vmq" not in open(os.path.join(HOME, "gps.ini"), encoding="utf-8", errors="replace").read(),
      "nothing of the refused writes reached gps.ini")
codigo, out, err = script('ZarvoGPS.Config.AutoOpen.Mapas = "";')
check(codigo == 0, f"the user's own script may write AutoOpen: {err}")
script("ZarvoGPS.Config.General.num_idioma = 0;")

# The view over a track's extent equals zarvo-view's export of that extent.
codigo, out, err = ejecuta("zarvo-view", "doc", "tri.igc")
extension = [l.split()[1:] for l in out.splitlines() if l.startswith("extent ")][0]
ejecuta("zarvo-view", "export", "--area", ",".join(extension), "--size", "800x600", "tri.igc", "w.png")
codigo, out, err = script('t = ZarvoGPS.Open("tri.igc"); ZarvoGPS.Export2DViewEx(t, "v.png", 800, 600);')
check(codigo == 0, f"Export2DViewEx runs ({err.strip()[-300:]})")
compara_imagenes("v.png", "w.png", (800, 600), "pictures")

# The graphs of a track equal zarvo-graph's chart of the same file; a waypoint set has none.
ejecuta("zarvo-graph", "chart", "--size", "640x480", "tri.igc", "h.png")
codigo, out, err = script('t = ZarvoGPS.Open("tri.igc"); ZarvoGPS.ExportGraph(t, "g.png", 640, 480);')
check(codigo == 0, f"ExportGraph runs ({err.strip()[-300:]})")
compara_imagenes("g.png", "h.png", (640, 480), "graphs")
codigo, out, err = script('w = ZarvoGPS.Open("ozi.wpt"); ZarvoGPS.ExportGraph(w, "x.png", 640, 480);')
check(codigo == 1 and "error: Error cast in EvCreateGraph" in err + out and not os.path.exists(os.path.join(CARPETA, "x.png")),
      f"ExportGraph of waypoints: {err.strip()[-300:]}")

# A template with two blocks: the first makes the waypoint set, the second a table row
# per waypoint; the page is valid HTML and chromium shows every name.
plantilla = os.path.join(CARPETA, "pagina.hvmq")
with open(plantilla, "w", encoding="utf-8") as f:
    f.write('<!DOCTYPE html>\n<html><head><title><@@@[ZarvoScript.Echo(titulo);]@@@></title></head><body>\n'
            '<@@@[w = ZarvoGPS.Open("ozi.wpt");]@@@><table>\n'
            '<@@@[for (i = 0; i < w.Count(); i++) { p = w.Elem(i); '
            'ZarvoScript.Echo("<tr><td>" + p.shortname + "</td></tr>\n"); };]@@@></table></body></html>\n')
pagina = os.path.join(CARPETA, "pagina.html")
codigo, out, err = ejecuta("zarvo-script", "html", plantilla, pagina, "--prefix", 'titulo="Waypoints";', "--app")
check(codigo == 0 and os.path.exists(pagina), f"the template expands ({err.strip()[-300:]})")
nombres = [l.split(",")[3].strip('"') for l in
           subprocess.run(["gpsbabel", "-i", "ozi", "-f", os.path.join(CARPETA, "ozi.wpt"), "-o", "unicsv", "-F", "-"],
                          capture_output=True).stdout.decode().splitlines()[1:]]
r = subprocess.run(["xmllint", "--html", "--noout", pagina], capture_output=True)
check(r.returncode == 0 and not r.stderr, f"xmllint: {r.stderr.decode()[:300]}")
if shutil.which("chromium"):
    r = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom", "file://" + pagina],
                       capture_output=True, timeout=120)
    dom = r.stdout.decode()
    check(nombres and all(f"<td>{n}</td>" in dom for n in nombres), f"chromium shows {nombres}: {dom[:300]}")
    check("<title>Waypoints</title>" in dom, "the prefix sets the title")

# The program's track page (command 794) over tri.igc: valid HTML whose point count
# is gpsbabel's.
pagina_track = os.path.join(CARPETA, "track.htm")
codigo, out, err = ejecuta("zarvo-script", "html", os.path.join(BIN, "..", "data", "templates", "track template1.htm"),
                           pagina_track, "--prefix", 'track = ZarvoGPS.Open("tri.igc");', "--app")
check(codigo == 0 and os.path.exists(pagina_track), f"the track page expands ({(out + err).strip()[-300:]})")
r = subprocess.run(["xmllint", "--html", "--noout", pagina_track], capture_output=True)
check(r.returncode == 0 and not r.stderr, f"xmllint of the track page: {r.stderr.decode()[:300]}")
n = len(dict.fromkeys(puntos("-t", "-i", "igc", "-f", os.path.join(CARPETA, "tri.igc"))))
with open(pagina_track, encoding="utf-8") as f:
    texto = f.read()
check(f"<th>Points</th><td>{n}" in texto and "<h1>tri.igc</h1>" in texto, f"{n} points in {texto[-600:]}")

# A block whose output holds the start marker expands again until the limit, and no
# page is written.
with open(plantilla, "w", encoding="utf-8") as f:
    f.write('<p><@@@[q = "<@@@[" + "ZarvoScript.Echo(q);]@@" + "@>"; ZarvoScript.Echo(q);]@@@></p>')
os.remove(pagina)
codigo, out, err = ejecuta("zarvo-script", "html", plantilla, pagina)
check(codigo == 1 and "error: Too many script blocks in the page" in err, f"the limit: {err[-300:]}")
check(not os.path.exists(pagina), "no page after the limit")

finish()
