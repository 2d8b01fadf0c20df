"""zarvo-device against the Digifly simulator: identification; the memory dump (a
ring that wraps, three flights, separate or together) and the live dump equal the
fixture flight as gpsbabel reads both IGC files, and the dump file that the
program writes decodes to the same flights; a model without GPS gives its flight
table; the control panel reads its words and writes factory values within their
limits; the faults of a transfer fail clearly and write nothing."""
import json
import os
import runpy
import sys
import types
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
enlace = types.SimpleNamespace(**runpy.run_path(os.path.join(AQUI, "Protocolos_enlace.test.py")))


class Digifly(enlace.Base):
    def fixture_con(self, **cambios):
        d = {"model": "DIGIFLY LEONARDO", "serial": "04321", "pilot": "Ana Pilot", "flights": 1,
             "igc": os.path.join(enlace.FIX, "aircotec.igc")}
        d.update(cambios)
        f = self.ruta("digifly_%d.json" % len(self.sims))
        with open(f, "w", encoding="utf-8") as s:
            json.dump(d, s)
        return f

    def puntos_igc(self, fichero):
        return [("",) + p[1:] for p in super().puntos_igc(fichero)]

    def descarga(self, fixture, *opciones, fallo=None, timeout=120):
        puerto, captura = self.sim("digifly", fixture, fallo)
        salida = self.ruta("d_%d.igc" % len(self.sims))
        r = self.dev("download-tracks", "--port", puerto, "--protocol", "Digifly", *opciones, salida, timeout=timeout)
        return r, salida, captura

    def test_identification_names_model_serial_and_pilot(self):
        puerto, _ = self.sim("digifly", self.fixture_con())
        r = self.dev("identify", "--port", puerto, "--protocol", "Digifly")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("model DIGIFLY LEONARDO", r.stdout)
        self.assertIn("second 04321", r.stdout)
        self.assertIn("serial Ana Pilot", r.stdout)

    def test_identification_cut_short_gives_up(self):
        # Every answer stops after 20 of its 53 bytes: asked a few times per try of
        # the connection, never for ever.
        puerto, captura = self.sim("digifly", self.fixture_con(identification_bytes=20))
        r = self.dev("identify", "--port", puerto, "--protocol", "Digifly", timeout=60)
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("Error Graviter 4", r.stderr)
        preguntas = len(self.capturado(captura, "V"))
        self.assertGreater(preguntas, 1)
        self.assertLessEqual(preguntas, 15)

    def test_dumps_equal_the_fixture_read_by_gpsbabel(self):
        esperados = self.puntos_igc(os.path.join(enlace.FIX, "aircotec.igc"))
        self.assertEqual(len(esperados), 12)
        for nombre, opciones in (("memory", ("--track", "0")), ("live", ("--track", "1"))):
            with self.subTest(dump=nombre):
                r, salida, _ = self.descarga(self.fixture_con(), *opciones)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.iguales(self.puntos_igc(salida), esperados)

    def test_memory_ring_with_three_flights(self):
        esperados = self.puntos_igc(os.path.join(enlace.FIX, "aircotec.igc"))
        # The ring's newest byte ends in its middle: the image wraps.
        fixture = self.fixture_con(flights=3, end=1900, memory=900)
        r, salida, _ = self.descarga(fixture, "--track", "0")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("tracks 3 points 36", r.stdout)
        for i, fichero in enumerate([salida, salida[:-4] + "_2.igc", salida[:-4] + "_3.igc"]):
            puntos = self.puntos_igc(fichero)
            # Each copy is a day later.
            self.iguales([p[:3] + (p[3].replace(day=p[3].day - i),) for p in puntos], esperados)
        # The dump file the download wrote decodes to the same flights, together.
        r = self.dev("digifly-image", os.path.join(self.home, "graviter.dat"))
        self.assertEqual(r.returncode, 0, r.stderr)
        lineas = r.stdout.splitlines()
        self.assertEqual(len(lineas), 1, r.stdout)
        self.assertTrue(lineas[0].startswith("flight 1 points 36 start 2024-05-12"), lineas)
        r = self.dev("digifly-image", "--separate", os.path.join(self.home, "graviter.dat"))
        self.assertEqual(len(r.stdout.splitlines()), 3, r.stdout + r.stderr)

    def test_flight_table_of_a_model_without_gps(self):
        tabla = [{"day": 12, "month": 5, "year": 24, "hour": 10, "minute": 30, "duration": 3600, "min_alt": -256,
                  "max_alt": 1800, "sink": -2.5, "climb": 3.1},
                 {"day": 1, "month": 6, "year": 99, "hour": 8, "minute": 0, "duration": 90, "min_alt": 500,
                  "max_alt": 900, "sink": 1.0, "climb": 2.0}]
        r, salida, _ = self.descarga(self.fixture_con(model="DIGIFLY FLYER", igc=None, table=tabla), timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("tracks 2 points 4", r.stdout)

    def test_panel_reads_words_and_writes_factory_values_within_limits(self):
        fixture = self.fixture_con(model="DIGIFLY FLYER", words={"2": 65535, "3": 32768, "9": 150})
        puerto, captura = self.sim("digifly", fixture)
        r = self.dev("panel", "--port", puerto, "--protocol", "Digifly", "--factory", timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr)
        filas = [l for l in r.stdout.splitlines() if l.startswith("param ")]
        self.assertEqual(len(filas), 20)
        self.assertEqual(filas[:2], ["param Soglia Vario Up = -1", "param Soglia Vario Down = 32768"])
        self.assertIn("param Calib. Anem. = 150", filas)
        escritos = self.capturado(captura, "W ")
        # "Calib. Anem." (word 9) gets its factory 1000 as its maximum, 200.
        self.assertIn("W 18 0", escritos)
        self.assertIn("W 19 200", escritos)
        self.assertEqual(len(escritos), 40)

    def test_faults_fail_clearly_and_write_nothing(self):
        for fallo in ("garbage", "nak", "silence", "close"):
            for opcion in ("0", "1"):
                with self.subTest(fallo=fallo, dump=opcion):
                    r, salida, _ = self.descarga(self.fixture_con(), "--track", opcion, fallo=fallo)
                    self.assertEqual(r.returncode, 1, r.stdout)
                    self.assertTrue(r.stderr.strip())
                    self.assertFalse(os.path.exists(salida))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
