"""A synthetic flight (1 s fixes, 10 m/s airspeed, a 3 m/s wind toward 090, four
thermals of eight turns climbing 2 m/s, glides sinking 2 m/s) written as an own track
file: the wind fields 8 and 9 over the thermals give the wind, `sections` lists the
four thermals with their turns, climb and drift, and a transition for each glide
between two thermals."""

import datetime
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import pistas_prueba as pp  # noqa: E402

AIRE, VIENTO, RADIO = 10.0, 3.0, 30.0
LAT0, LON0 = 5.0, 6.0
R = 6371000.0


def vuelo():
    """Points of the flight: glides of 120 s, thermals of eight turns (alternating
    sides) at 2 m/s."""
    x = y = 0.0
    alt, t, rumbo = 1500.0, 0, math.radians(45)
    puntos = []
    tramos = [("planeo", 120, math.radians(45))]
    for k in range(4):
        tramos.append(("termica", 8 * 2 * math.pi * RADIO / AIRE, 1 if k % 2 == 0 else -1))
        tramos.append(("planeo", 120, math.radians([200, 320, 100, 250][k])))

    def fija():
        lat = LAT0 + math.degrees(y / R)
        lon = LON0 + math.degrees(x / (R * math.cos(math.radians(LAT0))))
        puntos.append(pp.Punto(lat, lon, round(alt, 1), t))

    fija()
    for tipo, duracion, valor in tramos:
        pasos = int(round(duracion))
        if tipo == "planeo":
            rumbo = valor
        for _ in range(pasos):
            for _ in range(100):
                if tipo == "termica":
                    rumbo += valor * AIRE / RADIO * 0.01
                x += (AIRE * math.sin(rumbo) + VIENTO) * 0.01
                y += AIRE * math.cos(rumbo) * 0.01
            alt += 2.0 if tipo == "termica" else -2.0
            t += 1
            fija()
    return puntos


def main():
    runner = os.path.join(sys.argv[1], "zarvo-track")
    carpeta = os.environ.get("ZARVOGPS_HOME", "/tmp")
    nombre = os.path.join(carpeta, "vuelo_sintetico.trk")
    pp.escribe_trk(nombre, vuelo(), datetime.datetime(2024, 7, 3, 10, 0, 0))

    salida = pp.abre(runner, ["sections", nombre])
    lineas = [l.split() for l in salida.splitlines()]
    termicas = [l for l in lineas if l[0] == "thermal"]
    transiciones = [l for l in lineas if l[0] == "transition"]
    fallos = []
    if len(termicas) != 4:
        fallos.append(f"{len(termicas)} thermals: {salida}")
    for l in termicas:
        vueltas, subida, deriva, rumbo = int(l[5]), float(l[4]), float(l[7]), math.degrees(float(l[8]))
        if abs(vueltas - 8) > 1 or abs(subida - 2.0) > 0.3 or abs(deriva - 3.0) > 0.5 or abs(rumbo - 90) > 12:
            fallos.append(f"thermal {l}")
    # One transition for each glide between two thermals: it starts after one thermal
    # and ends before the next begins.
    for a, b in zip(termicas, termicas[1:]):
        if not any(int(a[1]) < int(s[1]) and int(s[2]) <= int(b[1]) + 10 for s in transiciones):
            fallos.append(f"no transition between {a[1:3]} and {b[1:3]}")

    campos = pp.abre(runner, ["fields", nombre, "8,9"]).splitlines()[1:]
    valores = {int(c.split(",")[0]): c.split(",")[1:] for c in campos}
    for l in termicas:
        # Once a turn has covered the sectors the estimate stands.
        velocidades, direcciones = [], []
        for i in range(int(l[1]) + 25, int(l[2]) + 1):
            v, d = valores[i]
            velocidades.append(float(v))
            direcciones.append(math.degrees(float(d)))
        media_v = sum(velocidades) / len(velocidades)
        media_d = sum(direcciones) / len(direcciones)
        peor_v = max(abs(v - 3.0) for v in velocidades)
        peor_d = max(abs(d - 270) for d in direcciones)
        print(f"wind over {l[1]}..{l[2]}: {media_v:.3f} m/s from {media_d:.2f} deg (worst {peor_v:.2f}, {peor_d:.1f})")
        if abs(media_v - 3.0) > 0.3 or abs(media_d - 270) > 12 or peor_v > 0.6 or peor_d > 20:
            fallos.append(f"wind over {l[1:3]}: {media_v:.2f} m/s {media_d:.1f} deg "
                          f"(worst {peor_v:.2f}, {peor_d:.1f})")
    print(salida)
    if fallos:
        print("\n".join(fallos))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
