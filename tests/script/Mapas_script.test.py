"""Map and elevation-model methods of scripts bound to the application: contour lines
of a grid beside gdal_contour's, reprojection of a vector map, the errors of contours,
sub-maps and the address search; the address search over an address-indexed map
beside a brute-force search of its table; a GeoTIFF with its world file opened as a
chart over the extent GDAL gives it."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from calles_sinteticas import Oraculo, genera, metros  # noqa: E402
from comprobaciones import check, finish, scratch  # noqa: E402

try:
    import numpy as np
    from osgeo import gdal, osr
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

BIN = sys.argv[1]
CARPETA = scratch()
gdal.UseExceptions()


def script(texto):
    r = subprocess.run([os.path.join(BIN, "zarvo-script"), "run", "-", "--app"], input=texto.encode(),
                       capture_output=True, timeout=300, cwd=CARPETA)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def variable(out, nombre):
    """The value of a variable as the runner prints it ("num 1.00000000")."""
    for linea in out.splitlines():
        campos = linea.split(" ", 2)
        if campos[:2] == ["var", nombre]:
            return campos[2] if len(campos) > 2 else ""
    return None


# A 40 x 30 grid on WGS 84 whose height climbs 7 m a column and 3 m a row, with a
# dome in the middle: closed and open lines at every 100 m.
filas, columnas = 30, 40
y, x = np.mgrid[0:filas, 0:columnas]
z = (7 * x + 3 * (filas - y) + 150 * np.exp(-((x - 20) ** 2 + (y - 15) ** 2) / 30.0)).astype(np.int16)
dem = os.path.join(CARPETA, "rampa.bil")
mem = gdal.GetDriverByName("MEM").Create("", columnas, filas, 1, gdal.GDT_Int16)
mem.SetGeoTransform((6.0, 1 / 1200.0, 0, 46.0, 0, -1 / 1200.0))
srs = osr.SpatialReference()
srs.ImportFromEPSG(4326)
mem.SetProjection(srs.ExportToWkt())
mem.GetRasterBand(1).WriteArray(z)
gdal.GetDriverByName("EHdr").CreateCopy(dem, mem)
hdr = dem[:-4] + ".hdr"

# gdal_contour's lines at 100 m, by level.
lineas = os.path.join(CARPETA, "curvas.csv")
subprocess.run(["gdal_contour", "-q", "-i", "100", "-a", "elev", "-f", "CSV", "-lco", "GEOMETRY=AS_WKT", dem, lineas],
               check=True)
ds = gdal.OpenEx(lineas)
suyas = sorted(int(float(f.GetField("elev"))) for f in ds.GetLayer())
ds = None

codigo, out, err = script(f'd = ZarvoGPS.Open("{hdr}"); m = ZarvoGPS.NewVectorMap("curvas.mpv"); '
                          'd.ExportCotours(m, 100); n = m.PolygonCount();')
check(codigo == 0, f"ExportCotours runs ({(out + err).strip()[-400:]})")
n = variable(out, "n")
check(n is not None and round(float(n.split()[1])) == len(suyas),
      f"the contour lines at 100 m: {n}, gdal_contour's {len(suyas)} ({suyas})")

for nombre, texto, error in (
        ("a step of 0", f'd = ZarvoGPS.Open("{hdr}"); m = ZarvoGPS.NewVectorMap("c0.mpv"); d.ExportCotours(m, 0);',
         "The contour step must be above 0"),
        ("a track for the map", f'd = ZarvoGPS.Open("{hdr}"); t = ZarvoGPS.CreateTrack(); d.ExportCotours(t, 100);',
         "First Parameter should be a vector map")):
    codigo, out, err = script(texto)
    check(codigo == 1 and f"error: {error}" in err + out, f"ExportCotours with {nombre}: {(out + err).strip()[-300:]}")

# A map without image gives no sub-map (the cut of an image is the raster tests').
codigo, out, err = script(f'd = ZarvoGPS.Open("{hdr}"); m = ZarvoGPS.NewVectorMap("s.mpv"); '
                          's = m.CreateSubMap(6.0, 45.98, 6.02, 46.0);')
check(codigo == 1 and "error: Error in CreateSubMap" in err + out, f"a sub-map of no image: {(out + err)[-300:]}")

# Reprojection: a vector map takes a projection it can read; an unknown projection
# gives the message. A new vector map covers the view, here the grid's.
for nombre, texto, esperado in (
        ("a vector map to Mercator", 'm = ZarvoGPS.NewVectorMap("r.mpv"); m.Reproject("3,Mercator", "");', None),
        ("an unknown projection", 'm = ZarvoGPS.NewVectorMap("r2.mpv"); m.Reproject("Nowhere", "");',
         "Reproject no implementado!!!")):
    codigo, out, err = script(f'd = ZarvoGPS.Open("{hdr}"); ' + texto)
    if esperado:
        check(codigo == 1 and f"error: {esperado}" in err + out, f"Reproject of {nombre}: {(out + err)[-300:]}")
    else:
        check(codigo == 0, f"Reproject of {nombre}: {(out + err)[-300:]}")

# An address a map without addresses does not hold.
codigo, out, err = script(f'd = ZarvoGPS.Open("{hdr}"); m = ZarvoGPS.NewVectorMap("g.mpv"); '
                          'c = m.GeoCode_To_Coord("city=Girona;street=Nord");')
check(codigo == 1 and "error: GeoCode Not found!" in err + out, f"GeoCode_To_Coord: {(out + err)[-300:]}")


def numeros(out, *nombres):
    return [float(variable(out, n).split()[1]) for n in nombres]


# Addresses of a small generated street table: the first street found, at the house
# number, lies within 1 m of where the table's brute-force search puts it.
calles = os.path.join(CARPETA, "calles.csv")
filas = genera(calles, ciudades=4, calles=40)
r = subprocess.run([os.path.join(BIN, "zarvo-vmap"), "geoindex", "build", calles, os.path.join(CARPETA, "calles.mpvf")],
                   capture_output=True, text=True, timeout=300)
check(r.returncode == 0, f"geoindex build: {r.stdout} {r.stderr}")
oraculo = Oraculo(filas)
simples = [f for f in filas if f["city"].isascii() and f["street"].isascii() and f["street"].isalpha()]
for f in (simples[0], simples[-1]):
    numero = (f["desde"] + f["hasta"]) // 2
    esperado = oraculo.calles_con(f["city"], f["street"], numero)[0][0]
    codigo, out, err = script('m = ZarvoGPS.Open("calles.mpvf"); c = m.GeoCode_To_Coord('
                              f'"city={f["city"]};street={f["street"]};streetnum={numero}"); x = c.lon; y = c.lat;')
    check(codigo == 0, f"GeoCode_To_Coord of {f['street']}: {(out + err)[-300:]}")
    if codigo == 0:
        x, y = numeros(out, "x", "y")
        check(metros(x, y, esperado[1], esperado[2]) <= 1.0, f"{f['street']} {numero} at {x},{y}, oracle {esperado}")

# A GeoTIFF beside its world file opens (through the map import, which takes the
# projection of the file's tags) over GDAL's extent, to single precision.
georef = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "maps", "raster", "data", "georef")
for nombre in ("utm31.tif", "utm31.tfw"):
    shutil.copy(os.path.join(georef, nombre), CARPETA)
codigo, out, err = script('m = ZarvoGPS.Open("utm31.tif"); a = m.Rect.lon1; b = m.Rect.lat1; c = m.Rect.lon2; '
                          'd = m.Rect.lat2;')
check(codigo == 0, f"the GeoTIFF opens: {(out + err)[-300:]}")
if codigo == 0:
    esquinas = gdal.Info(os.path.join(CARPETA, "utm31.tif"), format="json")["wgs84Extent"]["coordinates"][0]
    lons, lats = [p[0] for p in esquinas], [p[1] for p in esquinas]
    gdal_rect = (min(lons), min(lats), max(lons), max(lats))
    check(all(abs(a - b) < 1e-5 for a, b in zip(numeros(out, "a", "b", "c", "d"), gdal_rect)),
          f"extent {out} beside GDAL's {gdal_rect}")

finish()
