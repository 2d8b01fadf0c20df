"""zarvo-rt against NMEA devices on pseudo-terminals: a replayed log read as
gpsbabel reads it, real logs fix by fix as gpsd reads them, a fast device without a lost fix, a recorded flight's live IGC
file read by gpsbabel, bad input, and the vario tones measured in the WAV sink."""
import datetime
import json
import os
import shutil
import subprocess
import sys
import unittest
import wave
import xml.etree.ElementTree as ET

import numpy

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.path.insert(0, os.path.join(AQUI, "..", "devices"))
from Simulador_nmea import PruebaAlimentadores  # noqa: E402
from Vuelo_nmea import vuelo  # noqa: E402

BIN = sys.argv[1] if len(sys.argv) > 1 else "build-test/bin"
RUNNER = os.path.join(BIN, "zarvo-rt")
DATOS = os.environ.get("ZARVO_TESTDATA", "/work/shared/testdata") + "/gpsbabel"


def gpsbabel_gpx(formato, fichero):
    r = subprocess.run(["gpsbabel", "-i", formato, "-f", fichero, "-o", "gpx,gpxver=1.1", "-F", "-"],
                       capture_output=True, text=True, check=True)
    raiz = ET.fromstring(r.stdout)
    ns = raiz.tag[:raiz.tag.index("}") + 1]
    puntos = []
    for e in raiz.iter(ns + "trkpt"):
        t = e.findtext(ns + "time")
        ele = e.findtext(ns + "ele")
        puntos.append((float(e.get("lat")), float(e.get("lon")), t, float(ele) if ele else None))
    return puntos


def gpsd(fichero):
    """gpsd's fixes of a log (gpsdecode's TPV reports) by time of day (hh:mm:ss.sss):
    (lat, lon, altMSL or None, speed)."""
    with open(fichero, "rb") as f:
        r = subprocess.run(["gpsdecode", "-j"], stdin=f, capture_output=True, text=True, check=True)
    fijos = {}
    for l in r.stdout.splitlines():
        t = json.loads(l)
        if t.get("class") == "TPV" and "lat" in t:
            fijos[t["time"][11:23]] = (t["lat"], t["lon"], t.get("altMSL"), t.get("speed"))
    return fijos


def fijos(salida):
    r = []
    for l in salida.splitlines():
        p = l.split()
        if p and p[0] == "fix":
            r.append((int(p[1]), p[2], p[3], float(p[4]), float(p[5]), float(p[6])))
    return r


class Base(PruebaAlimentadores):
    def rt(self, *args, timeout=120):
        r = subprocess.run([RUNNER, *args], env=self.env, capture_output=True, text=True, timeout=timeout)
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout[-2000:])
        return r.stdout


class Lectura(Base):
    def test_replayed_log_gives_gpsbabels_fixes(self):
        fichero = os.path.join(DATOS, "nmeadate.nmea")
        with open(fichero, encoding="latin-1") as f:
            d = self.feeder(f.readlines(), factor=10, espera=0.5)
        salida = self.rt("read", "--port", d.ruta, "--seconds", "4")
        nuestros = fijos(salida)
        suyos = gpsbabel_gpx("nmea", fichero)
        self.assertTrue(nuestros)
        self.assertIn("state 0 1", salida)
        self.assertIn("mobiles 1", salida)
        for puerto, ident, hora, la, lo, alt in nuestros:
            self.assertEqual((puerto, ident), (0, "-"))
            cerca = [s for s in suyos if abs(s[0] - la) <= 2e-5 and abs(s[1] - lo) <= 2e-5
                     and s[2][11:19] == hora[11:19]]
            self.assertTrue(cerca, (hora, la, lo, suyos))
            if cerca[0][3] is not None:
                self.assertLessEqual(abs(cerca[0][3] - alt), 0.1 + 1e-6)

    def test_replayed_logs_give_gpsds_fixes_one_by_one(self):
        # Both logs send RMC before the GGA of the same second: gpsd joins them by
        # their time, and so must every fix we publish.
        if not shutil.which("gpsdecode"):
            self.skipTest("gpsdecode is not installed")
        for nombre in ("nmeadate.nmea", "nmeadatetime.nmea"):
            with self.subTest(nombre):
                fichero = os.path.join(DATOS, nombre)
                with open(fichero, encoding="latin-1") as f:
                    # Half a second a fix, so that every fix the reader publishes is shown.
                    d = self.feeder(f.readlines(), factor=2, espera=0.5)
                nuestros = fijos(self.rt("read", "--port", d.ruta, "--seconds", "12"))
                suyos = gpsd(fichero)
                horas = set()
                for _, _, hora, la, lo, alt in nuestros:
                    horas.add(hora[11:23])
                    if hora[11:23] not in suyos:
                        continue
                    a, o, alt_suya, _ = suyos[hora[11:23]]
                    self.assertLessEqual(abs(la - a), 2e-5, hora)
                    self.assertLessEqual(abs(lo - o), 2e-5, hora)
                    if alt_suya is not None and alt != 0:
                        self.assertAlmostEqual(alt, alt_suya, delta=0.005, msg=hora)
                # Every fix gpsd reports is one of ours.
                self.assertFalse(set(suyos) - horas, sorted(horas))

    def test_fifty_fixes_a_second_none_lost_nor_reordered(self):
        inicio = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0) - datetime.timedelta(hours=1)
        n = 50 * 20
        lineas = [l for l in vuelo(n, 0.02, inicio) if "RMC" in l]
        d = self.feeder(lineas, factor=1, espera=0.5)
        salida = self.rt("read", "--port", d.ruta, "--fixes", str(n - 1), "--seconds", "40")
        horas = [f[2] for f in fijos(salida)]
        # The first fix may go to the connection's recognition of the device.
        self.assertGreaterEqual(len(horas), n - 1, salida[-500:])
        self.assertEqual(horas, sorted(horas))
        self.assertEqual(len(set(horas)), len(horas))

    def test_garbage_then_closed_line_ends_in_error_and_state_zero(self):
        inicio = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(hours=1)
        lineas = vuelo(20, 1, inicio)
        lineas[6:6] = ["garbage %d without end" % i for i in range(30)]
        d = self.feeder(lineas, factor=10, cierra_tras=40, espera=0.5)
        salida = self.rt("read", "--port", d.ruta, "--seconds", "30")
        self.assertRegex(salida, r"(?m)^error 0 .+")
        self.assertEqual([l for l in salida.splitlines() if l.startswith("state")][-1], "state 0 0")


class Grabacion(Base):
    def test_recorded_igc_has_a_point_every_two_seconds_and_the_last(self):
        inicio = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0) - datetime.timedelta(hours=1)
        d = self.feeder(vuelo(30, 1, inicio), factor=10, espera=0.5)
        carpeta = os.path.join(self.dir, "tracks")
        os.makedirs(carpeta)
        salida = self.rt("record", "--port", d.ruta, "--dir", carpeta, "--mode", "0", "--interval", "2",
                         "--seconds", "8", "--set", "Tracks/Default_IGC_Name=Pilot")
        [linea] = [l for l in salida.splitlines() if l.startswith("file ")]
        fichero = linea.split()[1]
        hoy = datetime.datetime.now().strftime("%Y-%m-%d")
        self.assertEqual(os.path.basename(fichero), hoy + "-ZVO-Pilot-01.IGC")
        puntos = gpsbabel_gpx("igc", fichero)
        segundos = [int(p[2][17:19]) + 60 * int(p[2][14:16]) for p in puntos]
        pasos = [b - a for a, b in zip(segundos, segundos[1:])]
        self.assertTrue(all(p == 2 for p in pasos[:-1]), segundos)
        self.assertIn(pasos[-1], (1, 2))
        ultimo = inicio + datetime.timedelta(seconds=29)
        self.assertEqual(puntos[-1][2][11:19], ultimo.strftime("%H:%M:%S"))
        for la, lo, t, ele in puntos:
            i = (datetime.datetime.fromisoformat(t.replace("Z", "+00:00")) - inicio).total_seconds()
            self.assertLessEqual(abs(la - (42.0 + i * 7.07 / 111195.0)) * 60, 0.0011)
            self.assertLessEqual(abs(lo - (1.5 + i * 7.07 / (111195.0 * 0.7431))) * 60, 0.0011)
            # The GGA comes after the RMC of its second: each point has its own altitude.
            self.assertEqual(ele, 1000 + i, t)


class Sonidos(Base):
    def test_vario_tones_match_the_table(self):
        tabla = []
        with open(os.path.join(BIN, "..", "data", "variosound.dat")) as f:
            for l in f:
                p = l.strip().split(",")
                if len(p) >= 4:
                    tabla.append((float(p[0]), int(p[1]), int(p[2]), int(p[3])))
        velocidades = [v for v, *_ in tabla]
        wav = os.path.join(self.dir, "vario.wav")
        salida = self.rt("vario", "--climb", ",".join(str(v) for v in velocidades), "--seconds", "3", wav)
        tonos = [l.split() for l in salida.splitlines() if l.startswith("tone ")]
        self.assertEqual(len(tonos), len(tabla))
        with wave.open(wav) as w:
            tasa = w.getframerate()
            m = numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float)
        tramo = 3 * tasa
        for k, (v, hz, beep, pausa) in enumerate(tabla):
            s = m[k * tramo:(k + 1) * tramo]
            if v <= 0.1:
                self.assertEqual(int(tonos[k][2]), 0)
                self.assertEqual(numpy.abs(s).max(), 0)
                continue
            self.assertEqual([int(x) for x in tonos[k][2:]], [hz, beep, pausa])
            sonando = numpy.abs(s) > 100
            # Runs of sound and of silence (a sine crosses zero: close gaps under 2 ms).
            cambios = numpy.flatnonzero(numpy.diff(sonando.astype(int)))
            bordes = numpy.concatenate(([0], cambios + 1, [len(s)]))
            runs = [(bool(sonando[a]), b - a) for a, b in zip(bordes, bordes[1:])]
            unidas = []
            for son, largo in runs:
                if not son and largo < tasa * 0.002 and unidas:
                    unidas[-1] = (True, unidas[-1][1] + largo)
                elif unidas and unidas[-1][0] == son:
                    unidas[-1] = (son, unidas[-1][1] + largo)
                else:
                    unidas.append((son, largo))
            beeps = [l * 1000 / tasa for son, l in unidas if son]
            silencios = [l * 1000 / tasa for son, l in unidas[:-1] if not son]
            self.assertTrue(beeps)
            self.assertLessEqual(abs(numpy.median(beeps) - beep), 10, (v, beeps[:3]))
            self.assertLessEqual(abs(numpy.median(silencios) - pausa), 10, (v, silencios[:3]))
            espectro = numpy.abs(numpy.fft.rfft(s * numpy.hanning(len(s))))
            pico = numpy.argmax(espectro) * tasa / len(s)
            self.assertLessEqual(abs(pico - hz) / hz, 0.02, (v, pico))

    def test_state_sound_plays_through_the_sink(self):
        wav = os.path.join(self.dir, "estado.wav")
        self.rt("sound", "conngps", wav)
        with wave.open(wav) as w:
            self.assertGreater(w.getnframes(), 1000)
        r = subprocess.run([RUNNER, "sound", "/bin/sh", wav], env=self.env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("not a sound file", r.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
