"""zarvo-device against the device simulators of tests/tools/sim on pseudo-terminals:
MLR (binary dumps and NMEA mode) and its loggers, Magellan (serial, beside gpsbabel
on the same simulator, and USB disk), Brauniger IQ-Compeo with a gpsbabel-written
flight, Brauniger Competition, Silva and Kenwood; SiRF binary beside gpsd's
gpsdecode, APRS beside direwolf's decode_aprs, the plug-in protocol over the test
plug-in; and the faults of a transfer."""
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

AQUI = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-device")
SIM = os.path.join(AQUI, "..", "..", "tools", "sim")
FIX = os.path.join(AQUI, "fixtures")
DATOS = os.environ.get("ZARVO_TESTDATA", os.path.join(AQUI, "..", "..", "..", "..", "shared", "testdata"))
TOL = 2e-5


def hora(texto):
    return datetime.datetime.fromisoformat(texto.replace("Z", "+00:00")).replace(tzinfo=None)


def gpx(fichero):
    """{"wpt"|"rtept"|"trkpt": [(name, lat, lon, time or None)]} of a GPX file."""
    raiz = ET.parse(fichero).getroot()
    ns = raiz.tag[:raiz.tag.index("}") + 1] if raiz.tag.startswith("{") else ""
    r = {}
    # Of an IGC flight gpsbabel writes the GNSS track and the pressure track: the
    # first track is the one compared.
    trk = raiz.find(ns + "trk")
    for clase, dentro in (("wpt", raiz), ("rtept", raiz), ("trkpt", trk if trk is not None else raiz)):
        r[clase] = [((e.findtext(ns + "name") or "").strip(), float(e.get("lat")), float(e.get("lon")),
                     hora(e.findtext(ns + "time")) if e.findtext(ns + "time") else None)
                    for e in dentro.iter(ns + clase)]
    # The first route alone: a route upload sends the first route of its file.
    rte = raiz.find(ns + "rte")
    r["rte1"] = [] if rte is None else [((e.findtext(ns + "name") or "").strip(), float(e.get("lat")),
                                        float(e.get("lon")), None) for e in rte.iter(ns + "rtept")]
    return r


def gpsbabel(*args, timeout=60):
    return subprocess.run(["gpsbabel", *args], capture_output=True, text=True, timeout=timeout)


class Base(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zarvo-protocolos-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.env = dict(os.environ, ZARVOGPS_HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.dir, "run"))
        self.sims = []

    def tearDown(self):
        for s in self.sims:
            s.kill()
            s.wait()
            s.stdout.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def ruta(self, nombre):
        return os.path.join(self.dir, nombre)

    def sim(self, nombre, fixture, fallo=None, dano=None):
        """Starts the simulator, with a fault or a damage (KIND:AT[:N]) when given; (its
        device path, its capture file)."""
        captura = self.ruta(nombre + "_%d.capture" % len(self.sims))
        args = [sys.executable, os.path.join(SIM, nombre + "_sim.py"), fixture, "--capture", captura]
        if fallo:
            args += ["--fault", fallo]
        if dano:
            args += ["--damage", dano]
        p = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
        self.sims.append(p)
        return p.stdout.readline().strip(), captura

    def dev(self, *args, timeout=120):
        return subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True, timeout=timeout)

    def danados(self, sim, fixture, orden, protocolo, casos, *opciones):
        """Each damage (KIND:AT[:N], the text the error must hold) on the line of a
        download: it fails naming what it found, and writes nothing."""
        for dano, texto in casos:
            with self.subTest(dano=dano):
                puerto, _ = self.sim(sim, fixture, dano=dano)
                salida = self.ruta("d_%d.gpx" % len(self.sims))
                r = self.dev(orden, "--port", puerto, "--protocol", protocolo, *opciones, salida)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn(texto, r.stderr)
                self.assertFalse(os.path.exists(salida))

    def fixture(self, nombre):
        with open(os.path.join(FIX, nombre), encoding="utf-8") as f:
            return json.load(f)

    def puntos_igc(self, fichero):
        """The track points of an IGC file as gpsbabel reads it."""
        salida = self.ruta(os.path.basename(fichero) + ".gpx")
        r = gpsbabel("-i", "igc", "-f", fichero, "-o", "gpx", "-F", salida)
        self.assertEqual(r.returncode, 0, r.stderr)
        return gpx(salida)["trkpt"]

    def capturado(self, captura, prefijo):
        if not os.path.exists(captura):
            return []
        with open(captura, encoding="latin-1") as f:
            return [l.strip() for l in f if l.startswith(prefijo)]

    def iguales(self, nuestros, esperados, con_hora=True):
        self.assertEqual(len(nuestros), len(esperados))
        for n, e in zip(nuestros, esperados):
            self.assertEqual(n[0], e[0])
            self.assertAlmostEqual(n[1], e[1], delta=TOL)
            self.assertAlmostEqual(n[2], e[2], delta=TOL)
            if con_hora:
                self.assertEqual(n[3], e[3])


class MLR(Base):
    def test_binary_dumps_give_the_fixture(self):
        d = self.fixture("mlr.json")
        puerto, _ = self.sim("mlr", os.path.join(FIX, "mlr.json"))
        r = self.dev("identify", "--port", puerto, "--protocol", "MLR")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("model SP24XC 2.80", r.stdout)
        r = self.dev("download-tracks", "--port", puerto, "--protocol", "MLR", "--baud", "19200", self.ruta("t.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        # Times came as GPS time; the leap seconds of each date (across the end of
        # 2016) make them UTC again.
        esperados = [("", p[1], p[2], hora(p[0])) for t in d["tracks"] for p in t["points"]]
        self.iguales([("",) + p[1:] for p in gpx(self.ruta("t.gpx"))["trkpt"]], esperados)
        r = self.dev("download-waypoints", "--port", puerto, "--protocol", "MLR", "--baud", "38400",
                     self.ruta("w.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.iguales(gpx(self.ruta("w.gpx"))["wpt"], [(w["name"], w["lat"], w["lon"]) for w in d["waypoints"]],
                     con_hora=False)

    def test_upload_is_checked_by_downloading_again(self):
        puerto, captura = self.sim("mlr", os.path.join(FIX, "mlr.json"))
        r = self.dev("upload-waypoints", "--port", puerto, "--protocol", "MLR", "--baud", "38400",
                     os.path.join(DATOS, "gpsbabel", "ozi.wpt"), timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr)
        enviados = self.capturado(captura, "$GPWPL")
        self.assertGreater(len(enviados), 3)
        self.assertTrue(all(len(l.split(",")[5]) >= 7 for l in enviados))

    def test_nmea_mode_track_and_checksum_example(self):
        d = self.fixture("mlr_nmea.json")
        puerto, _ = self.sim("mlr", os.path.join(FIX, "mlr_nmea.json"))
        r = self.dev("download-tracks", "--port", puerto, "--protocol", "MLR nmea mode", self.ruta("t.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        esperados = [("", p[1], p[2], hora(p[0])) for p in d["tracks"][0]["points"]]
        self.iguales([("",) + p[1:] for p in gpx(self.ruta("t.gpx"))["trkpt"]], esperados)
        r = subprocess.run([RUNNER, "sentence", "MLR", "track-query", "3"], env=self.env, capture_output=True)
        self.assertEqual(r.stdout, b"$PMLR,58,02,0003,03A1\r\n")

    def test_muzzy_logger_lists_and_dumps_the_chosen_track(self):
        d = self.fixture("mlr.json")
        puerto, captura = self.sim("mlr", os.path.join(FIX, "mlr.json"))
        r = self.dev("download-tracks", "--port", puerto, "--protocol", "Muzzy Logger", "--baud", "57600",
                     "--track", "2", "--events", self.ruta("t.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(len(gpx(self.ruta("t.gpx"))["trkpt"]), len(d["tracks"][1]["points"]))
        self.assertTrue(self.capturado(captura, "$PMLR,58,03,2,"))
        self.assertTrue(self.capturado(captura, "$PMLR,24,02,0102,"))

    def test_faults_fail_clearly_and_write_nothing(self):
        for fallo in ("garbage", "nak", "silence", "close"):
            with self.subTest(fallo=fallo):
                puerto, _ = self.sim("mlr", os.path.join(FIX, "mlr.json"), fallo)
                salida = self.ruta("f_%s.gpx" % fallo)
                r = self.dev("download-tracks", "--port", puerto, "--protocol", "MLR", salida)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn("error", r.stderr)
                self.assertFalse(os.path.exists(salida))

    def test_damaged_dumps_fail_naming_the_record(self):
        # 0xFF in the first records (times of 2116), a data packet sent twice (its
        # first point starts the track, so the time may go back there), a cut dump.
        self.danados("mlr", os.path.join(FIX, "mlr.json"), "download-tracks", "MLR", (
            ("ff:20:12", "Damaged transfer, record 1: the time 2116-02-12 06:28:15 is impossible"),
            ("repeat:200:190", "Damaged transfer, record 11: the record came twice"),
            ("cut:150", "Error MLR-10")), "--baud", "19200")
        self.danados("mlr", os.path.join(FIX, "mlr.json"), "download-waypoints", "MLR", (
            ("repeat:89:76", "Damaged transfer, record 4: the record came twice"),), "--baud", "19200")


class Magellan(Base):
    def test_downloads_equal_gpsbabels_on_the_same_simulator(self):
        fixture = os.path.join(FIX, "magellan.json")
        puerto, _ = self.sim("magellan", fixture)
        r = gpsbabel("-w", "-r", "-t", "-i", "magellan", "-f", puerto, "-o", "gpx", "-F", self.ruta("suyo.gpx"))
        if r.returncode != 0:
            self.skipTest("gpsbabel does not read the simulator: " + r.stderr[-300:])
        suyo = gpx(self.ruta("suyo.gpx"))
        for op, clase in (("download-waypoints", "wpt"), ("download-routes", "rtept"), ("download-tracks", "trkpt")):
            puerto, _ = self.sim("magellan", fixture)
            r = self.dev(op, "--port", puerto, "--protocol", "Magellan", self.ruta(op + ".gpx"))
            self.assertEqual(r.returncode, 0, r.stderr)
            nuestro = gpx(self.ruta(op + ".gpx"))[clase]
            self.iguales([p[:3] + (p[3],) for p in nuestro], [p[:3] + (p[3],) for p in suyo[clase]],
                         con_hora=clase == "trkpt")

    def test_damaged_transfers_fail_naming_the_record(self):
        fixture = os.path.join(FIX, "magellan.json")
        # An even run of 0xFF leaves the exclusive-or checksum as it was; a repeated
        # sentence and 300 repeated bytes; a cut transfer.
        self.danados("magellan", fixture, "download-tracks", "Magellan", (
            ("ff:100:12", "Damaged transfer, record 2: a sentence with bytes of no text"),
            ("repeat:65:65", "Damaged transfer, record 2: the sentence came twice"),
            ("repeat:200:300", "Damaged transfer, record 4: a sentence with a wrong or no checksum"),
            ("cut:300", "Damaged transfer, record 5: a sentence with a wrong or no checksum")))
        self.danados("magellan", fixture, "download-waypoints", "Magellan", (
            ("ff:30:2", "Damaged transfer, record 1: a sentence with bytes of no text"),
            ("repeat:120:60", "Damaged transfer"),))

    def test_uploads_equal_gpsbabels(self):
        fixture = os.path.join(FIX, "magellan.json")
        for fichero, op, formato in (("ozi.wpt", "upload-waypoints", "-w"), ("ozi.rte", "upload-routes", "-r")):
            entrada = os.path.join(DATOS, "gpsbabel", fichero)
            puerto, nuestra = self.sim("magellan", fixture)
            r = self.dev(op, "--port", puerto, "--protocol", "Magellan", entrada, timeout=300)
            self.assertEqual(r.returncode, 0, r.stderr)
            puerto, suya = self.sim("magellan", fixture)
            r = gpsbabel(formato, "-i", "ozi", "-f", entrada, "-o", "magellan", "-F", puerto, timeout=300)
            if r.returncode != 0:
                self.skipTest("gpsbabel does not write to the simulator: " + r.stderr[-300:])
            a = [l.split(",")[1:5] + [l.split(",")[7]] for l in self.capturado(nuestra, "$PMGNWPL")]
            b = [l.split(",")[1:5] + [l.split(",")[7]] for l in self.capturado(suya, "$PMGNWPL")]
            self.assertTrue(a)
            # A route upload sends the first route of the file; gpsbabel sends them all.
            self.assertEqual(a, b if formato == "-w" else b[:len(a)])
            if formato == "-r":
                rte = self.capturado(nuestra, "$PMGNRTE")
                self.assertEqual(len(rte), 1)
                self.assertEqual(rte[0].split("*")[0].split(",")[5::2], [w[4] for w in a])

    def test_usb_disk_uploads_read_back_by_gpsbabel(self):
        disco = self.ruta("disco")
        os.makedirs(os.path.join(disco, "usbtrans"))
        with open(os.path.join(disco, "usbtrans", "unit_id.dat"), "w") as f:
            f.write("Model=eXplorist 500\r\nSW Version=2.1\r\nSerial Number=SN42\r\nUSB Device=Disk\r\n")
        for fichero, op, carpeta, ext, formato, clase in (
                ("ozi.wpt", "upload-waypoints", "My POIs", ".upt", "-w", "wpt"),
                ("ozi.rte", "upload-routes", "Routes", ".rte", "-r", "rte1")):
            entrada = os.path.join(DATOS, "gpsbabel", fichero)
            os.makedirs(os.path.join(disco, carpeta), exist_ok=True)
            r = self.dev(op, "--protocol", "Magellan", "--usb-disk", disco, entrada)
            self.assertEqual(r.returncode, 0, r.stderr)
            escrito = [f for f in os.listdir(os.path.join(disco, carpeta)) if f.endswith(ext)]
            self.assertEqual(len(escrito), 1)
            leido = self.ruta(fichero + ".gpx")
            r = gpsbabel(formato, "-i", "magellanx", "-f", os.path.join(disco, carpeta, escrito[0]),
                         "-o", "gpx", "-F", leido)
            self.assertEqual(r.returncode, 0, r.stderr)
            fuente = self.ruta(fichero + ".src.gpx")
            gpsbabel(formato, "-i", "ozi", "-f", entrada, "-o", "gpx", "-F", fuente)
            a, b = gpx(leido)[clase], gpx(fuente)[clase]
            self.assertEqual(len(a), len(b))
            for x, y in zip(a, b):
                self.assertAlmostEqual(x[1], y[1], delta=TOL)
                self.assertAlmostEqual(x[2], y[2], delta=TOL)


class Brauniger(Base):
    def test_flight_from_a_gpsbabel_igc_downloads_to_gpsbabels_points(self):
        igc = self.ruta("tri_gpsbabel.igc")
        r = gpsbabel("-t", "-i", "igc", "-f", os.path.join(DATOS, "flights", "tri.igc"), "-o", "igc", "-F", igc)
        self.assertEqual(r.returncode, 0, r.stderr)
        fixture = self.ruta("galileo.json")
        with open(fixture, "w") as f:
            json.dump({"model": "GALILEO", "pilot": "Ana", "serial": "4711", "version": "1.20",
                       "flights": [{"date": "12.05.24", "time": "10:30", "igc": igc}]}, f)
        puerto, _ = self.sim("brauniger", fixture)
        r = self.dev("download-tracks", "--port", puerto, "--protocol", "Brauniger IQ-Compeo", "--track", "0",
                     self.ruta("vuelo.gpx"), timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr)
        suyo = self.ruta("suyo.gpx")
        gpsbabel("-t", "-i", "igc", "-f", igc, "-o", "gpx", "-F", suyo)
        self.iguales([("",) + p[1:] for p in gpx(self.ruta("vuelo.gpx"))["trkpt"]],
                     [("",) + p[1:] for p in gpx(suyo)["trkpt"]])

    def test_faults_fail_clearly_and_write_nothing(self):
        igc = os.path.join(DATOS, "gpsbabel", "igc2.igc")
        fixture = self.ruta("galileo.json")
        with open(fixture, "w") as f:
            json.dump({"flights": [{"date": "1", "time": "2", "igc": igc}]}, f)
        for fallo in ("garbage", "nak", "silence", "close"):
            with self.subTest(fallo=fallo):
                puerto, _ = self.sim("brauniger", fixture, fallo)
                salida = self.ruta("f_%s.gpx" % fallo)
                r = self.dev("download-tracks", "--port", puerto, "--protocol", "Brauniger IQ-Compeo",
                             "--track", "0", salida, timeout=300)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn("error", r.stderr)
                self.assertFalse(os.path.exists(salida))


class Competition(Base):
    def test_download_equals_the_fixture_and_faults_fail(self):
        d = self.fixture("competition.json")
        puerto, _ = self.sim("competition", os.path.join(FIX, "competition.json"))
        r = self.dev("download-tracks", "--port", puerto, "--protocol", "Brauniger Competition/IQ Vario",
                     self.ruta("v.igc"), timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(self.ruta("v.igc"), encoding="latin-1") as f:
            fijos = [l for l in f if l.startswith("B")]
        self.assertEqual(len(fijos), len(d["records"]))
        for b, (alt, tas) in zip(fijos, d["records"]):
            self.assertEqual(int(b[25:30]), alt - 20000 if alt > 20000 else alt)
            self.assertEqual(int(b[35:38]), tas)
        for fallo in ("garbage", "nak", "close"):
            with self.subTest(fallo=fallo):
                puerto, _ = self.sim("competition", os.path.join(FIX, "competition.json"), fallo)
                salida = self.ruta("f_%s.igc" % fallo)
                r = self.dev("download-tracks", "--port", puerto, "--protocol", "Brauniger Competition/IQ Vario",
                             salida, timeout=120)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertFalse(os.path.exists(salida))

    def test_damaged_transfers_fail(self):
        # The transfer has no checksum. 12 bytes 0xFF after the 20th (inside the
        # pilot's name), in the records, 30 records' bytes again, a cut block.
        self.danados("competition", os.path.join(FIX, "competition.json"), "download-tracks",
                     "Brauniger Competition/IQ Vario", (
                         ("ff:20:12", "cabecera incorrecta: damaged pilot name"),
                         ("ff:60:12", "Mensaje más largo de lo previsto: 122 bytes of 110 announced"),
                         ("repeat:60:30", "Mensaje más largo de lo previsto: 140 bytes of 110 announced"),
                         ("cut:80", "Mensaje más corto de lo previsto")))


class SilvaKenwood(Base):
    def test_positions_equal_the_fixtures(self):
        for nombre, protocolo, log in (
                ("silva", "Silva", os.path.join(DATOS, "gpsbabel", "nmeadate.nmea")),
                ("kenwood", "Kenwood nmea", os.path.join(FIX, "kenwood.nmea"))):
            with self.subTest(protocolo=protocolo):
                puerto, _ = self.sim(nombre, log)
                r = self.dev("position", "--count", "4", "--port", puerto, "--protocol", protocolo)
                self.assertEqual(r.returncode, 0, r.stderr)
                fijos = [tuple(map(float, l.split()[1:3])) for l in r.stdout.splitlines() if l.startswith("fix ")]
                self.assertEqual(len(fijos), 4)
                with open(log, encoding="latin-1") as f:
                    lineas = [l for l in f if l.startswith("$")]
                esperados = []
                for l in lineas:
                    c = l.split("*")[0].split(",")
                    if c[0].endswith(("GGA", "RMC", "WPL")):
                        i = {"GGA": 2, "RMC": 3, "WPL": 1}[c[0][-3:]]
                        if c[i]:
                            la = int(float(c[i]) / 100) + (float(c[i]) % 100) / 60
                            lo = int(float(c[i + 2]) / 100) + (float(c[i + 2]) % 100) / 60
                            esperados.append((la * (-1 if c[i + 1] == "S" else 1), lo * (-1 if c[i + 3] == "W" else 1)))
                for f_ in fijos:
                    self.assertTrue(any(abs(f_[0] - e[0]) < 1e-4 and abs(f_[1] - e[1]) < 1e-4 for e in esperados), f_)


def fijos(salida):
    """(UTC, lat, lon) of every "fix UTC LAT LON ..." line of read."""
    return [(l.split()[1], float(l.split()[2]), float(l.split()[3])) for l in salida.splitlines() if l.startswith("fix ")]


class SirfAprs(Base):
    def test_sirf_fixes_equal_gpsdecodes(self):
        fixture = os.path.join(FIX, "sirf.json")
        sys.path.insert(0, SIM)
        import sirf_sim
        with open(fixture) as f:
            datos = b"".join(sirf_sim.paquete(sirf_sim.seguimiento()) + sirf_sim.paquete(sirf_sim.navegacion(x))
                             for x in json.load(f))
        try:
            r = subprocess.run(["gpsdecode", "-j"], input=datos, capture_output=True, timeout=60)
        except FileNotFoundError:
            self.skipTest("gpsdecode (gpsd-clients) is not installed")
        suyos = [json.loads(l) for l in r.stdout.decode().splitlines() if '"class":"TPV"' in l]
        puerto, _ = self.sim("sirf", fixture)
        r = self.dev("read", "--fixes", "4", "--port", puerto, "--protocol", "Sirf")
        self.assertEqual(r.returncode, 0, r.stderr)
        nuestros = fijos(r.stdout)
        self.assertEqual(len(nuestros), len(suyos))
        # Positions are held in single precision: 4e-6 degrees apart at most.
        for n, s in zip(nuestros, suyos):
            self.assertAlmostEqual(n[1], s["lat"], delta=2e-6)
            self.assertAlmostEqual(n[2], s["lon"], delta=2e-6)
        # gpsdecode, reading a stream without a clock, takes the first fix's era
        # only; that fix's UTC is ours, leap seconds included.
        self.assertEqual(hora(nuestros[0][0]), hora(suyos[0]["time"]))

    def test_aprs_positions_equal_decode_aprs(self):
        fixture = os.path.join(FIX, "aprs.txt")
        with open(fixture) as f:
            lineas = [l for l in f if l.strip() and not l.startswith("#")]
        try:
            r = subprocess.run(["decode_aprs"], input="".join(lineas), capture_output=True, text=True, timeout=60)
        except FileNotFoundError:
            self.skipTest("decode_aprs (direwolf) is not installed")
        suyos = []
        for m in re.finditer(r"([NS]) (\d+) ([\d.]+), ([EW]) (\d+) ([\d.]+)", re.sub(r"\x1b\[[0-9;]*m", "", r.stdout)):
            la = (int(m[2]) + float(m[3]) / 60) * (-1 if m[1] == "S" else 1)
            lo = (int(m[5]) + float(m[6]) / 60) * (-1 if m[4] == "W" else 1)
            suyos.append((la, lo))
        self.assertEqual(len(suyos), len(lineas))
        puerto, _ = self.sim("aprs", fixture)
        r = self.dev("read", "--fixes", str(len(lineas)), "--port", puerto, "--protocol", "APRS")
        self.assertEqual(r.returncode, 0, r.stderr)
        nuestros = fijos(r.stdout)
        self.assertEqual(len(nuestros), len(suyos))
        for n, s in zip(nuestros, suyos):
            self.assertAlmostEqual(n[1], s[0], delta=1e-5)
            self.assertAlmostEqual(n[2], s[1], delta=1e-5)

    def test_realtime_read_takes_the_fixes_the_device_read_gives(self):
        """The fleet's reading thread over each line protocol: the fixes of the stream,
        none of them an error."""
        for nombre, protocolo, fixture in (("sirf", "Sirf", "sirf.json"), ("aprs", "APRS", "aprs.txt"),
                                           ("kenwood", "Kenwood nmea", "kenwood.nmea")):
            with self.subTest(protocolo=protocolo):
                puerto, _ = self.sim(nombre, os.path.join(FIX, fixture))
                r = self.dev("read", "--fixes", "12", "--port", puerto, "--protocol", protocolo)
                self.assertEqual(r.returncode, 0, r.stderr)
                suyos = {(round(f[1], 5), round(f[2], 5)) for f in fijos(r.stdout)}
                r = subprocess.run([os.path.join(BIN, "zarvo-rt"), "read", "--port", puerto, "--protocol", protocolo,
                                    "--fixes", "3", "--seconds", "30"], env=self.env, capture_output=True, text=True,
                                   timeout=120)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertNotRegex(r.stdout, r"(?m)^error ")
                nuestros = [l.split() for l in r.stdout.splitlines() if l.startswith("fix ")]
                self.assertGreaterEqual(len(nuestros), 3, r.stdout)
                for f in nuestros:
                    self.assertIn((round(float(f[4]), 5), round(float(f[5]), 5)), suyos, f)
        r = subprocess.run([os.path.join(BIN, "zarvo-rt"), "read", "--port", "/dev/null", "--protocol", "Kenwood"],
                           env=self.env, capture_output=True, text=True, timeout=60)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("unknown protocol Kenwood", r.stderr)

    def test_garbage_is_passed_and_a_silent_or_closed_line_fails(self):
        for nombre, protocolo, fixture in (("sirf", "Sirf", "sirf.json"), ("aprs", "APRS", "aprs.txt")):
            for fallo in ("garbage", "nak", "silence", "close"):
                with self.subTest(protocolo=protocolo, fallo=fallo):
                    puerto, _ = self.sim(nombre, os.path.join(FIX, fixture), fallo)
                    r = self.dev("read", "--fixes", "12", "--port", puerto, "--protocol", protocolo)
                    # A live source picks up again after bytes it cannot read.
                    if fallo in ("garbage", "nak"):
                        self.assertEqual(r.returncode, 0, r.stderr)
                        self.assertEqual(len(fijos(r.stdout)), 12)
                    else:
                        self.assertNotEqual(r.returncode, 0)
                        self.assertTrue(r.stderr.strip(), r.stdout)

    def test_a_device_that_hangs_up_before_sending_ends_the_read_at_once(self):
        # The device closes the line as soon as the program opens it: live sources,
        # the detected protocol and downloads.
        for nombre, protocolo, fixture, orden in (
                ("kenwood", "NMEA", "kenwood.nmea", ("read", "--fixes", "3")),
                ("kenwood", "Kenwood nmea", "kenwood.nmea", ("read", "--fixes", "3")),
                ("sirf", "Sirf", "sirf.json", ("read", "--fixes", "3")),
                ("sirf", "Auto-Detect", "sirf.json", ("read", "--fixes", "3")),
                ("mlr", "MLR", "mlr.json", ("download-tracks", self.ruta("mlr.gpx"))),
                ("magellan", "Magellan", "magellan.json", ("download-tracks", self.ruta("magellan.gpx")))):
            with self.subTest(protocolo=protocolo):
                puerto, _ = self.sim(nombre, os.path.join(FIX, fixture), "hangup")
                antes = time.monotonic()
                r = self.dev(orden[0], "--port", puerto, "--protocol", protocolo, *orden[1:], timeout=60)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertTrue(r.stderr.startswith("error: The device closed the line"), r.stderr)
                self.assertLess(time.monotonic() - antes, 20)
        self.assertFalse(os.path.exists(self.ruta("mlr.gpx")) or os.path.exists(self.ruta("magellan.gpx")))


class PlugIn(Base):
    def test_plugin_protocol_downloads_its_fixtures(self):
        plugin = os.path.join(BIN, "plugins_gps", "ZarvoPlugIn_GPSPrueba.so")
        r = self.dev("identify", "--plugin", plugin, "--protocol", "Fake Logger")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Fake Logger 2.0", r.stdout)
        r = self.dev("download-waypoints", "--plugin", plugin, "--protocol", "Fake Logger", self.ruta("w.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual([w[0] for w in gpx(self.ruta("w.gpx"))["wpt"]], ["ALPHA", "BRAVO", "CHARLIE"])
        r = self.dev("download-waypoints", "--plugin", plugin, "--protocol", "Fake Silent", self.ruta("s.gpx"))
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("The plug-in gave no data", r.stderr)
        self.assertFalse(os.path.exists(self.ruta("s.gpx")))
        r = self.dev("identify", "--plugin", plugin, "--protocol", "Fake Refused")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("no device answers on FKR", r.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
