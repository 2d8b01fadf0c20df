"""zarvo-device over NMEA and Auto-Detect against NMEA devices on pseudo-terminals
(a feeder replaying a log, garbage, a closed line) and the Garmin simulator; what
the program sends, read back by gpsbabel."""
import os
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Simulador_garmin import Garmin  # noqa: E402
from Simulador_nmea import PruebaAlimentadores  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-device")
DATOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "testdata", "gpsbabel")
if not os.path.isdir(DATOS):
    DATOS = "/work/shared/testdata/gpsbabel"
TOL = 2e-5


def gpsbabel(formato, fichero, *extra):
    """(name, lat, lon) of every waypoint, route point and track point gpsbabel reads."""
    r = subprocess.run(["gpsbabel", *extra, "-i", formato, "-f", fichero, "-o", "gpx,gpxver=1.1", "-F", "-"],
                       capture_output=True, text=True, check=True)
    raiz = ET.fromstring(r.stdout)
    ns = raiz.tag[:raiz.tag.index("}") + 1]
    salida = {}
    for clase in ("wpt", "rtept", "trkpt"):
        salida[clase] = [((e.findtext(ns + "name") or ""), float(e.get("lat")), float(e.get("lon")))
                         for e in raiz.iter(ns + clase)]
    return salida


class Base(PruebaAlimentadores):
    def run_dev(self, *args, timeout=60):
        return subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True, timeout=timeout)

    def fijos(self, salida):
        return [(float(l.split()[1]), float(l.split()[2])) for l in salida.splitlines() if l.startswith("fix ")]

    def ruta(self, nombre):
        return os.path.join(self.dir, nombre)


def log(nombre):
    with open(os.path.join(DATOS, nombre), encoding="latin-1") as f:
        return f.readlines()


class Posiciones(Base):
    def test_replayed_log_gives_gpsbabels_positions(self):
        lineas = log("nmeadate.nmea")
        d = self.feeder(lineas, factor=10, bucle=True)
        inicio = time.monotonic()
        r = self.run_dev("position", "--count", "12", "--port", d.ruta, "--protocol", "NMEA")
        transcurrido = time.monotonic() - inicio
        self.assertEqual(r.returncode, 0, r.stderr)
        nuestros = self.fijos(r.stdout)
        suyos = [(la, lo) for _, la, lo in gpsbabel("nmea", os.path.join(DATOS, "nmeadate.nmea"))["trkpt"]]
        self.assertEqual(len(nuestros), 12)
        self.assertTrue(suyos)
        for la, lo in nuestros:
            self.assertTrue(any(abs(la - a) <= TOL and abs(lo - o) <= TOL for a, o in suyos), (la, lo))
        print("figure: 12 fixes of a 10x replay in %.2f s (whole process)" % transcurrido, file=sys.stderr)

    def test_read_dates_every_fix_with_the_logs_rmc_date_and_refuses_damaged_sentences(self):
        """GGA carries no date: its fixes take the date of the RMC before them. Sentences
        whose position, minutes, speed or date cannot be are no fix."""
        def sentencia(cuerpo):
            suma = 0
            for c in cuerpo:
                suma ^= ord(c)
            return "$%s*%02X" % (cuerpo, suma)
        lineas = log("nmeadatetime.nmea")
        danyadas = [sentencia(c) for c in (
            "GPRMC,222507.50,A,9999.9999,S,14726.73195,E,0.013,,231019,,,A",
            "GPGGA,222507.50,4249.96542,S,14761.73195,E,1,09,0.96,30.0,M,-8.8,M,,",
            "GPRMC,222507.60,A,4249.96542,S,14726.73195,E,1e308,,231019,,,A",
            "GPRMC,222507.70,A,4249.96542,S,14726.73195,E,0.013,,000000,,,A",
            "GPGGA,222507.80,4249.96542,S,14726.73195,E,1,09,0.96,nan,M,-8.8,M,,")]
        lineas[2:2] = danyadas
        # An RMC and the GGA of its second make one fix once the stream shows that order:
        # at least a fix a second.
        validas = len({l.split(",")[1][:6] for l in lineas
                       if l.startswith(("$GPRMC", "$GPGGA")) and l not in danyadas})
        d = self.feeder(lineas, factor=10, espera=0.5)
        r = self.run_dev("read", "--fixes", str(validas), "--port", d.ruta, "--protocol", "NMEA")
        self.assertEqual(r.returncode, 0, r.stderr)
        fijos = [l.split() for l in r.stdout.splitlines() if l.startswith("fix ")]
        self.assertEqual(len(fijos), validas)
        for f in fijos:
            self.assertTrue(f[1].startswith("2019-10-23T22:25:") or f[1].startswith("2019-10-23T00:00:"), f)
            self.assertAlmostEqual(float(f[2]), -(42 + 49.9655 / 60), delta=1e-4)
            self.assertAlmostEqual(float(f[3]), 147 + 26.7318 / 60, delta=1e-4)
            self.assertLess(float(f[5]), 1)

    def test_garbage_and_split_sentences_are_read_through(self):
        gga = "$GPGGA,032908.379,4231.829,N,08807.303,W,1,05,1.6,209.800,M,-34.2,M,,*6A"
        # Garbage, a sentence without checksum, then a sentence in two writes.
        d = self.feeder([b"\x01\x02garbage without end\r\n", "$GPXXX,no,checksum", gga[:20].encode(), gga[20:]],
                        pausa=0.3, espera=0.5)
        r = self.run_dev("position", "--count", "1", "--port", d.ruta, "--protocol", "NMEA")
        self.assertEqual(r.returncode, 0, r.stderr)
        [(la, lo)] = self.fijos(r.stdout)
        self.assertLessEqual(abs(la - 42.5304833), TOL)
        self.assertLessEqual(abs(lo + 88.1217167), TOL)

    def test_closed_line_gives_a_clear_error(self):
        d = self.feeder(log("nmeadate.nmea"), factor=10, cierra_tras=6, espera=1.0)
        r = self.run_dev("position", "--count", "10", "--port", d.ruta, "--protocol", "NMEA", timeout=30)
        self.assertEqual(r.returncode, 1)
        self.assertIn("The device closed the line", r.stderr)

    def test_only_gsa_and_vtg_is_no_nmea_device(self):
        d = self.feeder(["$GPGSA,A,2,,,,,,,,,,,,,4.9,1.6,4.5*38", "$GPVTG,138.920,T,0,M,0.162,N,0.300,K*57"],
                        bucle=True, pausa=0.05)
        r = self.run_dev("identify", "--port", d.ruta, "--protocol", "NMEA", timeout=30)
        self.assertEqual(r.returncode, 1)
        self.assertIn("Error in NMEA sentence received", r.stderr)


class Envios(Base):
    def test_waypoints_sent_as_wpl_read_by_gpsbabel(self):
        d = self.feeder([])
        fuente = os.path.join(DATOS, "ozi.wpt")
        r = self.run_dev("upload-waypoints", "--port", d.ruta, "--protocol", "NMEA", fuente, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        # The feeder's thread may still be reading what was written: until it stops growing.
        fin, antes = time.time() + 10, None
        while time.time() < fin and d.recibido != antes:
            antes = d.recibido
            time.sleep(0.5)
        captura = self.ruta("captura.nmea")
        with open(captura, "wb") as f:
            f.write(d.recibido)
        leidos = gpsbabel("nmea", captura)["wpt"]
        suyos = gpsbabel("ozi", fuente)["wpt"]
        self.assertEqual([n for n, _, _ in leidos], [n.upper() for n, _, _ in suyos])
        for (_, a, o), (_, b, p) in zip(leidos, suyos):
            self.assertLessEqual(abs(a - b), TOL)
            self.assertLessEqual(abs(o - p), TOL)

    def sentences(self, dialecto, clase, fuente):
        r = self.run_dev("sentence", dialecto, clase, fuente)
        self.assertEqual(r.returncode, 0, r.stderr)
        salida = self.ruta("%s_%s.txt" % (dialecto, clase))
        with open(salida, "w") as f:
            f.write(r.stdout)
        return salida

    def test_magellan_sentences_read_by_gpsbabel_give_their_sources(self):
        # Our route sentence names the route, which gpsbabel reads as "magellanx".
        casos = [("waypoints", os.path.join(DATOS, "ozi.wpt"), "ozi", "magellan", "-w", "wpt", True),
                 ("route", os.path.join(DATOS, "magellan.rte"), "magellan", "magellanx", "-r", "rtept", False),
                 ("track", os.path.join(DATOS, "nmeadate.gpx"), "gpx", "magellan", "-t", "trkpt", False)]
        for clase, fuente, formato, lector, opcion, elementos, mayusculas in casos:
            with self.subTest(clase):
                nuestros = gpsbabel(lector, self.sentences("Magellan", clase, fuente), opcion)[elementos]
                suyos = gpsbabel(formato, fuente, opcion)[elementos]
                # The source's first route is the one a route file opens as.
                suyos = suyos[:len(nuestros)] if elementos == "rtept" else suyos
                self.assertTrue(nuestros)
                self.assertEqual(len(nuestros), len(suyos))
                for (n, a, o), (m, b, p) in zip(nuestros, suyos):
                    if elementos != "trkpt":
                        self.assertEqual(n, m.upper() if mayusculas else m)
                    self.assertLessEqual(abs(a - b), TOL)
                    self.assertLessEqual(abs(o - p), TOL)

    def test_dialects_and_refusals(self):
        fuente = os.path.join(DATOS, "ozi.wpt")
        mlr = open(self.sentences("MLR", "waypoints", fuente)).read().splitlines()
        self.assertTrue(mlr[0].startswith("$GPWPL,3558.322,N,08708.082,W,GCEBB "), mlr[0])
        galileo = open(self.sentences("Galileo", "waypoints", fuente)).read().splitlines()
        self.assertTrue(galileo[0].startswith("$PBRWPR,3558.322,N,08708.082,W,,GCEBB Mountain Bi,0000*"), galileo[0])
        r = self.run_dev("sentence", "NMEA", "route", os.path.join(DATOS, "magellan.rte"))
        self.assertEqual(r.returncode, 1)


class Deteccion(Base):
    def test_auto_detect_finds_garmin_and_nmea(self):
        g = Garmin()
        self.dispositivos.append(g)
        r = self.run_dev("identify", "--port", g.ruta, "--protocol", "Auto-Detect", timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("detected Garmin", r.stdout.splitlines())
        d = self.feeder(log("nmeadate.nmea"), factor=10, bucle=True)
        r = self.run_dev("position", "--count", "1", "--port", d.ruta, "--protocol", "Auto-Detect", timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("detected NMEA", r.stdout.splitlines())
        with open(os.path.join(self.home, "gps.ini"), encoding="latin-1") as f:
            self.assertIn("Last_Autodetect_Protocol=1", f.read())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
