"""The program's WMS map plug-in (plugins/wms/ZarvoPlugIn_WMS.so) on layer files
written here, against the WMS test server (Servidor_wms_prueba.py).

- info: the layer's image covers its box at a tenth of an arc second a pixel, on
  WGS 84, its corners at the box's corners.
- zone: a zone read through the tile cache is the server's own picture of the
  zone's box; every GetMap asks for a tile of the layer file's CACHEDX x CACHEDY.
- Failures are clear: a layer file without a key does not open; a server that
  refuses GetMap fails the zone with its reason. No tile file stays in the
  temporary folder."""

import os
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

from PIL import Image, ImageChops  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
HERE = os.path.dirname(os.path.abspath(__file__))
GRADOS_PIXEL = 1 / 36000
# west, south, east, north: the server's picture
CAJA = (-10.0, 30.0, 10.0, 50.0)
os.environ["no_proxy"] = "*"
for v in ("http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"):
    os.environ.pop(v, None)


def layer_file(path, web, skip=""):
    keys = [("VERSION", "1.0"), ("WEB", web + "?Request=GetMap&VERSION=1.1.1&SRS=EPSG:4326&SERVICE=WMS"),
            ("PARAMS", "&LAYERS=relief&FORMAT=image/png&STYLES="), ("LAT1", CAJA[1]), ("LON1", CAJA[0]),
            ("LAT2", CAJA[3]), ("LON2", CAJA[2]), ("DXM", 0), ("DYM", 0), ("CACHEDX", 300), ("CACHEDY", 200),
            ("FORMAT", "PNG"), ("DATUM", "WGS 84"), ("SCALE", 1)]
    with open(path, "w", newline="") as f:
        f.write("".join("%s=%s\r\n" % (k, v) for k, v in keys if k != skip))


def run(*args):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as tmp:
    temp = os.path.join(tmp, "temp")
    os.makedirs(temp)
    opts = ["--plugins", os.path.join(BIN, "plugins", "wms"), "--set", "Directorios/Temporal=" + temp]
    log = os.path.join(tmp, "log.txt")
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "Servidor_wms_prueba.py"), "--log", log],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    base = "http://127.0.0.1:%s" % server.stdout.readline().strip()
    try:
        good = os.path.join(tmp, "relief.cwms")
        layer_file(good, base + "/wms")
        p = run("info", *opts, good)
        check(p.returncode == 0, "info: " + p.stdout + p.stderr)
        info = dict(l.split(" ", 1) for l in p.stdout.splitlines() if " " in l)
        size = round(20 / GRADOS_PIXEL)
        check(info.get("size") == "%d %d" % (size, size) and info.get("datum") == "WGS 84", "info: " + p.stdout)
        corners = [[float(v) for v in l.split()[2:]] for l in p.stdout.splitlines() if l.startswith("corner ")]
        expected = [(CAJA[0], CAJA[3]), (CAJA[2], CAJA[3]), (CAJA[2], CAJA[1]), (CAJA[0], CAJA[1])]
        check(len(corners) == 4 and all(abs(c[0] - e[0]) < 1e-7 and abs(c[1] - e[1]) < 1e-7
                                        for c, e in zip(corners, expected)), "corners %s" % corners)

        # Zones at two scales, one across many tile edges; each against the server's
        # picture of its box.
        for x, y, w, h, size in ((216000, 180000, 288000, 216000, "400x300"), (300000, 300000, 9000, 6000, "300x200")):
            open(log, "w").close()
            out = os.path.join(tmp, "zone%d.png" % x)
            p = run("zone", *opts, good, "--src", "%d,%d,%d,%d" % (x, y, w, h), "--size", size, out)
            check(p.returncode == 0, "zone: " + p.stdout + p.stderr)
            ow, oh = (int(v) for v in size.split("x"))
            box = (CAJA[0] + x * GRADOS_PIXEL, CAJA[3] - (y + h) * GRADOS_PIXEL, CAJA[0] + (x + w) * GRADOS_PIXEL,
                   CAJA[3] - y * GRADOS_PIXEL)
            url = base + "/wms?REQUEST=GetMap&FORMAT=image/png&BBOX=%s&WIDTH=%d&HEIGHT=%d" % (
                ",".join("%.9f" % v for v in box), ow, oh)
            with urllib.request.urlopen(url) as r:
                theirs = Image.open(r).convert("RGB")
            if p.returncode == 0:
                diff = ImageChops.difference(Image.open(out).convert("RGB"), theirs)
                share = sum(1 for px in diff.getdata() if max(px) <= 24) / (ow * oh)
                check(share >= 0.97, "zone at %d,%d: %.3f of the pixels within 24 of the server's" % (x, y, share))
            with open(log) as f:
                tiles = [dict(urllib.parse.parse_qsl(urllib.parse.urlparse(l).query)) for l in f.read().splitlines()]
            check(tiles and all((t["WIDTH"], t["HEIGHT"], t["LAYERS"]) == ("300", "200", "relief") for t in tiles),
                  "tiles: %s" % tiles)

        missing = os.path.join(tmp, "missing.cwms")
        layer_file(missing, base + "/wms", skip="WEB")
        p = run("info", *opts, missing)
        check(p.returncode != 0 and "The layer file has no key WEB" in p.stderr, "no WEB: " + p.stdout + p.stderr)

        refused = os.path.join(tmp, "refused.cwms")
        layer_file(refused, base + "/none")
        p = run("zone", *opts, refused, "--src", "0,0,300,200", "--size", "300x200", os.path.join(tmp, "r.png"))
        check(p.returncode != 0 and "WMS request failed" in p.stderr, "refused: " + p.stdout + p.stderr)

        left = os.listdir(temp)
        check(not [n for n in left if n.startswith("wms_")], "tile files left: %s" % left)
    finally:
        server.stdin.close()
        server.wait(timeout=30)

finish()
