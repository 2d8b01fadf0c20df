"""zarvo-rt satellites beside gpsd's SKY report for the same sentences (GP, GL and
GN talkers), its picture of bad input, zarvo-rt thermal on a synthetic circling
climb, and zarvo-rt joystick on SDL's virtual device."""
import datetime
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-rt")


def sentencia(cuerpo):
    c = 0
    for ch in cuerpo:
        c ^= ord(ch)
    return "$%s*%02X\r\n" % (cuerpo, c)


# A receiver's epoch as it sends it: position, the active satellites of each system,
# then the satellites in view of GPS and GLONASS.
EPOCA = [
    "GPRMC,120000.00,A,4200.000,N,00130.000,E,0.0,0.0,301226,,,A",
    "GPGGA,120000.00,4200.000,N,00130.000,E,1,08,1.4,100.0,M,50.0,M,,",
    "GNGSA,A,3,16,18,26,,,,,,,,,,2.6,1.4,2.2",
    "GNGSA,A,3,72,81,,,,,,,,,,,2.6,1.4,2.2",
    "GPGSV,2,1,06,03,03,111,00,16,57,208,39,18,67,296,40,22,42,067,60",
    "GPGSV,2,2,06,24,14,311,,26,80,010,47",
    "GLGSV,1,1,03,65,30,045,41,72,12,300,38,81,55,190,33",
    "GPRMC,120001.00,A,4200.000,N,00130.000,E,0.0,0.0,301226,,,A",
]


class Instrumentos(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZARVOGPS_HOME=self.dir)

    def rt(self, *args):
        r = subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout

    def fichero(self, texto):
        f = os.path.join(self.dir, "sats.nmea")
        with open(f, "w", newline="") as s:
            s.write(texto)
        return f

    def test_satellites_equal_gpsd_sky(self):
        texto = "".join(sentencia(c) for c in EPOCA)
        gpsd = subprocess.run(["gpsdecode", "-j"], input=texto, capture_output=True, text=True, check=True)
        sky = [json.loads(l) for l in gpsd.stdout.splitlines() if '"SKY"' in l][-1]
        esperado = sorted((s["PRN"], s["el"], s["az"], s["ss"], s["used"]) for s in sky["satellites"])
        salida = self.rt("satellites", self.fichero(texto), os.path.join(self.dir, "sky.png"))
        sats, fix = [], None
        for l in salida.splitlines():
            w = l.split()
            if w[0] == "sat":
                sats.append((int(w[1]), float(w[2]), float(w[3]), float(w[4]), w[5] == "used"))
            elif w[0] == "fix":
                fix = w
        self.assertEqual(sorted(sats), esperado)
        self.assertEqual(fix[1], "3D")
        self.assertAlmostEqual(float(fix[3]), sky["pdop"])
        self.assertAlmostEqual(float(fix[5]), sky["hdop"])
        self.assertGreater(os.path.getsize(os.path.join(self.dir, "sky.png")), 1000)

    def test_bad_input_is_drawn_without_fault(self):
        # Empty SNRs, more than 12 satellites, truncated sentences.
        grupos = ",".join("%02d,%d,%d," % (p, 10 + 5 * p, 20 * p % 360) for p in range(1, 17))
        texto = "$GPGSV,1,1,16," + grupos + "\r\n$GPGSV,2,1,04,05,4\r\n$GPGSA,A,3,01,0"
        salida = self.rt("satellites", self.fichero(texto), os.path.join(self.dir, "malo.png"))
        sats = [l for l in salida.splitlines() if l.startswith("sat ")]
        self.assertEqual(len(sats), 16)
        self.assertTrue(all(l.split()[4] == "0" for l in sats))
        self.assertIn("fix none pdop 0 hdop 0", salida)

    def test_satellites_out_of_range_are_refused_and_a_file_of_none_fails(self):
        epoca = EPOCA[:4] + ["GPGSV,2,1,06,03,95,111,00,16,57,400,39,18,67,296,nan,22,42,067,60", EPOCA[5]]
        r = subprocess.run([RUNNER, "satellites", self.fichero("".join(sentencia(c) for c in epoca))],
                           env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual([int(l.split()[1]) for l in r.stdout.splitlines() if l.startswith("sat ")], [22, 24, 26])
        self.assertIn("warning: 3 satellite records refused: a value is out of range", r.stderr)
        for texto in ("", "".join(sentencia(c) for c in EPOCA[:2])):
            r = subprocess.run([RUNNER, "satellites", self.fichero(texto)], env=self.env, capture_output=True,
                               text=True)
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertIn("is empty, cut short or not of its kind", r.stderr)

    def test_thermal_strongest_sector_faces_the_thermal(self):
        # Circling left (counter-clockwise) once a minute, 60 m around a point; the
        # thermal's centre lies east of it, so the climb is strongest on the east side.
        lat0, lon0, radio = 42.0, 1.5, 60.0
        inicio = datetime.datetime(2026, 12, 30, 12, 0, 0)
        puntos, altura = [], 1000.0
        for t in range(300):
            theta = 2 * math.pi * t / 60
            altura += 1.0 + 2.0 * math.cos(theta)
            lat = lat0 + radio * math.sin(theta) / 111320.0
            lon = lon0 + radio * math.cos(theta) / (111320.0 * math.cos(math.radians(lat0)))
            hora = (inicio + datetime.timedelta(seconds=t)).strftime("%Y-%m-%dT%H:%M:%SZ")
            puntos.append('<trkpt lat="%.7f" lon="%.7f"><ele>%.1f</ele><time>%s</time></trkpt>' % (lat, lon, altura, hora))
        gpx = os.path.join(self.dir, "termica.gpx")
        with open(gpx, "w") as f:
            f.write('<?xml version="1.0"?><gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
                    "<trk><trkseg>" + "".join(puntos) + "</trkseg></trk></gpx>")
        png = os.path.join(self.dir, "termica.png")
        salida = self.rt("thermal", "--replay", gpx, "--at", "2026-12-30T12:04:59", png)
        sectores = {}
        for l in salida.splitlines():
            w = l.split()
            if w[0] == "sector":
                sectores[int(w[1])] = float(w[2])
        self.assertEqual(len(sectores), 16)
        mejor = max(sectores, key=sectores.get)
        self.assertIn(mejor, (15, 0, 1), sectores)  # east: sector 0, within one sector
        self.assertIn("advice left", salida)
        self.assertGreater(os.path.getsize(png), 1000)

    def test_joystick_raw_values(self):
        # The 2-D map's defaults give axes 1 to 3 the functions 1, 4 and 2.
        salida = self.rt("joystick", "--virtual", "3,4", "--axis", "0=0", "--axis", "1=32767",
                         "--axis", "2=65535", "--button", "0=1")
        lineas = set(salida.splitlines())
        self.assertIn("function 1 -0.999969482421875", lineas)
        self.assertIn("function 4 0", lineas)
        self.assertIn("function 2 1", lineas)
        self.assertIn("button 5 1", lineas)
        self.assertIn("button 3 0", lineas)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
