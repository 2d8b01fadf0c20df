"""Writes a street table of a square grid for the road-network window tests:
rejilla_calles.py CSV N STEP [names]. N rows and N columns of streets STEP degrees
apart from 2.0 E 41.0 N, all on layer 1 (its ".vlay" beside the table: roads at
50 km/h). With "names" the streets are "Row i" and "Column i", else "Street k"."""
import sys

path, n, paso = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
nombres = len(sys.argv) > 4 and sys.argv[4] == "names"
open(path[:-3] + "vlay", "w").write("<Layers>\n  Layer0=1,roads,0,4294967295,1,0.0000,-1.0000,-1,3,0.0000,0.0000,,0,1,13.8889\n</Layers>\n")
with open(path, "w") as f:
    f.write("ID,LAYER,KIND,NAME,WKT\r\n")
    k = 0
    for i in range(n):
        fila = ", ".join(f"{2.0 + j * paso:.4f} {41.0 + i * paso:.4f}" for j in range(n))
        columna = ", ".join(f"{2.0 + i * paso:.4f} {41.0 + j * paso:.4f}" for j in range(n))
        for nombre, wkt in ((f"Row {i}", fila), (f"Column {i}", columna)):
            f.write(f'{k},1,4,{nombre if nombres else f"Street {k}"},"LINESTRING ({wkt})"\r\n')
            k += 1
