#!/usr/bin/python3
"""A 10,000-point track downloaded from the project's Garmin simulator on a
pseudo-terminal, the line paced at 115200 baud by the simulator: zarvo-device
download-tracks against gpsbabel -t -i garmin in the same run, taking turns, each
timed from outside the process; medians and the median of the pair ratios.

  /usr/bin/python3 bench/garmin_vs_gpsbabel.py BIN [--runs N]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "devices"))
from Simulador_garmin import Garmin  # noqa: E402

PUNTOS = 10000
BAUDIOS = 115200


def track():
    return [("LONG", [(45 + i * 1e-5, 6 + i * 2e-5, 500 + (i % 300) * 0.5, 1700000000 + i) for i in range(PUNTOS)])]


def una(orden, dir_trabajo):
    g = Garmin(tracks=track(), baudios=BAUDIOS)
    try:
        cmd = [c.replace("@PTY", g.ruta) for c in orden]
        inicio = time.monotonic()
        r = subprocess.run(cmd, capture_output=True, text=True, cwd=dir_trabajo,
                           env=dict(os.environ, ZARVOGPS_HOME=dir_trabajo, ASAN_OPTIONS="detect_leaks=0"))
        t = time.monotonic() - inicio
        if r.returncode != 0:
            sys.exit("failed: %s\n%s" % (" ".join(cmd), r.stderr))
        return t
    finally:
        g.cierra()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 3
    binario = os.path.abspath(os.path.join(sys.argv[1], "zarvo-device"))
    with tempfile.TemporaryDirectory() as d:
        ours = [binario, "download-tracks", "--port", "@PTY", "--protocol", "Garmin", os.path.join(d, "o.gpx")]
        peer = ["gpsbabel", "-t", "-i", "garmin", "-f", "@PTY", "-o", "gpx", "-F", os.path.join(d, "p.gpx")]
        a, b = [], []
        for _ in range(runs):
            a.append(una(ours, d))
            b.append(una(peer, d))
        ratios = [x / y for x, y in zip(a, b)]
        print("points %d at %d baud, %d runs" % (PUNTOS, BAUDIOS, runs))
        print("zarvo-device download-tracks  median %.2f s  (%s)" % (statistics.median(a), " ".join("%.2f" % x for x in a)))
        print("gpsbabel -t -i garmin         median %.2f s  (%s)" % (statistics.median(b), " ".join("%.2f" % x for x in b)))
        print("ratio ours/peer               median %.3f" % statistics.median(ratios))


if __name__ == "__main__":
    main()
