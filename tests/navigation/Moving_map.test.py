"""zarvo-rt moving-map on NMEA devices on pseudo-terminals: the view follows the
mobile (the keep zone of each centre mode holds it in every frame, and centred on
it the view's centre is the fed position), and at 50 fixes a second none is lost."""
import datetime
import math
import os
import re
import subprocess
import sys
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.path.insert(0, os.path.join(AQUI, "..", "devices"))
from Simulador_nmea import PruebaAlimentadores  # noqa: E402
from Vuelo_nmea import rmc, vuelo  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-rt")
ANCHO, ALTO = 800, 600


def hora(texto):
    """The fix time hhmmss.ss of a runner's UTC text."""
    h = re.match(r".*T(\d\d):(\d\d):(\d\d\.\d\d)", texto)
    return h.group(1) + h.group(2) + h.group(3)


def marcos(salida):
    """(followed fix time, lon, lat, rotation, mpp, mobile x, mobile y, fix time before the view followed, fix time
    painted) of each frame; times as hhmmss.ss."""
    r = []
    vista = None
    for l in salida.splitlines():
        p = l.split()
        if p and p[0] == "view":
            vista = (hora(p[1]), float(p[2]), float(p[3]), float(p[4]), float(p[5]), hora(p[6]))
        elif p and p[0] == "mobile" and vista:
            r.append(vista[:5] + (int(p[1]), int(p[2]), vista[5], hora(p[3])))
    return r


def segundos(hora):
    return int(hora[:2]) * 3600 + int(hora[2:4]) * 60 + float(hora[4:])


def posicion(fijos, t):
    """The flight's (lat, lon) at t seconds of the day: the fed line, straight at a steady
    speed, also between its fixes and beyond them, where a late fix leaves the mobile's
    forecast."""
    horas = list(fijos)
    t0, t1 = segundos(horas[0]), segundos(horas[-1])
    (a0, o0), (a1, o1) = fijos[horas[0]], fijos[horas[-1]]
    f = (t - t0) / (t1 - t0)
    return a0 + f * (a1 - a0), o0 + f * (o1 - o0)


def recorrido(fijos, desde, hasta):
    """The flight's positions every 0.05 s from one fix time to another."""
    t0, t1 = segundos(desde), segundos(hasta)
    n = max(1, int((t1 - t0) / 0.05))
    return [posicion(fijos, t0 + i * (t1 - t0) / n) for i in range(n + 1)]


def metros(a, b):
    """Great-circle metres between (lat, lon) points."""
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * 6371000 * math.asin(math.sqrt(h))


class MovingMap(PruebaAlimentadores):
    def rt(self, *args, timeout=120):
        env = dict(self.env, QT_QPA_PLATFORM="offscreen")
        r = subprocess.run([RUNNER, "moving-map", "--size", "%dx%d" % (ANCHO, ALTO), *args], env=env,
                           capture_output=True, text=True, timeout=timeout)
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout[-2000:])
        return r.stdout

    def drive(self, n, paso):
        inicio = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0) - datetime.timedelta(hours=1)
        lineas = [l for l in vuelo(n, paso, inicio) if "RMC" in l]
        return lineas, self.feeder(lineas, factor=1, espera=0.5)

    def test_keep_zones_hold_the_mobile_in_every_frame(self):
        # Track-up mode 2: three quarters down the middle; mode 3: the centre.
        for modo, track_up, (x, y) in ((2, 1, (ANCHO // 2, ALTO * 3 // 4)), (3, 0, (ANCHO // 2, ALTO // 2))):
            with self.subTest(modo=modo, track_up=track_up):
                lineas, d = self.drive(100, 0.1)
                fijos = rmc(lineas)
                salida = self.rt("--port", d.ruta, "--fixes", "60", "--set", "TiempoReal/CenterMode_MovingMap=%d" % modo,
                                 "--set", "TiempoReal/TrackUp_MovingMap=%d" % track_up)
                m = marcos(salida)
                self.assertGreater(len(m), 10, salida[-500:])
                # The zone is the point plus and minus 1 pixel. The view follows the
                # newest fix and the paint shows the newest: fixes read in between (ten a
                # second, or a burst after a stall) move the mobile on by their way.
                for f in m:
                    camino = metros(posicion(fijos, segundos(f[7])), posicion(fijos, segundos(f[8]))) / f[4]
                    self.assertLessEqual(abs(f[5] - x), 2 + camino, f)
                    self.assertLessEqual(abs(f[6] - y), 2 + camino, f)
                    self.assertAlmostEqual(f[3], -45.0 if track_up else 0.0, places=3)

    def test_centred_view_is_the_fed_position(self):
        lineas, d = self.drive(100, 0.1)
        fijos = rmc(lineas)
        salida = self.rt("--port", d.ruta, "--fixes", "60", "--set", "TiempoReal/CenterMode_MovingMap=3",
                         "--set", "TiempoReal/TrackUp_MovingMap=0")
        m = marcos(salida)
        self.assertGreater(len(m), 10)
        for seguido, lon, lat, rot, mpp, x, y, antes, pintado in m:
            # The view followed a position the flight passed while it followed; within the
            # keep zone's pixel and the centre's float precision.
            cerca = min(metros(f, (lat, lon)) for f in recorrido(fijos, antes, seguido))
            self.assertLessEqual(cerca, 1.5 * mpp + 0.5, (antes, seguido, lat, lon, mpp))

    def test_fifty_fixes_a_second_none_lost(self):
        n = 50 * 10
        lineas, d = self.drive(n, 0.02)
        salida = self.rt("--port", d.ruta, "--fixes", str(n - 1), timeout=180)
        # The first fix may go to the connection's recognition of the device.
        self.assertRegex(salida, r"(?m)^fixes (499|500)$")
        self.assertRegex(salida, r"(?m)^latency p50 [\d.]+ ms p99 [\d.]+ ms max [\d.]+ ms$")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
