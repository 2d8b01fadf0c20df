"""zarvo-rt goto on an NMEA device on a pseudo-terminal: towards a waypoint 1 km
ahead, the distance of every fix is geod's on the sphere and the azimuth geod's on
the ellipsoid, the
approach speed is the flight's and the time its quotient; along a route of three
waypoints each arrival is announced once."""
import datetime
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.path.insert(0, os.path.join(AQUI, "..", "devices"))
from Simulador_nmea import PruebaAlimentadores  # noqa: E402
from Vuelo_nmea import hora_rmc, rmc, vuelo  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-rt")
# Distances are great-circle metres on the sphere; azimuths those of the ellipsoid.
ESFERA = ["+a=6371000", "+b=6371000"]
ELIPSOIDE = ["+ellps=WGS84"]


def geod(args, entrada, figura=ESFERA):
    r = subprocess.run(["geod", *figura, *args], input=entrada, capture_output=True, text=True, check=True)
    return [l.split() for l in r.stdout.splitlines()]


def delante(lat, lon, metros):
    """The point `metros` ahead on the flight's course (45 degrees)."""
    p = geod(["-f", "%.8f"], "%.8f %.8f 45 %f\n" % (lat, lon, metros))[0]
    return float(p[0]), float(p[1])


class Goto(PruebaAlimentadores):
    def rt(self, *args):
        r = subprocess.run([RUNNER, "goto", *args], env=self.env, capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout[-2000:])
        return r.stdout

    def vuelo(self, n):
        inicio = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0) - datetime.timedelta(hours=1)
        lineas = [l for l in vuelo(n, 1, inicio) if "RMC" in l]
        return lineas, self.feeder(lineas, factor=10, espera=0.5)

    def test_distance_azimuth_speed_and_time_towards_a_waypoint(self):
        lineas, d = self.vuelo(60)
        fijos = rmc(lineas)
        lat0, lon0 = fijos[min(fijos)]
        tlat, tlon = delante(lat0, lon0, 1000)
        salida = self.rt("%.8f,%.8f" % (tlon, tlat), "--port", d.ruta, "--fields", "306,302", "--fixes", "55")
        navs = [l.split() for l in salida.splitlines() if l.startswith("nav ")]
        self.assertGreater(len(navs), 30, salida[-800:])
        entrada = ""
        for n in navs:
            lat, lon = fijos[hora_rmc(n[1])]
            entrada += "%.8f %.8f %.8f %.8f\n" % (lat, lon, tlat, tlon)
        esperado = geod(["-I", "-f", "%.6f"], entrada)
        azimuts = geod(["-I", "-f", "%.6f"], entrada, ELIPSOIDE)
        for n, g, e in zip(navs, esperado, azimuts):
            az = float(e[0]) % 360
            self.assertAlmostEqual(float(n[2]), float(g[2]), delta=1.0, msg=n)
            self.assertLess(abs((float(n[3]) - az + 180) % 360 - 180), 0.1, msg=(n, g))
        # After the first fixes: 10 m/s towards it, and the time is distance / speed.
        for n in navs[5:]:
            self.assertAlmostEqual(float(n[4]), 10, delta=0.6, msg=n)
            h, m, s = map(int, n[5].split(":"))
            self.assertAlmostEqual(h * 3600 + m * 60 + s, float(n[2]) / float(n[4]), delta=1.5, msg=n)

    def test_route_announces_each_arrival_once(self):
        lineas, d = self.vuelo(120)
        fijos = rmc(lineas)
        lat0, lon0 = fijos[min(fijos)]
        with tempfile.NamedTemporaryFile("w", suffix=".gpx", dir=self.dir, delete=False) as f:
            f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test"><rte><name>r</name>\n')
            for i, nombre in enumerate(("A", "B", "C")):
                lat, lon = delante(lat0, lon0, 20 + 450 * i)
                f.write('<rtept lat="%.8f" lon="%.8f"><name>%s</name></rtept>\n' % (lat, lon, nombre))
            f.write("</rte></gpx>\n")
        salida = self.rt("--route", f.name, "--port", d.ruta, "--fixes", "110")
        avisos = [l.split()[1] for l in salida.splitlines() if l.startswith("arrive ")]
        self.assertEqual(avisos, ["A", "B", "C"], salida[-1500:])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
