"""zarvo-rt moving-map and goto on the track-replay simulator: point by point every
point of the track is fed once and the view follows it in order; by time the
positions follow the track from its start; goto towards a waypoint ahead prints a
shrinking distance."""
import math
import os
import subprocess
import sys
import tempfile
import unittest

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-rt")
LAT0, LON0 = 42.0, 1.5
PUNTOS = 12


def gpx(ruta, n, paso_m=2.0):
    """A straight flight north, one point a second, `paso_m` metres apart."""
    pts = []
    for i in range(n):
        lat = LAT0 + i * paso_m / 111195.0
        pts.append('<trkpt lat="%.8f" lon="%.8f"><ele>1000</ele><time>2024-06-30T12:00:%02dZ</time></trkpt>'
                   % (lat, LON0, i))
    with open(ruta, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
                "<trk><trkseg>%s</trkseg></trk></gpx>\n" % "".join(pts))


class Replay(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.track = os.path.join(self.dir.name, "vuelo.gpx")
        gpx(self.track, PUNTOS)
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZARVOGPS_HOME=os.path.join(self.dir.name, "home"))

    def tearDown(self):
        self.dir.cleanup()

    def rt(self, *args):
        r = subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True, timeout=180)
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout[-2000:])
        return r.stdout.splitlines()

    def test_points_mode_feeds_every_point_once_in_order(self):
        salida = self.rt("moving-map", "--size", "400x300", "--replay", self.track, "--mode", "points",
                         "--set", "TiempoReal/CenterMode_MovingMap=3", "--set", "TiempoReal/TrackUp_MovingMap=0")
        self.assertIn("fixes %d" % PUNTOS, salida)
        centros = [float(l.split()[3]) for l in salida if l.startswith("view ")]
        self.assertGreaterEqual(len(centros), 2, salida)
        # Centred on the mobile, the view goes north along the track, never back.
        fin = LAT0 + (PUNTOS - 1) * 2.0 / 111195.0
        self.assertTrue(all(b >= a - 1e-6 for a, b in zip(centros, centros[1:])), centros)
        for lat in centros:
            self.assertTrue(LAT0 - 2e-5 <= lat <= fin + 2e-5, (lat, centros))

    def test_goto_by_time_and_points_towards_a_waypoint_ahead(self):
        objetivo = "%.6f,%.6f" % (LON0, LAT0 + 1000 / 111195.0)
        for modo in ("points", "time"):
            with self.subTest(modo=modo):
                salida = self.rt("goto", objetivo, "--replay", self.track, "--mode", modo)
                todos = [float(l.split()[2]) for l in salida if l.startswith("nav ")]
                if modo == "points":
                    self.assertEqual(len(todos), PUNTOS, salida)
                # The first fix has no distance yet (-1): two positions are needed.
                d = [x for x in todos if x >= 0]
                self.assertGreaterEqual(len(d), PUNTOS - 1 if modo == "points" else 2, salida)
                # Flying straight at it: nearer every fix, from 1 km down by the track's length at most.
                self.assertTrue(all(b <= a + 0.01 for a, b in zip(d, d[1:])), d)
                self.assertAlmostEqual(d[0], 1000, delta=3)
                self.assertGreaterEqual(d[-1], 1000 - 2.0 * (PUNTOS - 1) - 3)

    def test_a_bad_mode_or_no_source_is_refused(self):
        for args in (("moving-map", "--replay", self.track, "--mode", "fast"), ("moving-map",),
                     ("goto", "1.5,42.01", "--replay", os.path.join(self.dir.name, "none.gpx"))):
            with self.subTest(args=args):
                r = subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True, timeout=60)
                self.assertNotEqual(r.returncode, 0, r.stdout)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
