"""The fixes of an IGC file read straight from its records, for the window tests that
compare what the program shows with the file: for each B record its UTC time
(seconds since 1970, the day from HFDTE, past midnight when the clock wraps), its
position in degrees, its pressure and GPS altitudes and the distance in metres from
the fix before (0 for the first)."""

import math
from datetime import datetime, timezone


def _grados(texto, cifras, hemisferio):
    g = int(texto[:cifras]) + int(texto[cifras:cifras + 5]) / 60000.0
    return -g if hemisferio in "SW" else g


def _metros(a, b):
    """Great-circle distance on the 6371 km sphere."""
    f1, f2 = math.radians(a["lat"]), math.radians(b["lat"])
    df, dl = f2 - f1, math.radians(b["lon"] - a["lon"])
    h = math.sin(df / 2) ** 2 + math.cos(f1) * math.cos(f2) * math.sin(dl / 2) ** 2
    return 2 * 6371000.0 * math.asin(math.sqrt(h))


def fijos_igc(ruta):
    dia = None
    fijos = []
    for linea in open(ruta, encoding="latin-1"):
        if linea.startswith("HFDTE"):
            cifras = "".join(c for c in linea[5:] if c.isdigit())[:6]
            dia = datetime(2000 + int(cifras[4:6]), int(cifras[2:4]), int(cifras[0:2]), tzinfo=timezone.utc)
        elif linea.startswith("B") and len(linea) >= 35 and dia is not None:
            t = dia.timestamp() + int(linea[1:3]) * 3600 + int(linea[3:5]) * 60 + int(linea[5:7])
            while fijos and t < fijos[-1]["t"] - 43200:
                t += 86400
            f = {"t": t, "lat": _grados(linea[7:14], 2, linea[14]), "lon": _grados(linea[15:23], 3, linea[23]),
                 "baro": int(linea[25:30]), "gps": int(linea[30:35])}
            f["d"] = _metros(fijos[-1], f) if fijos else 0.0
            fijos.append(f)
    return fijos
