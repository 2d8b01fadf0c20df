"""An NMEA device on a pseudo-terminal pair: streams the lines of a log (or given
lines) at a speed factor of its sentence times, and records what the program
writes to it.

  Alimentador(lineas, factor=10)   replays lines; a sentence whose time word grows
                                   waits (delta seconds, at most 2) / factor
                                   before it (a log may jump over a night)
  Alimentador(..., bucle=True)     starts again at the end
  cierra_tras=N                    closes the line after N lines
A line given as bytes is written as it is, without a line end (half a sentence).
"""
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Simulador_linea import abre_pty, cierra_fds  # noqa: E402

_HORA = re.compile(r"^\$..(?:GGA|RMC|GLL),(\d{2})(\d{2})(\d{2}(?:\.\d+)?)")


def segundos(linea):
    m = _HORA.match(linea)
    if not m:
        return None
    return int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))


class Alimentador:
    def __init__(self, lineas, factor=10.0, bucle=False, cierra_tras=None, pausa=0.0, espera=0.0):
        self.lineas = [l if isinstance(l, bytes) else l.rstrip("\r\n") for l in lineas if l.strip()]
        self.factor = factor
        self.bucle = bucle
        self.cierra_tras = cierra_tras
        self.pausa = pausa  # seconds between lines without a time
        self.espera = espera  # before the first line
        self.recibido = b""
        self.maestro, self.esclavo, self.ruta = abre_pty()
        # A GPS does not wait for its reader: what finds the line full is lost (a
        # writer blocked on a full pseudo-terminal is not woken by a flush).
        os.set_blocking(self.maestro, False)
        self.cerrado = False
        threading.Thread(target=self._envia, daemon=True).start()
        threading.Thread(target=self._recibe, daemon=True).start()

    def cierra(self):
        if self.cerrado:
            return
        self.cerrado = True
        cierra_fds(self.maestro, self.esclavo)

    def _envia(self):
        time.sleep(self.espera)
        enviadas = 0
        while not self.cerrado:
            anterior = None
            for l in self.lineas:
                t = None if isinstance(l, bytes) else segundos(l)
                if t is not None and anterior is not None and t > anterior:
                    time.sleep(min(t - anterior, 2.0) / self.factor)
                elif self.pausa:
                    time.sleep(self.pausa)
                if t is not None:
                    anterior = t
                if self.cierra_tras is not None and enviadas >= self.cierra_tras:
                    self.cierra()
                    return
                try:
                    os.write(self.maestro, l if isinstance(l, bytes) else (l + "\r\n").encode("latin-1"))
                except BlockingIOError:
                    pass
                except OSError:
                    return
                enviadas += 1
            if not self.bucle:
                return

    def _recibe(self):
        while not self.cerrado:
            try:
                datos = os.read(self.maestro, 4096)
            except BlockingIOError:
                time.sleep(0.01)
                continue
            except OSError:
                time.sleep(0.02)
                continue
            self.recibido += datos


class PruebaAlimentadores(unittest.TestCase):
    """A test in a folder of its own (settings folder home, runtime folder run, env
    for the runners) with the feeders it starts, closed at the end."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zarvo-nmea-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.env = dict(os.environ, ZARVOGPS_HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.dir, "run"))
        self.dispositivos = []

    def tearDown(self):
        for d in self.dispositivos:
            d.cierra()
        shutil.rmtree(self.dir, ignore_errors=True)

    def feeder(self, lineas, **kw):
        d = Alimentador(lineas, **kw)
        self.dispositivos.append(d)
        return d
