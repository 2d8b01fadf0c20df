"""zarvo-view stops: the stop analysis (command 790 through the viewer's chain) on
generated GPX tracks. Points are (seconds from 10:00:00 UTC, metres east along
latitude 45); the runner works in UTC so local times read as the track's.

A stop of 151 s leaves no mark, one of 152 s leaves "stop.bmp" and "marcha.bmp";
every track gets the start symbol and "End" at 11 points or more; a stop whose
resume point is one of the last two ends the track with "end.bmp" and no "End";
a stop that begins on the first point only gets "marcha.bmp"; durations over an
hour read in hours and minutes.
"""

import datetime
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-view")
INICIO = datetime.datetime(2024, 5, 4, 10, 0, 0, tzinfo=datetime.timezone.utc)
METROS_GRADO = 6371000 * math.pi / 180 * math.cos(math.radians(45))


def gpx(path, puntos):
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" '
                'xmlns="http://www.topografix.com/GPX/1/1">\n<trk><name>t</name><trkseg>\n')
        for t, x in puntos:
            hora = (INICIO + datetime.timedelta(seconds=t)).strftime("%Y-%m-%dT%H:%M:%SZ")
            f.write(f'<trkpt lat="45.0" lon="{x / METROS_GRADO:.9f}"><ele>100</ele><time>{hora}</time></trkpt>\n')
        f.write("</trkseg></trk></gpx>\n")


def marcas(home, puntos):
    path = os.path.join(home, "t.gpx")
    gpx(path, puntos)
    env = dict(os.environ, ZARVOGPS_HOME=home, TZ="UTC")
    p = subprocess.run([RUNNER, "stops", path], capture_output=True, text=True, env=env)
    check(p.returncode == 0, f"stops: exit {p.returncode} {p.stderr}")
    return p.stdout.splitlines()


def moving(t, x, n):
    """n points 10 s and 100 m apart after (t, x)."""
    return [(t + 10 * (i + 1), x + 100 * (i + 1)) for i in range(n)]


def stop(t, x, duracion):
    """Stationary points at x from t (the stop's first still point is t + 1) and the
    point 100 m on where the track moves again, duracion seconds after it."""
    return [(t + 1, x), (t + 2, x), (t + 1 + duracion, x + 100)]


INICIO_MARCA = 'mark 0 start.bmp Inicio: 10:00:00 ""'

with tempfile.TemporaryDirectory() as home:
    # Stops of 151 s (from point 3) and 152 s (from point 8).
    p = [(0, 0), (10, 100), (20, 200)]
    p += stop(20, 200, 151)
    p += moving(p[-1][0], p[-1][1], 2)
    p += stop(p[-1][0], p[-1][1], 152)
    p += moving(p[-1][0], p[-1][1], 4)
    got = marcas(home, p)
    check(got == [INICIO_MARCA, 'mark 8 stop.bmp Parada: 10:03:13  2m   ""', "mark 10 marcha.bmp Marcha",
                  "mark 14 end.bmp End"], f"151 s and 152 s stops: {got}")

    # No stop: the start alone under 11 points, "End" from 11.
    for n, fin in ((10, []), (11, ["mark 10 end.bmp End"])):
        got = marcas(home, [(0, 0)] + moving(0, 0, n - 1))
        check(got == [INICIO_MARCA] + fin, f"{n} moving points: {got}")

    # Durations: 61 min, 60 min, 59 min 59 s.
    for segundos, texto in ((3660, "1h 1m "), (3600, "60m "), (3599, "59m ")):
        p = [(0, 0), (10, 100)] + stop(10, 100, segundos) + moving(11 + segundos, 200, 8)
        got = marcas(home, p)
        check(len(got) > 1 and got[1] == f'mark 2 stop.bmp Parada: 10:00:11  {texto}  ""', f"{segundos} s: {got}")

    # A stop from the first point: only where it moves on.
    p = [(0, 0), (1, 0), (2, 0), (200, 100)] + moving(200, 100, 8)
    got = marcas(home, p)
    check(got == [INICIO_MARCA, "mark 3 marcha.bmp Marcha", "mark 11 end.bmp End"], f"stop on the first point: {got}")

    # The last stop: its resume point is the next to last point.
    p = [(0, 0)] + moving(0, 0, 9)
    p += stop(p[-1][0], p[-1][1], 300)
    p += moving(p[-1][0], p[-1][1], 1)
    got = marcas(home, p)
    check(got == [INICIO_MARCA, 'mark 10 end.bmp Parada: 10:01:31  5m   ""', "mark 12 marcha.bmp Marcha"],
          f"last stop: {got}")

    # Never 50 m away after slowing down: that stop is not marked, "End" still is.
    p = [(0, 0)] + moving(0, 0, 10) + [(101, 1000), (102, 1000), (400, 1020)]
    got = marcas(home, p)
    check(got == [INICIO_MARCA, "mark 13 end.bmp End"], f"no move away: {got}")

finish()
