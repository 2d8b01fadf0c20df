"""zarvo-dem srtm against python3's http.server on 127.0.0.1: list answers and zipped
tiles that this test makes (a 1201 x 1201 N42E001.hgt with a block of voids and
voids on an edge). The saved tile has no -32768 left (gdalinfo -stats: every
sample valid), its other nodes are unchanged and each filled void lies between its
neighbours; a one-line answer, a "file://" base and a zip without the tile are
refused, and a refused zip leaves an earlier tile as it was."""

import json
import os
import subprocess
import sys
import tempfile
import zipfile

import numpy as np
from osgeo import gdal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-dem")
gdal.UseExceptions()


def superficie():
    f, c = np.mgrid[0:1201, 0:1201]
    return (800 + 300 * np.sin(c / 90.0) * np.cos(f / 70.0) + c / 4).astype(np.int16)


def con_huecos(z):
    h = z.copy()
    h[500:530, 300:345] = -32768
    h[900, 0:3] = -32768
    h[0, 700] = -32768
    return h


def zip_con(path, miembro, datos):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(miembro, datos)


def escribe(path, texto):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="") as f:
        f.write(texto)


def arranca_servidor(www):
    p = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", www, "0"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    linea = p.stdout.readline()
    # "Serving HTTP on 127.0.0.1 port N (http://127.0.0.1:N/) ..."
    return p, int(linea.split(" port ")[1].split()[0])


def srtm(puerto, lista, relieves, destino):
    r = subprocess.run([RUNNER, "srtm", "--area", "1.2,42.2,1.8,42.8", "--save", destino,
                        "--set", f"DEM/SRTM_List_URL=http://127.0.0.1:{puerto}/{lista}",
                        "--set", f"Directorios/Relieves={relieves}"], capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout, r.stderr


def main():
    with tempfile.TemporaryDirectory() as tmp:
        www = os.path.join(tmp, "www")
        z = superficie()
        h = con_huecos(z)
        bruto = h.astype(">i2").tobytes()
        zip_con(os.path.join(www, "srtm", "Eurasia", "N42E001.hgt.zip"), "N42E001.hgt", bruto)
        zip_con(os.path.join(www, "sin", "Eurasia", "N42E001.hgt.zip"), "N43E001.hgt", bruto)
        servidor, puerto = arranca_servidor(www)
        try:
            escribe(os.path.join(www, "ok", "dir_hgt100.dat"), f"VOID\r\nhttp://127.0.0.1:{puerto}/srtm\r\n")
            escribe(os.path.join(www, "una", "dir_hgt100.dat"), "VOID\r\n")
            escribe(os.path.join(www, "file", "dir_hgt100.dat"), f"VOID\r\nfile://{www}/srtm\r\n")
            escribe(os.path.join(www, "sin", "dir_hgt100.dat"), f"VOID\r\nhttp://127.0.0.1:{puerto}/sin\r\n")
            escribe(os.path.join(www, "msg", "dir_hgt100.dat"), "Server closed today\r\nhttp://x/y\r\n")

            relieves = os.path.join(tmp, "relieves")
            salida = os.path.join(tmp, "salida")
            os.makedirs(relieves)
            os.makedirs(salida)
            destino = os.path.join(salida, "N42E001.hgt")
            rc, out, err = srtm(puerto, "ok", relieves, destino)
            check(rc == 0, f"download: rc {rc} {err}")
            check(out.splitlines() == ["zone 0 Eurasia", "tile N42E001", f"saved {destino} voids 0"], f"output {out!r}")
            check(os.path.exists(os.path.join(relieves, "N42E001.hgt.zip")), "the zip stays in the Relieves folder")
            check(not os.path.exists(os.path.join(relieves, "N42E001.hgt")), "the unpacked tile moved to the target")

            j = json.loads(subprocess.run(["gdalinfo", "-stats", "-json", destino], capture_output=True, text=True,
                                          check=True).stdout)
            banda = j["bands"][0]
            check(banda.get("noDataValue") == -32768, f"nodata {banda.get('noDataValue')}")
            valido = float(banda["metadata"][""]["STATISTICS_VALID_PERCENT"])
            check(valido == 100, f"valid percent {valido}")
            check(banda["minimum"] > -32768, f"minimum {banda['minimum']}")
            check(j["size"] == [1201, 1201], f"size {j['size']}")

            a = gdal.Open(destino).ReadAsArray().astype(np.int32)
            huecos = h == -32768
            check(not (a == -32768).any(), "a void left")
            check(np.array_equal(a[~huecos], z[~huecos].astype(np.int32)), "other nodes changed")
            bloque = a[500:530, 300:345]
            borde = np.concatenate([z[499, 300:345], z[530, 300:345], z[500:530, 299], z[500:530, 345]])
            check(bloque.min() >= borde.min() and bloque.max() <= borde.max(),
                  f"filled block {bloque.min()}..{bloque.max()} outside {borde.min()}..{borde.max()}")
            for f, c in ((900, 0), (900, 2), (0, 700)):
                check(abs(int(a[f, c]) - int(z[f, c])) <= 3, f"edge void {f},{c}: {a[f, c]} for {z[f, c]}")

            for lista, texto in (("una", "error: Error downloadingmaps 55"),
                                 ("file", "error: The SRTM server gave no http or https address: file://"),
                                 ("msg", "error: Server closed today"),
                                 ("sin", "error: Error unziping the downloaded file.")):
                antes = open(destino, "rb").read()
                rc, out, err = srtm(puerto, lista, relieves, destino)
                check(rc == 1 and err.startswith(texto), f"{lista}: rc {rc} {err!r}")
                check(open(destino, "rb").read() == antes, f"{lista}: the saved tile changed")
            # An earlier tile in the download folder outlives a zip without the tile.
            anterior = os.path.join(relieves, "N42E001.hgt")
            escribe(anterior, "earlier")
            srtm(puerto, "sin", relieves, destino)
            check(open(anterior).read() == "earlier", "the earlier tile was replaced")
        finally:
            servidor.terminate()
            servidor.wait()
    finish()


main()
