"""zarvo-device against the Aircotec simulator: the three flight dumps equal the
fixture flight as gpsbabel reads both IGC files; waypoints and a route come down
(a name holding "X", a coordinate byte 13) and go up; the faults of a transfer fail
clearly and write nothing."""
import json
import os
import runpy
import sys
import types
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
# The link tests' helpers: their base class, fixtures folder, GPX reader and gpsbabel.
enlace = types.SimpleNamespace(**runpy.run_path(os.path.join(AQUI, "Protocolos_enlace.test.py")))

PROTOCOLOS = {"slow": "Aircotec TOP Navigator TNCOM", "fast": "Aircotec Top Navigator PWC",
              "xc": "Aircotec XC Trainer MXP"}


class Aircotec(enlace.Base):
    def fixture_con(self, **cambios):
        d = self.fixture("aircotec.json")
        d.update(cambios)
        d["igc"] = os.path.join(enlace.FIX, d["igc"])
        f = self.ruta("aircotec_%d.json" % len(self.sims))
        with open(f, "w", encoding="utf-8") as s:
            json.dump(d, s)
        return f

    def test_flight_dumps_equal_the_fixture_read_by_gpsbabel(self):
        esperados = self.puntos_igc(os.path.join(enlace.FIX, "aircotec.igc"))
        self.assertEqual(len(esperados), 12)
        for modo, protocolo in PROTOCOLOS.items():
            with self.subTest(modo=modo):
                puerto, _ = self.sim("aircotec", self.fixture_con(mode=modo, send="track"))
                salida = self.ruta(modo + ".igc")
                r = self.dev("download-tracks", "--port", puerto, "--protocol", protocolo, salida)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.iguales([("",) + p[1:] for p in self.puntos_igc(salida)],
                             [("",) + p[1:] for p in esperados])

    def test_waypoints_and_route_come_down_and_go_up(self):
        d = self.fixture("aircotec.json")
        puerto, _ = self.sim("aircotec", self.fixture_con(send="waypoints"))
        r = self.dev("download-waypoints", "--port", puerto, "--protocol", PROTOCOLOS["slow"], self.ruta("w.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        esperados = [(w["name"], w["lat"], w["lon"], None) for w in d["waypoints"]]
        self.iguales(enlace.gpx(self.ruta("w.gpx"))["wpt"], esperados, con_hora=False)

        puerto, _ = self.sim("aircotec", self.fixture_con(send="route"))
        r = self.dev("download-routes", "--port", puerto, "--protocol", PROTOCOLOS["xc"], self.ruta("r.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        por_nombre = {e[0]: e for e in esperados}
        self.iguales(enlace.gpx(self.ruta("r.gpx"))["rte1"], [por_nombre[n] for n in d["route"]], con_hora=False)

        puerto, captura = self.sim("aircotec", self.fixture_con(send="none"))
        r = self.dev("upload-routes", "--port", puerto, "--protocol", PROTOCOLOS["fast"], self.ruta("r.gpx"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.capturado(captura, "RT"), ["RT 2"])
        subidos = [l.split() for l in self.capturado(captura, "WP")]
        self.iguales([(s[1], float(s[2]), float(s[3]), None) for s in subidos],
                     [por_nombre[n] for n in d["route"]], con_hora=False)

    def test_damaged_xc_dumps_fail_naming_the_record(self):
        # The packets have no checksum: 0xFF inside a packet's fields, two whole
        # packets sent again, a stretch spliced into a packet, a cut dump.
        self.danados("aircotec", self.fixture_con(mode="xc", send="track"), "download-tracks", PROTOCOLOS["xc"], (
            ("ff:41:12", "Damaged transfer, record 1: a field that is no hex number"),
            ("ff:100:12", "Damaged transfer, record 3: a field that is no hex number"),
            ("repeat:180:56", "Damaged transfer, record 6: packet 3 after 4"),
            ("repeat:200:100", "Damaged transfer, record 6: a packet of 42 characters among ones of 26"),
            ("cut:200", "Error en la longitud del paquete")))

    def test_faults_fail_clearly_and_write_nothing(self):
        for fallo in ("garbage", "nak", "silence", "close"):
            for envio, orden in (("track", "download-tracks"), ("waypoints", "download-waypoints")):
                with self.subTest(fallo=fallo, envio=envio):
                    puerto, _ = self.sim("aircotec", self.fixture_con(send=envio), fallo)
                    salida = self.ruta("f_%s_%s.gpx" % (fallo, envio))
                    r = self.dev(orden, "--port", puerto, "--protocol", PROTOCOLOS["slow"], salida)
                    if envio == "waypoints" and fallo == "silence":
                        # The transfer is open-ended: silence after a waypoint ends it.
                        self.assertEqual(r.returncode, 0, r.stderr)
                        continue
                    self.assertEqual(r.returncode, 1, r.stdout)
                    self.assertTrue(r.stderr.strip())
                    self.assertFalse(os.path.exists(salida))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
