#!/usr/bin/env python3
"""Draws the program's icon for the desktop's hicolor theme from the splash picture's
drawing: its evening sky over two mountain ridges and the paraglider's arched wing,
on a rounded square. Writes OUTDIR/scalable/apps/zarvogps.svg and
OUTDIR/NxN/apps/zarvogps.png for each size, the PNGs sampled from the same shapes.

usage: gen_icono_programa.py OUTDIR"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_splash import mix, png  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The shapes on a 0..1 square.
RADIUS = 0.18
TOP, HORIZON = (18, 32, 78), (238, 150, 84)
FAR, NEAR = (70, 64, 104), (28, 26, 44)
WING_A, WING_B = (220, 60, 40), (250, 210, 40)
# The wing: a band between two ellipse arcs about (CX, CY).
CX, CY, SPAN, HIGH, THICK = 0.5, 0.46, 0.34, 0.16, 0.07


def far(u):
    return 0.66 - 0.08 * math.sin(u * 5.0 + 1.3) - 0.04 * math.sin(u * 11.0 + 2.6)


def near(u):
    return 0.80 - 0.06 * math.sin(u * 4.0 + 4.1) - 0.03 * math.sin(u * 13.0 + 8.2)


def arch(u):
    """The wing's upper edge at u, or None outside its span."""
    k = (u - CX) / SPAN
    return None if abs(k) > 1 else CY - HIGH * math.sqrt(1 - k * k)


def colour(u, v):
    """The colour and cover of one point of the square."""
    dx = max(RADIUS - u, u - (1 - RADIUS), 0)
    dy = max(RADIUS - v, v - (1 - RADIUS), 0)
    if dx * dx + dy * dy > RADIUS * RADIUS:
        return (0, 0, 0), 0
    c = mix(TOP, HORIZON, min(1.0, v / 0.75))
    if v > far(u):
        c = FAR
    if v > near(u):
        c = NEAR
    a = arch(u)
    if a is not None and a <= v <= a + THICK:
        c = WING_B if int((u - CX + SPAN) / (2 * SPAN) * 7) % 2 else WING_A
    # The pilot below the wing.
    if abs(u - CX) < 0.035 and 0.56 <= v <= 0.64:
        c = (30, 30, 40)
    return c, 255


def raster(size, samples=4):
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c, cover = colour((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    r, g, b, a = r + c[0] * cover, g + c[1] * cover, b + c[2] * cover, a + cover
            i = (y * size + x) * 4
            px[i:i + 4] = bytes((r // a, g // a, b // a, a // (samples * samples)) if a else (0, 0, 0, 0))
    return px


def svg():
    s = 256

    def line(f, n=48):
        return " ".join(f"L{u * s:.1f} {f(u) * s:.1f}" for u in (i / n for i in range(n + 1)))

    hexa = "#%02x%02x%02x"
    upper = [(CX + SPAN * math.cos(t), CY - HIGH * math.sin(t)) for t in (math.pi * i / 32 for i in range(33))]
    wing = "M" + " L".join(f"{u * s:.1f} {v * s:.1f}" for u, v in upper)
    wing += " L" + " L".join(f"{u * s:.1f} {(v + THICK) * s:.1f}" for u, v in reversed(upper)) + " Z"
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">
  <title>ZarvoGPS</title>
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{hexa % TOP}"/>
      <stop offset="0.75" stop-color="{hexa % HORIZON}"/>
    </linearGradient>
    <clipPath id="square"><rect width="{s}" height="{s}" rx="{RADIUS * s:.1f}"/></clipPath>
  </defs>
  <g clip-path="url(#square)">
    <rect width="{s}" height="{s}" fill="url(#sky)"/>
    <path d="M0 {s} {line(far)} L{s} {s} Z" fill="{hexa % FAR}"/>
    <path d="M0 {s} {line(near)} L{s} {s} Z" fill="{hexa % NEAR}"/>
    <path d="{wing}" fill="{hexa % WING_A}" stroke="{hexa % WING_B}" stroke-width="4"/>
    <rect x="{(CX - 0.035) * s:.1f}" y="{0.56 * s:.1f}" width="{0.07 * s:.1f}" height="{0.08 * s:.1f}" fill="#1e1e28"/>
  </g>
</svg>
"""


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "scalable", "apps"), exist_ok=True)
    with open(os.path.join(out, "scalable", "apps", "zarvogps.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        folder = os.path.join(out, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        png(os.path.join(folder, "zarvogps.png"), size, size, raster(size))


if __name__ == "__main__":
    main()
