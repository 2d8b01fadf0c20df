#!/usr/bin/python3
"""Data-set files, CSV, HTML pages and web opening against the peers, whole processes:
our KML, KMZ and GPX of tri.igc, ozi.wpt and ozi.rte read by ogrinfo and gpsbabel
(the KML to the same points, altitudes and times, which for the flight are the IGC
file's as gpsbabel reads them; OGR's tracks to their first and last times);
gpsbabel's and ogr2ogr's KML of the same files read by us; the CSV read by Python's
csv; the HTML table page read by xmllint and chromium; web addresses from a local
server; and KMZ files that must not unpack.

  /usr/bin/python3 Intercambio_peers.test.py BIN"""

import csv
import http.server
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET
import zipfile

BIN = sys.argv[1]
DATOS = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
FUENTES = [("flights/tri.igc", "igc"), ("gpsbabel/ozi.wpt", "ozi"), ("gpsbabel/ozi.rte", "ozi")]
# Features of our KML as OGR counts them: the track's line; the waypoints; the
# route's two waypoints and its line.
CUENTAS_OGR = {"tri.igc": 1, "ozi.wpt": 9, "ozi.rte": 3}
TOLERANCIA = 1e-7
fallos = []


def falla(texto):
    fallos.append(texto)
    print("FAIL:", texto)


def zarvo(*args, ok=True):
    r = subprocess.run([os.path.join(BIN, "zarvo-exchange"), *args], capture_output=True, text=True)
    if ok and r.returncode != 0:
        falla("zarvo-exchange %s: %s" % (" ".join(args), r.stderr.strip()))
    return r


def nuestros_elementos(fichero):
    """What we read from a file: [type, name, points] per element, each point (lon,
    lat, altitude or None, time or None)."""
    elementos = []
    for linea in zarvo("read", fichero, "--points").stdout.splitlines():
        partes = linea.split("\t")
        if len(partes) == 6:
            elementos[-1][2].append((float(partes[2]), float(partes[3]),
                                     None if partes[4] == "-" else float(partes[4]),
                                     None if partes[5] == "-" else partes[5]))
        else:
            tipo, nombre = linea.split(" ")[:2]
            elementos.append([tipo, nombre, []])
    return elementos


def nuestros_puntos(fichero, completos=False):
    return sorted(((p if completos else p[:2]) for e in nuestros_elementos(fichero) for p in e[2]), key=clave)


def puntos_gpsbabel(formato, fichero, completos=False):
    r = subprocess.run(["gpsbabel", "-w", "-r", "-t", "-i", formato, "-f", fichero, "-o", "gpx", "-F", "-"],
                       capture_output=True, text=True)
    if r.returncode != 0:
        falla("gpsbabel %s %s: %s" % (formato, fichero, r.stderr.strip()))
        return []
    puntos = []
    for e in ET.fromstring(r.stdout).iter():
        if e.tag.split("}")[-1] not in ("wpt", "rtept", "trkpt"):
            continue
        hijos = {h.tag.split("}")[-1]: h.text for h in e}
        punto = (float(e.get("lon")), float(e.get("lat")))
        if completos:
            punto += (float(hijos["ele"]) if "ele" in hijos else None, hijos.get("time"))
        puntos.append(punto)
    return sorted(puntos, key=clave)


def clave(p):
    return tuple("" if v is None else v for v in p)


def compara_completos(que, a, b, exacto=True):
    """Points (lon, lat, altitude, time): positions as compara, altitudes to 0.05 m,
    times alike."""
    a, b = sorted(a, key=clave), sorted(b, key=clave)
    compara(que, [p[:2] for p in a], [p[:2] for p in b], exacto)
    for x, y in zip(a, b):
        if (x[2] is None) != (y[2] is None) or (x[2] is not None and abs(x[2] - y[2]) > 0.05) or x[3] != y[3]:
            return falla("%s: %r against %r" % (que, x, y))


def compara_alturas(que, a, b):
    """Positions to float precision and altitudes of points whose times may be placed
    otherwise: another writer's KML read by us and by gpsbabel."""
    compara_completos(que, [p[:3] + (None,) for p in a], [p[:3] + (None,) for p in b], False)


def tiempo_ogr(campo):
    """"2019-06-15T11:57:27Z" of OGR's date field, or None."""
    return campo.replace("/", "-").replace(" ", "T").replace("+00", "Z") if campo else None


def lectura_ogr(fichero):
    """The vertices OGR reads from a KML (lon, lat, altitude or None) and its times:
    a point's time stamp, a line's first and last time."""
    from osgeo import ogr
    ogr.UseExceptions()
    datos = ogr.Open(fichero)
    vertices, tiempos = [], []
    for capa in datos:
        for f in capa:
            g = f.GetGeometryRef()
            for p in g.GetPoints() or []:
                vertices.append((p[0], p[1], p[2] if g.Is3D() else None))
            for campo in ("timestamp", "begin", "end"):
                if f.GetFieldIndex(campo) >= 0 and f.IsFieldSet(campo):
                    tiempos.append(tiempo_ogr(f.GetFieldAsString(campo)))
    return sorted(vertices, key=clave), sorted(tiempos)


def compara_ogr(nombre, kml):
    vertices, tiempos = lectura_ogr(kml)
    elementos = nuestros_elementos(kml)
    compara_completos(nombre + ".kml by OGR", [v + (None,) for v in vertices],
                      [p[:3] + (None,) for e in elementos for p in e[2]])
    esperados = []
    for tipo, _, puntos in elementos:
        horas = [p[3] for p in puntos if p[3]]
        if tipo == "track" and horas:
            esperados += [horas[0], horas[-1]]
        elif tipo != "track":
            esperados += horas
    if tiempos != sorted(esperados):
        falla("%s.kml: OGR reads the times %r, not %r" % (nombre, tiempos[:4], sorted(esperados)[:4]))


def holgura(v):
    """1e-7 degrees, or half the step of a 32-bit float at v when that is coarser:
    the program keeps positions in such floats, so a text of other digits comes
    back rounded to the nearest one."""
    return max(TOLERANCIA, 2.0 ** (math.floor(math.log2(abs(v))) - 24) if v else 0)


def compara(que, a, b, exacto=True):
    if len(a) != len(b):
        return falla("%s: %d points against %d" % (que, len(a), len(b)))
    for x, y in zip(a, b):
        for u, v in zip(x, y):
            if abs(u - v) > (TOLERANCIA if exacto else holgura(v) + TOLERANCIA):
                return falla("%s: %.9f against %.9f" % (que, u, v))


def cuenta_ogr(fichero):
    r = subprocess.run(["ogrinfo", "-ro", "-al", "-so", fichero], capture_output=True, text=True)
    return sum(int(l.split(":")[1]) for l in r.stdout.splitlines() if l.startswith("Feature Count"))


def nuestros_ficheros(tmp):
    for ruta, formato in FUENTES:
        nombre = os.path.basename(ruta)
        origen = os.path.join(DATOS, ruta)
        kml, kmz, gpx = (os.path.join(tmp, nombre + e) for e in (".kml", ".kmz", ".gpx"))
        for salida in (kml, kmz, gpx):
            zarvo("convert", origen, salida)
        nuestros = nuestros_puntos(kml, True)
        compara_completos(nombre + " read back from its KMZ", nuestros_puntos(kmz, True), nuestros)
        if cuenta_ogr(kml) != CUENTAS_OGR[nombre]:
            falla("%s: ogrinfo counts %d features" % (nombre, cuenta_ogr(kml)))
        compara_ogr(nombre, kml)
        compara_completos(nombre + ".kml by gpsbabel", puntos_gpsbabel("kml", kml, True), nuestros)
        doc = os.path.join(tmp, nombre + ".doc.kml")
        with open(doc, "wb") as f:
            f.write(subprocess.run(["unzip", "-p", kmz, "doc.kml"], capture_output=True).stdout)
        compara_completos(nombre + ".kmz by gpsbabel", puntos_gpsbabel("kml", doc, True), nuestros)
        if formato == "igc":
            # The flight's times are the file's, as gpsbabel reads them from the IGC
            # (twice: its track of pressure altitudes and its track of GPS altitudes).
            horas = [p[3] for p in nuestros]
            if sorted(horas) != sorted(set(p[3] for p in puntos_gpsbabel("igc", origen, True))):
                falla(nombre + ".kml: the times are not the IGC file's")
        if subprocess.run(["xmllint", "--noout", gpx]).returncode != 0:
            falla(nombre + ".gpx is not well-formed")
        compara(nombre + ".gpx by gpsbabel", puntos_gpsbabel("gpx", gpx), nuestros_puntos(gpx), False)
        # The peers' KML of the same data, read by us.
        gb = os.path.join(tmp, nombre + ".gpsbabel.kml")
        subprocess.run(["gpsbabel", "-w", "-r", "-t", "-i", formato, "-f", origen, "-o", "kml", "-F", gb], check=True)
        compara_alturas(nombre + " gpsbabel's KML read by us", nuestros_puntos(gb, True), puntos_gpsbabel("kml", gb, True))
        og = os.path.join(tmp, nombre + ".ogr.kml")
        subprocess.run(["ogr2ogr", "-f", "KML", og, gpx, "waypoints", "routes", "tracks"], check=True,
                       capture_output=True)
        compara_alturas(nombre + " ogr2ogr's KML read by us", nuestros_puntos(og, True), puntos_gpsbabel("kml", og, True))


def csv_tabs(tmp):
    salida = os.path.join(tmp, "wpt.csv")
    zarvo("csv", os.path.join(DATOS, "gpsbabel/ozi.wpt"), salida, "--fields", "701,705")
    with open(salida, newline="") as f:
        filas = list(csv.reader(f, delimiter="\t"))
    if len(filas) != 9 or any(len(f) != 4 or f[3] != "" for f in filas):
        falla("CSV rows: %r" % filas[:3])
    with open(os.path.join(DATOS, "gpsbabel/ozi.wpt"), encoding="latin-1") as f:
        esperados = [l.split(",")[1].strip() for l in f.readlines()[4:] if l.count(",") > 3]
    if [f[0].strip() for f in filas] != esperados:
        falla("CSV names %r, not %r" % ([f[0] for f in filas], esperados))


def pagina_html(tmp):
    tsv, html = os.path.join(tmp, "t.tsv"), os.path.join(tmp, "t.html")
    with open(tsv, "w") as f:
        f.write("Col <A>\t1200\tnote & more\nsecond\t\t\nthird\t3\t4\textra\n")
    zarvo("html-table", tsv, html, "--title", "Points & heights", "--col", "Name:2", "--col", "Alt:1",
          "--col", "Note:1")
    if subprocess.run(["xmllint", "--html", "--noout", html], capture_output=True).returncode != 0:
        falla("the HTML page does not parse")
    if not shutil.which("chromium"):
        return print("chromium missing: the browser check is left out")
    dom = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
                          "file://" + html], capture_output=True, text=True, timeout=120).stdout
    for celda in ("Col &lt;A&gt;", "1200", "note &amp; more", "second", "third", "Name", "Alt", "Note"):
        if celda not in dom:
            falla("chromium does not show the cell " + celda)
    if "extra" in dom:
        falla("a cell beyond the columns is shown")


class Servidor(http.server.BaseHTTPRequestHandler):
    cuerpo = b""

    def do_GET(self):
        ruta = self.path.split("?")[0]
        if ruta.endswith("/500/track.gpx"):
            return self.send_error(500)
        if not ruta.endswith("track.gpx"):
            return self.send_error(404)
        self.send_response(200)
        self.send_header("Content-Type", "application/gpx+xml")
        self.send_header("Content-Length", str(len(Servidor.cuerpo) * (2 if "cut" in ruta else 1)))
        self.end_headers()
        if "stall" in ruta:
            self.wfile.write(Servidor.cuerpo[:50])
            self.wfile.flush()
            time.sleep(30)
            return
        self.wfile.write(Servidor.cuerpo)

    def log_message(self, *args):
        pass


def direcciones_web(tmp):
    with open(os.path.join(DATOS, "gpsbabel/20070813_short~plt.gpx"), "rb") as f:
        Servidor.cuerpo = f.read()
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Servidor)
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % servidor.server_address[1]
    temporal = os.path.join(tmp, "temp")
    ajustes = []
    r = zarvo("open", base + "/d/track.gpx", *ajustes)
    if not r.stdout.startswith("opened track track.gpx new=1 file=" + temporal):
        falla("a downloaded track: " + r.stdout + r.stderr)
    for ruta in ("/d/missing.gpx", "/500/track.gpx", "/cut/track.gpx", "/stall/track.gpx"):
        for f in os.listdir(temporal):
            os.remove(os.path.join(temporal, f))
        r = zarvo("open", base + ruta, *ajustes, ok=False)
        if r.returncode == 0 or not r.stderr.startswith("error:"):
            falla("%s opened: %s" % (ruta, r.stdout))
        if os.listdir(temporal):
            falla("%s left %s" % (ruta, os.listdir(temporal)))
    servidor.shutdown()


def kmz_malos(tmp):
    temporal = os.path.join(tmp, "temp")
    for f in os.listdir(temporal):
        os.remove(os.path.join(temporal, f))
    ceros = os.path.join(tmp, "ceros.kmz")
    with zipfile.ZipFile(ceros, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        with z.open("doc.kml", "w", force_zip64=True) as f:
            bloque = bytes(1 << 24)
            for _ in range(128):
                f.write(bloque)
    ruta = os.path.join(tmp, "ruta.kmz")
    with zipfile.ZipFile(ruta, "w") as z:
        z.writestr("../x", "<kml/>")
    for kmz in (ceros, ruta):
        r = zarvo("read", kmz, ok=False)
        if r.returncode == 0 or "Error unziping file doc.kml" not in r.stderr:
            falla("%s: %s" % (kmz, r.stderr))
        if os.listdir(temporal) or os.path.exists(os.path.join(tmp, "x")):
            falla("%s left files" % kmz)


def main():
    for programa in ("gpsbabel", "ogrinfo", "ogr2ogr", "xmllint", "unzip"):
        if not shutil.which(programa):
            print(programa, "missing")
            return 77
    with tempfile.TemporaryDirectory() as tmp:
        # The runs keep their settings and temporary files in folders of this run.
        os.environ["ZARVOGPS_HOME"] = os.path.join(tmp, "home")
        os.makedirs(os.path.join(tmp, "home"))
        os.makedirs(os.path.join(tmp, "temp"))
        with open(os.path.join(tmp, "home", "gps.ini"), "w") as f:
            f.write("[Directorios]\nTemporal=%s\n" % os.path.join(tmp, "temp"))
        nuestros_ficheros(tmp)
        csv_tabs(tmp)
        pagina_html(tmp)
        direcciones_web(tmp)
        kmz_malos(tmp)
    print("%d failures" % len(fallos))
    return 1 if fallos else 0


sys.exit(main())
