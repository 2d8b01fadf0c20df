"""Serves one simulated device (Simulador_linea, or the Garmin simulator with
--garmin) until killed; writes its path to the file given. Options: --lento S per
data line, --puntos N of its track, --baudios N paces the Garmin line."""
import argparse
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Simulador_garmin import Garmin  # noqa: E402
from Simulador_linea import Dispositivo  # noqa: E402

a = argparse.ArgumentParser()
a.add_argument("ruta")
a.add_argument("--lento", type=float, default=0.0)
a.add_argument("--puntos", type=int, default=30)
a.add_argument("--garmin", action="store_true")
a.add_argument("--baudios", type=int, default=None)
o = a.parse_args()
if o.garmin:
    d = Garmin(baudios=o.baudios,
               tracks=[("LENTO", [(42 + i * 1e-4, 1.0, 900.0 + i, 1700000000 + i) for i in range(o.puntos)])])
else:
    d = Dispositivo(lento=o.lento, tracks=[("LENTO", [(42 + i * 1e-4, 1.0, 900 + i) for i in range(o.puntos)])])
with open(o.ruta + ".tmp", "w") as f:
    f.write(d.ruta)
os.rename(o.ruta + ".tmp", o.ruta)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
while True:
    time.sleep(1)
