"""The Garmin protocol against the project's Garmin simulator on a pseudo-terminal,
with gpsbabel's garmin driver as the peer: the simulator is checked against
gpsbabel first, then downloads, uploads, live position and bad lines; a slow unit
that waits for each ACK is served to gpsbabel and to ours alike."""
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Simulador_garmin import Garmin, d800  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-device")
INICIO = 1700000000


def metros(a, b):
    dy = (a[0] - b[0]) * 111320.0
    dx = (a[1] - b[1]) * 111320.0 * math.cos(math.radians(a[0]))
    return math.hypot(dx, dy)


def lee_gpx(ruta):
    """Waypoints, route points and track points as (name, lat, lon, ele, time) lists."""
    raiz = ET.parse(ruta).getroot()
    ns = raiz.tag[:raiz.tag.index("}") + 1]

    def punto(e):
        ele = e.find(ns + "ele")
        t = e.find(ns + "time")
        n = e.find(ns + "name")
        segundos = None
        if t is not None:
            segundos = int(time.mktime(time.strptime(t.text[:19], "%Y-%m-%dT%H:%M:%S")) - time.timezone)
        return (n.text if n is not None else "", float(e.get("lat")), float(e.get("lon")),
                float(ele.text) if ele is not None else None, segundos)

    return ([punto(w) for w in raiz.iter(ns + "wpt")], [punto(p) for p in raiz.iter(ns + "rtept")],
            [punto(p) for p in raiz.iter(ns + "trkpt")])


def waypoints(n):
    return [{"name": "W%04d" % i, "lat": 40 + i * 0.0013, "lon": -3 + i * 0.0021,
             "alt": None if i % 7 == 0 else 100.0 + i * 0.25, "comment": "c%d" % i} for i in range(n)]


def track(n):
    return [("LONG", [(45 + i * 1e-5, 6 + i * 2e-5, 500 + (i % 300) * 0.5, INICIO + i) for i in range(n)])]


class Base(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zarvo-garmin-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.env = dict(os.environ, ZARVOGPS_HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.dir, "run"))
        self.simuladores = []

    def tearDown(self):
        for g in self.simuladores:
            g.cierra()
        shutil.rmtree(self.dir, ignore_errors=True)

    def sim(self, **kw):
        g = Garmin(**kw)
        self.simuladores.append(g)
        return g

    def f(self, nombre):
        return os.path.join(self.dir, nombre)

    def ours(self, g, *args, timeout=300):
        return subprocess.run([RUNNER, *args, "--port", g.ruta, "--protocol", "Garmin"], env=self.env,
                              capture_output=True, text=True, timeout=timeout)

    def peer(self, g, *args, timeout=300):
        return subprocess.run(["gpsbabel", *args], capture_output=True, text=True, timeout=timeout)

    def peer_baja(self, g, que, salida):
        r = self.peer(g, que, "-i", "garmin", "-f", g.ruta, "-o", "gpx", "-F", salida)
        self.assertEqual(r.returncode, 0, r.stderr)
        return lee_gpx(salida)

    GPX_PRUEBA = """<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="46.5" lon="7.25"><ele>1850.5</ele><name>LAUNCH</name><cmt>take off</cmt></wpt>
<wpt lat="46.25" lon="7.5"><name>LZ</name></wpt>
<trk><name>FLIGHT</name><trkseg>
%s
</trkseg></trk></gpx>
"""

    def escribe_gpx(self):
        puntos = "\n".join('<trkpt lat="%.6f" lon="%.6f"><ele>%.1f</ele><time>%s</time></trkpt>'
                           % (46.5 + i * 1e-4, 7.25 + i * 1e-4, 1800 - i, time.strftime(
                               "%Y-%m-%dT%H:%M:%SZ", time.gmtime(INICIO + 2 * i))) for i in range(50))
        ruta = self.f("in.gpx")
        with open(ruta, "w") as f:
            f.write(self.GPX_PRUEBA % puntos)
        return ruta


class SimuladorContraPeer(Base):
    def test_gpsbabel_downloads_what_the_simulator_serves(self):
        g = self.sim()
        w = self.peer_baja(g, "-w", self.f("w.gpx"))[0]
        self.assertEqual([x[0] for x in w], [x["name"] for x in g.waypoints])
        for a, b in zip(w, g.waypoints):
            self.assertLess(metros(a[1:3], (b["lat"], b["lon"])), 0.01)
        g = self.sim()
        _, r, _ = self.peer_baja(g, "-r", self.f("r.gpx"))
        self.assertEqual([x[0] for x in r], [x["name"] for x in g.rutas[0][1]])
        g = self.sim()
        _, _, t = self.peer_baja(g, "-t", self.f("t.gpx"))
        servidos = g.tracks[0][1]
        self.assertEqual(len(t), len(servidos))
        for a, b in zip(t, servidos):
            self.assertEqual(a[4], b[3])
            self.assertLess(abs(a[3] - b[2]), 0.01)


class Descargas(Base):
    def compara(self, nuestros, suyos, con_nombre=True, con_hora=False, con_altitud=True):
        self.assertEqual(len(nuestros), len(suyos))
        for a, b in zip(nuestros, suyos):
            if con_nombre:
                self.assertEqual(a[0], b[0])
            self.assertLess(metros(a[1:3], b[1:3]), 1.0, (a, b))
            if con_hora:
                self.assertEqual(a[4], b[4])
            if not con_altitud:
                continue
            self.assertEqual(a[3] is None, b[3] is None, (a, b))
            if a[3] is not None:
                self.assertLess(abs(a[3] - b[3]), 0.5)

    def test_500_waypoints_equal_the_peers(self):
        g = self.sim(waypoints=waypoints(500))
        r = self.ours(g, "download-waypoints", self.f("ours.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("waypoints 500", r.stdout)
        g = self.sim(waypoints=waypoints(500))
        suyos = self.peer_baja(g, "-w", self.f("peer.gpx"))[0]
        self.compara(lee_gpx(self.f("ours.gpx"))[0], suyos)

    def test_10000_point_track_equals_the_peers(self):
        g = self.sim(tracks=track(10000))
        r = self.ours(g, "download-tracks", self.f("ours.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("points 10000", r.stdout)
        g = self.sim(tracks=track(10000))
        suyos = self.peer_baja(g, "-t", self.f("peer.gpx"))[2]
        self.compara(lee_gpx(self.f("ours.gpx"))[2], suyos, con_nombre=False, con_hora=True)

    def test_route_equals_the_peers(self):
        ruta = [("VUELTA", waypoints(12))]
        g = self.sim(rutas=ruta)
        r = self.ours(g, "download-routes", self.f("ours.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        g = self.sim(rutas=ruta)
        suyos = self.peer_baja(g, "-r", self.f("peer.gpx"))[1]
        # The peer writes no elevation for route points.
        self.compara(lee_gpx(self.f("ours.gpx"))[1], suyos, con_altitud=False)

    def test_route_links_of_a201_are_read_and_skipped(self):
        from Simulador_garmin import ARRAY_DEFECTO
        array = [e if e != ("A", 200) else ("A", 201) for e in ARRAY_DEFECTO] + [("D", 210)]
        g = self.sim(array=array, rutas=[("LINKS", waypoints(4))])
        r = self.ours(g, "download-routes", self.f("ours.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual([x[0] for x in lee_gpx(self.f("ours.gpx"))[1]], ["W0000", "W0001", "W0002", "W0003"])


class Subidas(Base):
    def test_waypoint_and_track_uploads_capture_as_the_peers(self):
        gpx = self.escribe_gpx()
        nuestro = self.sim()
        r = self.ours(nuestro, "upload-waypoints", gpx)
        self.assertEqual(r.returncode, 0, r.stderr)
        r = self.ours(nuestro, "upload-tracks", "--as", "saved", gpx)
        self.assertEqual(r.returncode, 0, r.stderr)
        suyo = self.sim()
        r = self.peer(suyo, "-w", "-t", "-i", "gpx", "-f", gpx, "-o", "garmin", "-F", suyo.ruta)
        self.assertEqual(r.returncode, 0, r.stderr)
        a, b = nuestro.recibidos["waypoints"], suyo.recibidos["waypoints"]
        self.assertEqual([w["name"] for w in a], [w["name"] for w in b])
        for x, y in zip(a, b):
            self.assertLess(metros((x["lat"], x["lon"]), (y["lat"], y["lon"])), 1.0)
        # A waypoint without altitude is sent as unknown.
        self.assertEqual([w["alt"] is None for w in a], [False, True])
        self.assertAlmostEqual(a[0]["alt"], 1850.5, places=1)
        (na, pa), (nb, pb) = nuestro.recibidos["tracks"][0], suyo.recibidos["tracks"][0]
        self.assertEqual(na, "in")
        self.assertEqual(len(pa), len(pb))
        for x, y in zip(pa, pb):
            self.assertLess(metros((x["lat"], x["lon"]), (y["lat"], y["lon"])), 1.0)
            self.assertEqual(x["time"], y["time"])
            self.assertAlmostEqual(x["alt"], y["alt"], delta=0.5)


class TiempoReal(Base):
    def test_three_pvt_packets_give_the_peers_positions_speed_and_times(self):
        pvt = [d800(42.0 + i * 0.001, 1.0 + i * 0.002, INICIO + i, 1.0, 2.0) for i in range(3)]
        g = self.sim(pvt=pvt)
        r = self.ours(g, "realtime", "3")
        self.assertEqual(r.returncode, 0, r.stderr)
        nuestros = [l.split() for l in r.stdout.splitlines() if l.startswith("fix")]
        g = self.sim(pvt=pvt)
        p = subprocess.Popen(["stdbuf", "-o0", "gpsbabel", "-T", "-i", "garmin", "-f", g.ruta, "-o", "nmea", "-F", "-"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(4)
        p.kill()
        salida = p.communicate(timeout=10)[0]
        rmc = [l.split(",") for l in salida.splitlines() if l.startswith("$GPRMC")]
        self.assertEqual(len(nuestros), 3)
        self.assertEqual(len(rmc), 3)
        for a, b in zip(nuestros, rmc):
            lat = float(b[3][:2]) + float(b[3][2:]) / 60
            lon = float(b[5][:3]) + float(b[5][3:]) / 60
            self.assertLess(metros((float(a[1]), float(a[2])), (lat, lon)), 1.0)
            self.assertAlmostEqual(float(a[4]), math.sqrt(5), places=3)
            self.assertAlmostEqual(float(a[4]), float(b[7]) * 1852 / 3600, places=2)
            self.assertEqual(a[3][11:19], "%s:%s:%s" % (b[1][0:2], b[1][2:4], b[1][4:6]))


class LineaMala(Base):
    def test_garbage_before_frames_is_skipped(self):
        g = self.sim(ruido=b"\x00garbage\xff" * 4)
        r = self.ours(g, "download-waypoints", self.f("w.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("waypoints 2", r.stdout)

    def test_failures_give_a_clear_error_and_no_file(self):
        casos = [({"naks": 2}, "download-waypoints"), ({"corta_en": 10}, "download-tracks"),
                 ({"cierra_en": 10}, "download-tracks")]
        for i, (opciones, orden) in enumerate(casos):
            with self.subTest(opciones):
                g = self.sim(**opciones)
                salida = self.f("out%d.gpx" % i)
                t0 = time.time()
                r = self.ours(g, orden, salida, timeout=120)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertTrue(r.stderr.startswith("error: "), r.stderr)
                self.assertGreater(len(r.stderr.strip()), len("error: "))
                self.assertFalse(os.path.exists(salida))
                self.assertLess(time.time() - t0, 60)


class UnidadLenta(Base):
    """A unit that answers late, reads its line only between its own packets and waits
    for the ACK of each packet before the next: gpsbabel downloads from it first,
    then ours gives the same, every time."""
    LENTA = dict(tarde=1.0, ocupado=0.05, estricto=True)

    def test_downloads_equal_the_peers_every_time(self):
        for que, orden, i in (("-w", "download-waypoints", 0), ("-t", "download-tracks", 2)):
            with self.subTest(orden):
                suyos = self.peer_baja(self.sim(**self.LENTA), que, self.f("peer.gpx"))[i]
                for vez in range(3):
                    r = self.ours(self.sim(**self.LENTA), orden, self.f("ours.gpx"), timeout=120)
                    self.assertEqual(r.returncode, 0, "%s, try %d: %s" % (orden, vez, r.stderr))
                    nuestros = lee_gpx(self.f("ours.gpx"))[i]
                    self.assertEqual(len(nuestros), len(suyos))
                    for a, b in zip(nuestros, suyos):
                        self.assertLess(metros(a[1:3], b[1:3]), 1.0, (a, b))
                        self.assertEqual(a[4], b[4])

    def test_a_refused_packet_is_sent_again(self):
        # Every fourth packet of the host is refused once with NAK.
        r = self.ours(self.sim(nak_cada=4), "download-tracks", self.f("t.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("points 30", r.stdout)
        g = self.sim(nak_cada=4)
        gpx = self.escribe_gpx()
        r = self.ours(g, "upload-tracks", "--as", "saved", gpx)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(len(g.recibidos["tracks"][0][1]), 50)


class Runner(Base):
    def test_caps_from_an_array_and_from_protocol_dat(self):
        array = "".join("%02x%02x%02x" % (ord(t), n & 0xFF, n >> 8) for t, n in
                        [("A", 100), ("D", 108), ("A", 200), ("D", 202), ("D", 108), ("A", 300), ("D", 300),
                         ("A", 800), ("D", 800)])
        r = subprocess.run([RUNNER, "garmin-caps", "--array", array], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("caps D1XX=108 D20X=202 A2XX=200 D30X=300 D31X=-1 A3XX=300 A8XX=800 D80X=800", r.stdout)
        r = subprocess.run([RUNNER, "garmin-caps", "--product", "15"], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("D1XX=151", r.stdout)

    def test_record_encode_and_decode(self):
        r = subprocess.run([RUNNER, "garmin-record", "108", "--encode", "name=Tk.Off 1", "lat=46.5", "lon=7.25",
                            "alt=1850"], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        hexa = r.stdout.strip()
        r = subprocess.run([RUNNER, "garmin-record", "108", hexa], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        campos = dict(l.split(" ", 1) for l in r.stdout.splitlines())
        self.assertEqual(campos["name"], "Tk.Off 1")
        self.assertAlmostEqual(float(campos["lat"]), 46.5, places=5)
        self.assertAlmostEqual(float(campos["alt"]), 1850)
        r = subprocess.run([RUNNER, "garmin-record", "301", "00"], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
