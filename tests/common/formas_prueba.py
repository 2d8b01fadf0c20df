"""Shapes the geometry scripts generate: single-precision values as the polyline
stores them, and random-walk lines."""

import struct


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def paseo(rnd, latitud, pasos, minimo, maximo):
    """A random walk from a point within +-170 degrees of longitude and +-latitud of
    latitude, of minimo..maximo steps of a size drawn from pasos; its points and the
    step size."""
    x, y = f32(rnd.uniform(-170, 170)), f32(rnd.uniform(-latitud, latitud))
    step = rnd.choice(pasos)
    pts = [(x, y)]
    for _ in range(rnd.randint(minimo, maximo)):
        x, y = f32(x + rnd.gauss(0, step)), f32(y + rnd.gauss(0, step))
        pts.append((x, y))
    return pts, step
