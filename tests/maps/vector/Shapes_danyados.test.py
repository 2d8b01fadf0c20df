"""Damaged shapefiles made by ogr2ogr, through zarvo-vmap dump: records whose points
lie off the globe (999.5 degrees, a latitude of 1.95e11) and records cut short are
refused by their record number in a warning, their table rows kept in step; a file
of nothing else fails with a clear error."""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-vmap")


def shapefile(carpeta, nombre, geometrias):
    """A shapefile of the GeoJSON geometries written by ogr2ogr, with a NAME field."""
    fuente = os.path.join(carpeta, nombre + ".geojson")
    with open(fuente, "w") as f:
        json.dump({"type": "FeatureCollection",
                   "features": [{"type": "Feature", "properties": {"Text": f"r{i}"}, "geometry": g}
                                for i, g in enumerate(geometrias)]}, f)
    destino = os.path.join(carpeta, nombre + ".shp")
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", destino, fuente], check=True, capture_output=True)
    return destino


def dump(fichero):
    r = subprocess.run([RUNNER, "dump", fichero], capture_output=True, text=True)
    return r.returncode, r.stdout.splitlines(), r.stderr


def main():
    with tempfile.TemporaryDirectory() as d:
        puntos = shapefile(d, "puntos", [{"type": "Point", "coordinates": c}
                                         for c in ([6, 45], [999.5, 45], [-999.5, 10], [6, 1.95e11], [7, 46])])
        rc, out, err = dump(puntos)
        check(rc == 0 and err == "warning: record 1 refused: the position is no number or off the globe; "
              "record 2 refused: the position is no number or off the globe; record 3 refused: the position is "
              "no number or off the globe\n", f"points off the globe: {rc} {err!r}")
        filas = [l.split("\t") for l in out]
        check([f[3] for f in filas if "POINT" in f[4]] == ["r0", "r4"], f"the points left keep their rows: {out}")

        lineas = shapefile(d, "lineas", [{"type": "LineString", "coordinates": [[6, 45], [6.1, 45.1], [6.2, 45]]},
                                         {"type": "LineString", "coordinates": [[7, 45], [7.1, 45.1]]}])
        datos = open(lineas, "rb").read()
        open(lineas, "wb").write(datos[:-20])
        rc, out, err = dump(lineas)
        check(rc == 0 and err == "warning: record 1 refused: the record is damaged or cut short\n",
              f"a record cut short: {rc} {err!r}")

        nada = shapefile(d, "nada", [{"type": "Point", "coordinates": [999.5, 45]}])
        rc, out, err = dump(nada)
        check(rc == 1 and err.startswith("error: No point of this file could be read; record 0 refused"),
              f"nothing left: {rc} {err!r}")
    finish()


main()
