"""The program's WMS map plug-in (plugins_programa/wms/ZarvoPlugIn_WMS.so) on layer files
written here, against the WMS test server (Servidor_wms_prueba.py).

- info: the layer's image covers its box at a tenth of an arc second a pixel, on
  WGS 84, its corners at the box's corners.
- zone: a zone read through the tile cache, its tiles fetched on several reader
  threads at once, is the server's own picture of the zone's box; every GetMap
  asks for a tile of the layer file's CACHEDX x CACHEDY, but at the image's right
  and bottom edges, where it asks for the part of the tile inside the layer's box
  at the same degrees a pixel. A zone across those edges shows the image's part.
- Failures are clear: a layer file without a key does not open; a server that
  refuses GetMap, or answers it with a service exception, fails the zone with its
  reason. No tile file stays in the temporary folder."""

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


def layer_file(path, web, skip="", layer="relief"):
    keys = [("VERSION", "1.0"), ("WEB", web + "?Request=GetMap&VERSION=1.1.1&SRS=EPSG:4326&SERVICE=WMS"),
            ("PARAMS", "&LAYERS=%s&FORMAT=image/png&STYLES=" % layer), ("LAT1", CAJA[1]), ("LON1", CAJA[0]),
            ("LAT2", CAJA[3]), ("LON2", CAJA[2]), ("DXM", 0), ("DYM", 0), ("CACHEDX", 300), ("CACHEDY", 200),
            ("FORMAT", "PNG"), ("DATUM", "WGS 84"), ("SCALE", 1)]
    with open(path, "w", newline="") as f:
        f.write("".join("%s=%s\r\n" % (k, v) for k, v in keys if k != skip))


def run(*args):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True)


def server_picture(base, box, width, height):
    url = base + "/wms?REQUEST=GetMap&FORMAT=image/png&BBOX=%s&WIDTH=%d&HEIGHT=%d" % (
        ",".join("%.9f" % v for v in box), width, height)
    with urllib.request.urlopen(url) as r:
        return Image.open(r).convert("RGB")


def same_share(a, b):
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    return sum(1 for px in diff.getdata() if max(px) <= 24) / (diff.width * diff.height)


def getmaps(log):
    """The GetMap requests of the log: (box, width, height, layers)."""
    with open(log) as f:
        qs = [dict(urllib.parse.parse_qsl(urllib.parse.urlparse(l).query)) for l in f.read().splitlines()]
    return [([float(v) for v in q["BBOX"].split(",")], int(q["WIDTH"]), int(q["HEIGHT"]), q["LAYERS"])
            for q in qs if q.get("Request") == "GetMap"]


def tiles_fault(tiles):
    """What is wrong with the tiles the plug-in asked for, or None."""
    eps = 1e-9
    for box, w, h, layers in tiles:
        w_deg, h_deg = box[2] - box[0], box[3] - box[1]
        inside = (box[0] >= CAJA[0] - eps and box[1] >= CAJA[1] - eps and box[2] <= CAJA[2] + eps
                  and box[3] <= CAJA[3] + eps)
        if layers != "relief" or not inside or w > 300 or h > 200:
            return "tile %s %dx%d %s" % (box, w, h, layers)
        # Cut tiles only at the east and south edges, at the layer's degrees a pixel.
        if (w < 300 and abs(box[2] - CAJA[2]) > eps) or (h < 200 and abs(box[1] - CAJA[1]) > eps):
            return "cut tile away from the edge: %s %dx%d" % (box, w, h)
        if abs((w_deg / w) / (h_deg / h) - 1) > 0.01:
            return "tile %s %dx%d: other degrees a pixel east and north" % (box, w, h)
    return None if tiles else "no GetMap"


with tempfile.TemporaryDirectory() as tmp:
    temp = os.path.join(tmp, "temp")
    os.makedirs(temp)
    opts = ["--plugins", os.path.join(BIN, "plugins_programa", "wms"), "--set", "Directorios/Temporal=" + temp]
    log = os.path.join(tmp, "log.txt")
    peak = os.path.join(tmp, "peak.txt")
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "Servidor_wms_prueba.py"), "--log", log,
                               "--delay", "150", "--peak", peak],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    base = "http://127.0.0.1:%s" % server.stdout.readline().strip()
    try:
        good = os.path.join(tmp, "relief.cwms")
        layer_file(good, base + "/wms")
        p = run("info", *opts, good)
        check(p.returncode == 0, "info: " + p.stdout + p.stderr)
        info = dict(l.split(" ", 1) for l in p.stdout.splitlines() if " " in l)
        side = round(20 / GRADOS_PIXEL)
        check(info.get("size") == "%d %d" % (side, side) and info.get("datum") == "WGS 84", "info: " + p.stdout)
        corners = [[float(v) for v in l.split()[2:]] for l in p.stdout.splitlines() if l.startswith("corner ")]
        expected = [(CAJA[0], CAJA[3]), (CAJA[2], CAJA[3]), (CAJA[2], CAJA[1]), (CAJA[0], CAJA[1])]
        check(len(corners) == 4 and all(abs(c[0] - e[0]) < 1e-7 and abs(c[1] - e[1]) < 1e-7
                                        for c, e in zip(corners, expected)), "corners %s" % corners)

        # Zones at two scales, one across many tile edges, and one across the image's
        # east and south edges, whose part inside the image is compared.
        for x, y, w, h, size, inside in ((216000, 180000, 288000, 216000, "400x300", 1),
                                         (300000, 300000, 9000, 6000, "300x200", 1),
                                         (side - 300, side - 200, 600, 400, "300x200", 0.5)):
            open(log, "w").close()
            out = os.path.join(tmp, "zone%d.png" % x)
            p = run("zone", *opts, good, "--src", "%d,%d,%d,%d" % (x, y, w, h), "--size", size, out)
            check(p.returncode == 0, "zone: " + p.stdout + p.stderr)
            fault = tiles_fault(getmaps(log))
            check(fault is None, "zone at %d,%d: %s" % (x, y, fault))
            ow, oh = (int(int(v) * inside) for v in size.split("x"))
            box = (CAJA[0] + x * GRADOS_PIXEL, CAJA[3] - (y + h * inside) * GRADOS_PIXEL,
                   CAJA[0] + (x + w * inside) * GRADOS_PIXEL, CAJA[3] - y * GRADOS_PIXEL)
            if p.returncode == 0:
                share = same_share(Image.open(out).crop((0, 0, ow, oh)), server_picture(base, box, ow, oh))
                check(share >= 0.97, "zone at %d,%d: %.3f of the pixels within 24 of the server's" % (x, y, share))
        with open(peak) as f:
            most = int(f.read())
        check(most >= 2, "GetMaps served at once: %d" % most)

        missing = os.path.join(tmp, "missing.cwms")
        layer_file(missing, base + "/wms", skip="WEB")
        p = run("info", *opts, missing)
        check(p.returncode != 0 and "The layer file has no key WEB" in p.stderr, "no WEB: " + p.stdout + p.stderr)

        # The failures, read at once as a synchronous paint reads them.
        for name, web, layer, reason in (("not_found", "/none", "relief", "WMS request failed"),
                                         ("exception", "/wms", "refused",
                                          "The WMS server sent no image (application/vnd.ogc.se_xml): "
                                          "Layer refused is not served here")):
            cwms = os.path.join(tmp, name + ".cwms")
            layer_file(cwms, base + web, layer=layer)
            p = run("zone", *opts, cwms, "--src", "0,0,300,200", "--size", "300x200", "--sync",
                    os.path.join(tmp, name + ".png"))
            check(p.returncode != 0 and reason in p.stderr, name + ": " + p.stdout + p.stderr)

        left = os.listdir(temp)
        check(not [n for n in left if n.startswith("wms_")], "tile files left: %s" % left)
    finally:
        server.stdin.close()
        server.wait(timeout=30)

finish()
