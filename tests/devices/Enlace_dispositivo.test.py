"""zarvo-device against simulated devices on pseudo-terminals: connection, the port
scan, retries, cancel, transfers, failures, the port list and the datagram port."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Simulador_linea import Dispositivo  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-device")


class Base(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zarvo-device-")
        self.home = os.path.join(self.dir, "home")
        self.dev = os.path.join(self.dir, "dev")
        os.makedirs(self.home)
        os.makedirs(self.dev)
        self.dispositivos = []
        self.env = dict(os.environ, ZARVOGPS_HOME=self.home, ZARVO_DISPOSITIVOS=self.dev,
                        XDG_RUNTIME_DIR=os.path.join(self.dir, "run"))

    def tearDown(self):
        for d in self.dispositivos:
            d.cierra()
        shutil.rmtree(self.dir, ignore_errors=True)

    def disp(self, **kw):
        d = Dispositivo(**kw)
        self.dispositivos.append(d)
        return d

    def enlaza(self, nombre, d):
        os.symlink(d.ruta, os.path.join(self.dev, nombre))

    def run_dev(self, *args, timeout=60):
        return subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True, timeout=timeout)

    def ini(self):
        with open(os.path.join(self.home, "gps.ini"), encoding="latin-1") as f:
            return f.read()


class Conexion(Base):
    def test_identify_on_a_path(self):
        d = self.disp()
        r = self.run_dev("identify", "--port", d.ruta)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.splitlines(), ["model Stub GPS 60", "serial SN4711", "second v2.10",
                                                 "extra extra text", "product 321", "baud 4800"])

    def test_baud_option_sets_the_line(self):
        d = self.disp()
        r = self.run_dev("identify", "--port", d.ruta, "--baud", "38400")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("baud 38400", r.stdout)

    def test_silent_device_is_tried_exactly_five_times(self):
        d = self.disp(responde=False)
        r = self.run_dev("identify", "--port", d.ruta)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.strip(), "error: No GPS answered on %s (tried Stub line)" % d.ruta)
        self.assertEqual(d.ordenes.count("ID?"), 5)

    def test_unopenable_port_names_it(self):
        r = self.run_dev("identify", "--port", os.path.join(self.dev, "ttyUSB9"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("cannot be opened", r.stderr)
        self.assertIn("ttyUSB9", r.stderr)

    def test_scan_connects_on_the_answering_port_and_remembers_it(self):
        mudos = [self.disp(responde=False), self.disp(responde=False)]
        vivo = self.disp()
        for i, d in enumerate(mudos + [vivo]):
            self.enlaza("ttyUSB%d" % i, d)
        r = self.run_dev("identify", "--port", "-101", "--events")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("model Stub GPS 60", r.stdout)
        # One identification for each silent port on the way.
        self.assertEqual([m.ordenes.count("ID?") for m in mudos], [1, 1])
        self.assertIn("ttyUSB2", self.ini())
        # The next scan starts at the remembered device: no port is tried before it.
        r = self.run_dev("identify", "--port", "-101", "--events")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertNotIn("event 5697", r.stdout)
        self.assertEqual([m.ordenes.count("ID?") for m in mudos], [1, 1])

    def test_cancel_during_the_scan(self):
        mudos = [self.disp(responde=False) for _ in range(2)]
        for i, d in enumerate(mudos):
            self.enlaza("ttyUSB%d" % i, d)
        p = subprocess.Popen([RUNNER, "identify", "--port", "-101"], env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        fin = time.monotonic() + 20
        while not mudos[0].ordenes and time.monotonic() < fin:
            time.sleep(0.01)
        p.send_signal(signal.SIGINT)
        _, err = p.communicate(timeout=20)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(err.strip(), "error: Cancelled by the user")

    def test_scan_of_silent_ports_ends_after_one_round_naming_them(self):
        mudos = [self.disp(responde=False) for _ in range(2)]
        for i, d in enumerate(mudos):
            self.enlaza("ttyUSB%d" % i, d)
        r = self.run_dev("identify", "--port", "-101")
        self.assertEqual(r.returncode, 1)
        puertos = ", ".join(os.path.join(self.dev, "ttyUSB%d" % i) for i in range(2))
        self.assertEqual(r.stderr.strip(), "error: No GPS answered on %s (tried Stub line)" % puertos)
        self.assertEqual([m.ordenes.count("ID?") for m in mudos], [1, 1])

    def test_scan_without_ports(self):
        r = self.run_dev("identify", "--port", "-101")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.strip(), "error: No serial port found")


class Transferencias(Base):
    def test_download_waypoints_routes_and_tracks(self):
        d = self.disp()
        salida = os.path.join(self.dir, "out.wpt")
        r = self.run_dev("download-waypoints", "--port", d.ruta, salida)
        self.assertEqual((r.returncode, r.stdout), (0, "waypoints 2\n"), r.stderr)
        with open(salida, encoding="latin-1") as f:
            texto = f.read()
        self.assertIn("CUMBRE", texto)
        self.assertIn("VALLE", texto)
        r = self.run_dev("download-routes", "--port", d.ruta, os.path.join(self.dir, "out.rte"))
        self.assertEqual((r.returncode, r.stdout), (0, "routes 1\n"), r.stderr)
        r = self.run_dev("download-tracks", "--port", d.ruta, os.path.join(self.dir, "out.trk"))
        self.assertEqual((r.returncode, r.stdout), (0, "tracks 1 points 30\n"), r.stderr)
        self.assertTrue(os.path.exists(os.path.join(self.dir, "out.trk")))

    def test_track_choice(self):
        tracks = [("A", [(42, 1, 100)] * 3), ("B", [(43, 1, 100)] * 5)]
        d = self.disp(tracks=tracks)
        for opcion, esperado in (("1", "tracks 1 points 5"), ("-1", "tracks 2 points 8")):
            r = self.run_dev("download-tracks", "--port", d.ruta, "--track", opcion, os.path.join(self.dir, "t.trk"))
            self.assertEqual((r.returncode, r.stdout.strip()), (0, esperado), r.stderr)
        salida = os.path.join(self.dir, "c.trk")
        r = self.run_dev("download-tracks", "--port", d.ruta, "--track", "-2", salida)
        self.assertEqual((r.returncode, r.stderr.strip()), (1, "error: Cancelled by the user"))
        self.assertFalse(os.path.exists(salida))

    def test_upload_waypoints(self):
        d = self.disp()
        wpt = os.path.join(self.dir, "in.wpt")
        self.run_dev("download-waypoints", "--port", d.ruta, wpt)
        r = self.run_dev("upload-waypoints", "--port", d.ruta, wpt)
        self.assertEqual((r.returncode, r.stdout), (0, "waypoints 2\n"), r.stderr)
        self.assertEqual([x.split()[1] for x in d.recibidos], ["CUMBRE", "VALLE"])

    def test_realtime_test_and_power_off(self):
        r = self.run_dev("test-realtime", "--port", self.disp().ruta)
        self.assertEqual((r.returncode, r.stdout), (0, "result The GPS gives a valid position\n"), r.stderr)
        r = self.run_dev("test-realtime", "--port", self.disp(fijo=0).ruta)
        self.assertEqual((r.returncode, r.stderr.strip()), (1, "error: The GPS gives no valid position"))
        d = self.disp()
        r = self.run_dev("power-off", "--port", d.ruta)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("OFF", d.ordenes)

    def test_line_closed_mid_transfer(self):
        d = self.disp(cierra_tras=10)
        salida = os.path.join(self.dir, "roto.trk")
        inicio = time.monotonic()
        r = self.run_dev("download-tracks", "--port", d.ruta, salida)
        self.assertLess(time.monotonic() - inicio, 5)
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stderr.startswith("error: The device closed the line"), r.stderr)
        self.assertFalse(os.path.exists(salida))

    def test_unsupported_operation(self):
        r = self.run_dev("time", "--port", self.disp().ruta, "--protocol", "Zarvo-Broadcast")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.strip(), "error: TThreadComm::Run () (2),=NOP")


class Puertos(Base):
    def test_ports_follow_the_device_folder_and_by_id(self):
        a, b, c = self.disp(), self.disp(), self.disp()
        self.enlaza("ttyUSB10", b)
        self.enlaza("ttyUSB2", a)
        self.enlaza("ttyACM0", c)
        # A built-in port whose serial type the driver does not know is not listed.
        self.enlaza("ttyS0", self.disp())
        por_id = os.path.join(self.dev, "serial", "by-id")
        os.makedirs(por_id)
        os.symlink("../../ttyUSB10", os.path.join(por_id, "usb-Stub_GPS_4711-if00-port0"))
        r = self.run_dev("ports")
        self.assertEqual(r.returncode, 0, r.stderr)
        filas = [l.split("\t")[:3] for l in r.stdout.splitlines()]
        self.assertEqual(filas, [["port", "0", os.path.join(self.dev, "ttyUSB2")],
                                 ["port", "1", os.path.join(por_id, "usb-Stub_GPS_4711-if00-port0")],
                                 ["port", "2", os.path.join(self.dev, "ttyACM0")]])
        # Code 1 is the by-id device.
        r = self.run_dev("identify", "--port", "1")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(b.ordenes.count("ID?"), 1)

    def test_ports_agree_with_the_system_by_id(self):
        self.env.pop("ZARVO_DISPOSITIVOS")
        r = self.run_dev("ports")
        self.assertEqual(r.returncode, 0, r.stderr)
        listados = {l.split("\t")[2] for l in r.stdout.splitlines()}
        por_id = "/dev/serial/by-id"
        enlaces = [os.path.join(por_id, n) for n in os.listdir(por_id)] if os.path.isdir(por_id) else []
        for e in enlaces:
            self.assertIn(e, listados)

    def test_datagram_port_takes_socat_input(self):
        if not shutil.which("socat"):
            self.skipTest("socat missing")
        socket = os.path.join(self.dir, "run", "zarvogps", "movingmap.sock")
        p = subprocess.Popen([RUNNER, "identify", "--port", "-100"], env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        for _ in range(100):
            if os.path.exists(socket):
                break
            time.sleep(0.05)
        self.assertTrue(os.path.exists(socket))
        self.assertEqual(os.stat(os.path.dirname(socket)).st_mode & 0o777, 0o700)
        subprocess.run(["socat", "-", "UNIX-SENDTO:" + socket], input="ID Feed 1;S2;;;7\n", text=True, check=True)
        out, err = p.communicate(timeout=20)
        self.assertEqual(p.returncode, 0, err)
        self.assertIn("model Feed 1", out)
        self.assertFalse(os.path.exists(socket))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
