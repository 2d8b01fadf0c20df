"""The WMS client against GDAL's WMS driver on the test server (Servidor_wms_prueba.py).

- `zarvo-map wms` lists, with the same boxes, every layer that gdalinfo lists in
  EPSG:4326 as a child of the top layer; it leaves out on purpose the layer whose
  boxes are in UTM only and the layer nested two levels down, both of which GDAL
  lists.
- The server's log shows the capabilities asked as VERSION=1.1.1 and, for each layer
  file read back, a GetMap with the encoded layer name; each such request gives the
  server's picture of that box, which GDAL's reading of its subdataset matches.
- --keep leaves a calibration file whose layer lines name the kept layer files.
- A 1.3.0-only server: a clear error, no calibration file."""

import os
import re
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
os.environ["no_proxy"] = "*"
for v in ("http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"):
    os.environ.pop(v, None)


class Server:
    def __init__(self, log, *extra):
        self.p = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "Servidor_wms_prueba.py"), "--log", log,
                                   *extra], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.url = "http://127.0.0.1:%s/wms" % self.p.stdout.readline().strip()

    def stop(self):
        self.p.stdin.close()
        self.p.wait(timeout=30)


def gdal_layers(url):
    """name -> (srs, box texts) of gdalinfo's subdatasets."""
    out = subprocess.run(["gdalinfo", "WMS:" + url + "?"], capture_output=True, text=True).stdout
    layers = {}
    for m in re.finditer(r"SUBDATASET_\d+_NAME=WMS:(\S+)", out):
        q = dict(urllib.parse.parse_qsl(urllib.parse.urlparse(m.group(1)).query))
        layers[q["LAYERS"]] = (q["SRS"], q["BBOX"].split(","))
    return layers


def same_picture(a, b, tolerance):
    """Share of pixels whose channels all differ by at most the tolerance."""
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    good = sum(1 for px in diff.getdata() if max(px) <= tolerance)
    return good / (diff.width * diff.height)


with tempfile.TemporaryDirectory() as tmp:
    log = os.path.join(tmp, "log.txt")
    server = Server(log)
    try:
        p = subprocess.run([RUNNER, "wms", server.url, "--keep", os.path.join(tmp, "kept")], capture_output=True,
                           text=True)
        check(p.returncode == 0, "wms: " + p.stdout + p.stderr)
        lines = p.stdout.splitlines()
        check("version 1.1.1" in lines and "format image/jpeg" in lines, "version and format: %s" % lines)
        ours = {}
        for line in lines:
            if line.startswith("layer "):
                parts = line[6:].rsplit(" ", 4)
                ours[parts[0]] = parts[1:]
        gdal = gdal_layers(server.url)
        expected = {name: box for name, (srs, box) in gdal.items() if srs == "EPSG:4326" and name != "deep"}
        expected["roads"] = ["-5", "35", "5", "45"]  # its EPSG:4326 box; GDAL names the UTM one
        check(ours == expected, "layers %s, GDAL's %s" % (ours, gdal))
        check(set(gdal) - set(ours) == {"utm_only", "deep"}, "left out: %s" % (set(gdal) - set(ours)))

        with open(log) as f:
            requests = f.read().splitlines()
        check(requests[0] == "/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1", "log: %s" % requests)

        # Each GetMap the layer files make gives the server's picture of the box.
        getmaps = [l[8:] for l in p.stderr.splitlines() if l.startswith("request ") and "GetMap" in l]
        check(len(getmaps) == 3, "GetMap requests: %s" % getmaps)
        check(any("LAYERS=relief%20shade%26hills&" in g for g in getmaps), "encoded name: %s" % getmaps)
        for g in getmaps:
            q = dict(urllib.parse.parse_qsl(urllib.parse.urlparse(g).query))
            with urllib.request.urlopen(g) as r:
                ours_img = Image.open(r).convert("RGB")
            bbox = q["BBOX"]
            w, h = int(q["WIDTH"]), int(q["HEIGHT"])
            tif = os.path.join(tmp, q["LAYERS"].replace(" ", "_") + ".tif")
            wms_xml = ("<GDAL_WMS><Service name=\"WMS\"><Version>1.1.1</Version><ServerUrl>%s?</ServerUrl>"
                       "<SRS>EPSG:4326</SRS><ImageFormat>image/jpeg</ImageFormat><Layers>%s</Layers></Service>"
                       "<DataWindow><UpperLeftX>%s</UpperLeftX><UpperLeftY>%s</UpperLeftY><LowerRightX>%s"
                       "</LowerRightX><LowerRightY>%s</LowerRightY><SizeX>%d</SizeX><SizeY>%d</SizeY>"
                       "</DataWindow><BlockSizeX>%d</BlockSizeX><BlockSizeY>%d</BlockSizeY><BandsCount>3"
                       "</BandsCount></GDAL_WMS>") % (
                server.url, urllib.parse.quote(q["LAYERS"]), *[bbox.split(",")[i] for i in (0, 3, 2, 1)],
                w, h, w, h)
            g_run = subprocess.run(["gdal_translate", "-q", "-of", "GTiff", wms_xml, tif], capture_output=True,
                                   text=True)
            check(g_run.returncode == 0, "gdal_translate: " + g_run.stderr)
            if g_run.returncode == 0:
                share = same_picture(ours_img, Image.open(tif), 24)
                check(share >= 0.97, "%s: %.3f of the pixels within 24 of GDAL's" % (q["LAYERS"], share))
        with open(log) as f:
            logged = f.read()
        check("VERSION=1.1.1" in logged and "LAYERS=relief%20shade%26hills" in logged, "server log: " + logged)

        imp = [l[4:] for l in lines if l.startswith("imp ")]
        check(len(imp) == 1 and imp[0] == os.path.join(tmp, "kept", "Wms.imp"), "imp: %s" % imp)
        if imp:
            with open(imp[0]) as f:
                files = re.findall(r'<HLayer File="([^"]+)"/>', f.read())
            check(len(files) == 3 and all(os.path.dirname(x) == os.path.join(tmp, "kept") and os.path.exists(x)
                                          for x in files), "kept layer files: %s" % files)
    finally:
        server.stop()

    server = Server(os.path.join(tmp, "log130.txt"), "--only-130")
    try:
        p = subprocess.run([RUNNER, "wms", server.url, "--keep", os.path.join(tmp, "new")], capture_output=True,
                           text=True)
        check(p.returncode != 0 and "version 1.3.0 only" in p.stderr, "1.3.0 server: " + p.stdout + p.stderr)
        check("imp " not in p.stdout and not os.path.exists(os.path.join(tmp, "new")), "1.3.0 opened: " + p.stdout)
    finally:
        server.stop()

finish()
