"""zarvo-rt panel on a GPS streaming a flight on a pseudo-terminal (north-east at
10 m/s, climbing 1 m/s from 1000 m): after the last fix the speed and altitude
tiles show the flight's values in the user's units, an alarm below
the shown altitude puts its tile in alarm, and the panel picture is written."""
import datetime
import os
import re
import sys
import subprocess
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.path.insert(0, os.path.join(AQUI, "..", "devices"))
from Simulador_nmea import PruebaAlimentadores  # noqa: E402
from Vuelo_nmea import vuelo  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
FIJOS = 10


class Panel(PruebaAlimentadores):
    def tiles(self, ini=""):
        if ini:
            with open(os.path.join(self.home, "gps.ini"), "a") as f:
                f.write(ini)
        d = self.feeder(vuelo(60, 1.0, datetime.datetime(2024, 6, 30, 12, 0, 0)), factor=1, espera=0.5)
        png = os.path.join(self.dir, "panel.png")
        r = subprocess.run([os.path.join(BIN, "zarvo-rt"), "panel", "--port", d.ruta, "--fixes", str(FIJOS),
                            "--fields", "21,41,62", png], env=self.env, capture_output=True, text=True,
                           timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout[-2000:])
        self.assertGreater(os.path.getsize(png), 1000)
        tiles = {}
        for l in r.stdout.splitlines():
            p = l.split()
            if p and p[0] == "tile":
                m = re.match(r"(-?[0-9.]+)_(\S+)", p[2])
                self.assertIsNotNone(m, l)
                tiles[int(p[1])] = (float(m.group(1)), m.group(2), p[-1] == "alarm")
        return tiles

    def test_tiles_show_the_flight_in_the_users_units(self):
        tiles = self.tiles()
        self.assertEqual(sorted(tiles), [21, 41, 62])
        self.assertEqual(tiles[21][1], "Km/h")
        self.assertAlmostEqual(tiles[21][0], 36.0, delta=0.6)
        self.assertEqual(tiles[41][1], "m")
        self.assertTrue(1000 <= tiles[41][0] <= 1000 + FIJOS + 2, tiles)
        # The vertical speed is the mobile's filtered one: only its unit is certain this early.
        self.assertEqual(tiles[62][1], "m/s")
        self.assertFalse(any(t[2] for t in tiles.values()), tiles)

    def test_an_alarm_over_its_maximum_puts_the_tile_in_alarm(self):
        tiles = self.tiles("[Alarms]\n41=1,1,1000.00000000,0,0.00000000,0,\n")
        self.assertTrue(tiles[41][2], tiles)
        self.assertFalse(tiles[21][2], tiles)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
