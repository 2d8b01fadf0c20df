"""zarvo-rt panel on a GPS streaming a flight on a pseudo-terminal (north-east at
10 m/s, climbing 1 m/s from 1000 m): after the last fix the speed and altitude
tiles show the flight's values in the user's units, an alarm below
the shown altitude puts its tile in alarm, and the panel picture is written.
On a replay of a recorded flight the tiles show the track's own values at the
time shown, as zarvo-track gives them for its points."""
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
TRI = os.path.join(os.environ.get("ZARVO_TESTDATA", os.path.join(AQUI, "..", "..", "..", "shared", "testdata")),
                   "flights", "tri.igc")



class Panel(PruebaAlimentadores):
    def tiles(self, ini="", fuente=None, fijos=FIJOS):
        """The tiles {id: (number, unit, alarm)} and the other lines split."""
        if ini:
            with open(os.path.join(self.home, "gps.ini"), "a") as f:
                f.write(ini)
        if not fuente:
            d = self.feeder(vuelo(60, 1.0, datetime.datetime(2024, 6, 30, 12, 0, 0)), factor=1, espera=0.5)
            fuente = ["--port", d.ruta]
        png = os.path.join(self.dir, "panel.png")
        r = subprocess.run([os.path.join(BIN, "zarvo-rt"), "panel", *fuente, "--fixes", str(fijos),
                            "--fields", "21,41,62", png], env=self.env, capture_output=True, text=True,
                           timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout[-2000:])
        self.assertGreater(os.path.getsize(png), 1000)
        tiles, otras = {}, []
        for l in r.stdout.splitlines():
            p = l.split()
            if p and p[0] == "tile":
                m = re.match(r"(-?[0-9.]+)_(\S+)", p[2])
                self.assertIsNotNone(m, l)
                tiles[int(p[1])] = (float(m.group(1)), m.group(2), p[-1] == "alarm")
            else:
                otras.append(p)
        return tiles, otras

    def test_tiles_show_the_flight_in_the_users_units(self):
        tiles, _ = self.tiles()
        self.assertEqual(sorted(tiles), [21, 41, 62])
        self.assertEqual(tiles[21][1], "Km/h")
        self.assertAlmostEqual(tiles[21][0], 36.0, delta=0.6)
        self.assertEqual(tiles[41][1], "m")
        # The feeder streams from its start: a program that opens the port late (a busy
        # machine) reads its fixes from a later one, each a metre higher. The last fix's
        # altitude sentence may still be on its way when its position has come.
        self.assertTrue(1000 + FIJOS - 2 <= tiles[41][0] <= 1060 and tiles[41][0] == int(tiles[41][0]), tiles)
        # The vertical speed is the mobile's filtered one: only its unit is certain this early.
        self.assertEqual(tiles[62][1], "m/s")
        self.assertFalse(any(t[2] for t in tiles.values()), tiles)

    def test_an_alarm_over_its_maximum_puts_the_tile_in_alarm(self):
        tiles, _ = self.tiles("[Alarms]\n41=1,1,1000.00000000,0,0.00000000,0,\n")
        self.assertTrue(tiles[41][2], tiles)
        self.assertFalse(tiles[21][2], tiles)

    def test_a_replay_shows_the_tracks_values_at_the_time_shown(self):
        # The track's point fields of the same quantities: speed 3, altitude 6, vertical speed 10; time 2.
        r = subprocess.run([os.path.join(BIN, "zarvo-track"), "fields", TRI, "2,3,6,10"], env=self.env,
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        puntos = [[float(x) for x in l.split(",")[1:]] for l in r.stdout.splitlines()[1:]]
        # About 5.5 s into the flight, while it sinks at 3 m/s; an alarm over 900 m,
        # below the flight's altitude in its first seconds.
        tiles, otras = self.tiles("[Alarms]\n41=1,1,900.00000000,0,0.00000000,0,\n",
                                  ["--replay", TRI, "--mode", "time"], fijos=28)
        visto = next(float(p[1]) for p in otras if p and p[0] == "shown")
        i = next(k for k in range(1, len(puntos)) if puntos[k][0] >= visto)
        a, b = puntos[i - 1], puntos[i]
        self.assertLessEqual(a[0], visto)
        f = (visto - a[0]) / (b[0] - a[0])
        # Field, column, factor to the user's unit, unit, display rounding.
        for campo, columna, factor, unidad, redondeo in ((21, 1, 3.6, "Km/h", 0.5), (41, 2, 1, "m", 0.5),
                                                         (62, 3, 1, "m/s", 0.05)):
            with self.subTest(campo=campo):
                valor, u, _ = tiles[campo]
                self.assertEqual(u, unidad)
                esperado = factor * (a[columna] + f * (b[columna] - a[columna]))
                self.assertAlmostEqual(valor, esperado, delta=redondeo + 0.02, msg=(tiles, visto, a, b))
        self.assertTrue(tiles[41][2], tiles)
        self.assertFalse(tiles[21][2] or tiles[62][2], tiles)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
