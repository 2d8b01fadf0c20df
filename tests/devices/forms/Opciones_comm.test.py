"""The communication options page driven by zarvo-ui as a user does: what OK
leaves in gps.ini, read with configparser, and what the page shows again."""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
UI = os.path.join(BIN, "zarvo-ui")


class Pagina(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zarvo-comm-")
        self.env = dict(os.environ, ZARVOGPS_HOME=self.dir, QT_QPA_PLATFORM="offscreen",
                        XDG_RUNTIME_DIR=os.path.join(self.dir, "run"))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def escribe_ini(self, com):
        with open(os.path.join(self.dir, "gps.ini"), "w", encoding="latin-1") as f:
            f.write("[Com]\r\n" + "".join("%s=%s\r\n" % kv for kv in com.items()))

    def com(self):
        c = configparser.ConfigParser(strict=False, interpolation=None)
        c.optionxform = str
        c.read(os.path.join(self.dir, "gps.ini"), encoding="latin-1")
        return c["Com"]

    def drive(self, *acciones):
        r = subprocess.run([UI, "drive", "TFrame_Opciones_Comm", *acciones, "--print-tree"], env=self.env,
                           capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout

    def test_one_gps_saved_and_read_back(self):
        self.drive("select:ComboBoxCOM=~other programs (local feed)", "select:ComboBoxProt=~NMEA",
                   "select:ComboBoxBauds=~9600",
                   "check:CheckBoxUseFastGarmin=0", "apply")
        com = self.com()
        campos = com["config0"].split(",")
        # Port -100, the registry index of NMEA and its name, 9600 baud.
        self.assertEqual(campos[1:4], ["-100", "5", "9600"])
        self.assertEqual(campos[8], "NMEA")
        self.assertEqual(com["Comm_Fast_Garmin"], "0")
        # Loaded again, the page shows what was stored: OK keeps it.
        self.drive("apply")
        self.assertEqual(self.com()["config0"].split(",")[1:4], ["-100", "5", "9600"])

    def test_one_gps_save_keeps_the_other_records(self):
        self.escribe_ini({"total_puertos": "2", "config0": "1,0,1,-1,-2,-2,0,0.000000,Garmin,0",
                          "config1": "1,3,5,4800,-2,-2,0,0.000000,NMEA,0"})
        self.drive("check:RadioButtonUnsoloGPS=1", "select:ComboBoxCOM=~USB", "apply")
        com = self.com()
        self.assertEqual(com["total_puertos"], "1")
        self.assertEqual(com["config0"].split(",")[1], "-102")
        self.assertEqual(com["config1"], "1,3,5,4800,-2,-2,0,0.000000,NMEA,0")
        # Several GPS again brings the kept record back into the list.
        self.drive("check:RadioButtonMultiples=1", "apply")
        self.assertEqual(self.com()["total_puertos"], "2")

    def test_two_ports_without_a_second_record_is_one_gps(self):
        self.escribe_ini({"total_puertos": "2", "config0": "1,0,1,-1,-2,-2,0,0.000000,Garmin,0"})
        self.drive("apply")
        self.assertEqual(self.com()["total_puertos"], "1")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
