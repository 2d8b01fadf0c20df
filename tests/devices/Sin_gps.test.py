"""zarvo-device with no GPS attached: a pseudo-terminal nobody answers on, and one
that answers garbage (bytes with line ends and "$" among them, as a wrong device or
a wrong baud rate gives). A download ends within seconds of the protocol's own
time-out with "No GPS answered on PORT (tried ...)" naming what was tried; the
missing watch library is named only when that protocol is chosen."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Simulador_nmea import PruebaAlimentadores  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-device")
# Far above a protocol's time-outs, far below the minutes a hung wait took.
LIMITE = 30
BASURA = [bytes(range(256)) * 2]
DESCARGA = ("Garmin", "MLR", "Magellan", "Brauniger IQ-Compeo", "Digifly")


class SinGPS(PruebaAlimentadores):
    def descarga(self, linea, protocolo):
        r = subprocess.run([RUNNER, "download-tracks", "--port", linea.ruta, "--protocol", protocolo,
                            os.path.join(self.dir, "out.trk")], env=self.env, capture_output=True, text=True,
                           timeout=LIMITE)
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.trk")))
        return r.stderr.strip()

    def test_a_download_says_no_gps_answered_naming_what_was_tried(self):
        casos = [
            ("silent", [], "Garmin", ("Garmin",)),
            ("garbage", BASURA, "Garmin", ("Garmin",)),
            ("silent", [], "Auto-Detect", DESCARGA),
            ("garbage", BASURA, "Auto-Detect", DESCARGA),
            ("garbage", BASURA, "MLR", ("MLR",)),
            ("garbage", BASURA, "Brauniger IQ-Compeo", ("Brauniger IQ-Compeo",)),
        ]
        for linea, bytes_, protocolo, probados in casos:
            with self.subTest(linea=linea, protocolo=protocolo):
                d = self.feeder(bytes_, bucle=bool(bytes_), pausa=0.05)
                self.assertEqual(self.descarga(d, protocolo),
                                 "error: No GPS answered on %s (tried %s)" % (d.ruta, ", ".join(probados)))

    def test_the_missing_watch_library_is_named_when_its_protocol_is_chosen(self):
        d = self.feeder([])
        self.assertEqual(self.descarga(d, "Suunto X9"),
                         "error: The X9 watch library is not available (setting Com/X9_Library)")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
