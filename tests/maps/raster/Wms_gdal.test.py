"""The WMS client against GDAL's WMS driver on the test server (Servidor_wms_prueba.py).

- `zarvo-map wms` lists, with the same boxes, every layer that gdalinfo lists in
  EPSG:4326 as a child of the top layer; it leaves out on purpose the layer whose
  boxes are in UTM only and the layer nested two levels down, both of which GDAL
  lists.
- The server's log shows the capabilities asked as VERSION=1.1.1 and, for each layer
  file read back, a GetMap with the encoded layer name; each such request gives the
  server's picture of that box, which GDAL's reading of its subdataset matches.
- --keep leaves a calibration file whose layer lines name the kept layer files.
- zarvo-view render of that calibration file, its layers read by the program's WMS
  plug-in in tiles of the layer files' size, matches gdal_translate of GDAL's WMS
  driver over the view's extent (the fitted view and one zoomed in across tile
  edges), its tiles 520 x 520 but where the layer's east and south edges cut them;
  the tile files do not stay in the temporary folder.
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
VIEW = os.path.join(BIN, "zarvo-view")
VW, VH = 800, 600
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


def gdal_wms(url, layer, west, south, east, north, width, height, out):
    """GDAL's WMS driver's picture of the box at the size, as a GeoTIFF; None on failure."""
    wms_xml = ("<GDAL_WMS><Service name=\"WMS\"><Version>1.1.1</Version><ServerUrl>%s?</ServerUrl>"
               "<SRS>EPSG:4326</SRS><ImageFormat>image/jpeg</ImageFormat><Layers>%s</Layers></Service>"
               "<DataWindow><UpperLeftX>%s</UpperLeftX><UpperLeftY>%s</UpperLeftY><LowerRightX>%s"
               "</LowerRightX><LowerRightY>%s</LowerRightY><SizeX>%d</SizeX><SizeY>%d</SizeY>"
               "</DataWindow><BlockSizeX>%d</BlockSizeX><BlockSizeY>%d</BlockSizeY><BandsCount>3"
               "</BandsCount></GDAL_WMS>") % (url, urllib.parse.quote(layer), west, north, east, south,
                                               width, height, width, height)
    g_run = subprocess.run(["gdal_translate", "-q", "-of", "GTiff", wms_xml, out], capture_output=True, text=True)
    check(g_run.returncode == 0, "gdal_translate: " + g_run.stderr)
    return Image.open(out) if g_run.returncode == 0 else None


def cut_tile_fits(q, layer_box, side):
    """A tile of side x side pixels, or cut to the layer's box at its east or south edge."""
    box = [float(v) for v in q["BBOX"].split(",")]
    w, h = int(q["WIDTH"]), int(q["HEIGHT"])
    east_cut = w < side and abs(box[2] - layer_box[2]) < 1e-9
    south_cut = h < side and abs(box[1] - layer_box[1]) < 1e-9
    return (w == side or east_cut) and (h == side or south_cut) and box[2] <= layer_box[2] + 1e-9 and \
        box[1] >= layer_box[1] - 1e-9


def same_picture(a, b, tolerance):
    """Share of pixels whose channels all differ by at most the tolerance."""
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    good = sum(1 for px in diff.getdata() if max(px) <= tolerance)
    return good / (diff.width * diff.height)


with tempfile.TemporaryDirectory() as tmp:
    # Every run names the temporary folder: the runners keep the settings they are given.
    temp = os.path.join(tmp, "temp")
    os.makedirs(temp)
    temp_set = ["--set", "Directorios/Temporal=" + temp]
    log = os.path.join(tmp, "log.txt")
    server = Server(log)
    try:
        p = subprocess.run([RUNNER, "wms", *temp_set, server.url, "--keep", os.path.join(tmp, "kept")],
                           capture_output=True, text=True)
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
            theirs = gdal_wms(server.url, q["LAYERS"], *bbox.split(","), w, h, tif)
            if theirs:
                share = same_picture(ours_img, theirs, 24)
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

            # The chart the program draws through its WMS plug-in.
            for name, view in (("fitted", []), ("zoomed", ["--center", "1.3,38.7", "--mpp", "400"])):
                with open(log, "w"):
                    pass
                out = os.path.join(tmp, name + ".png")
                r = subprocess.run([VIEW, "render", "--plugins", os.path.join(BIN, "plugins_programa", "wms"),
                                    *temp_set, "--size", "%dx%d" % (VW, VH), *view, imp[0], out],
                                   capture_output=True, text=True)
                check(r.returncode == 0, "render %s: %s%s" % (name, r.stdout, r.stderr))
                state = dict(l.split(" ", 1) for l in r.stdout.splitlines() if " " in l)
                check(state.get("proj", "").startswith("1,Lat/Long"), "%s: view projection %s" % (name, state))
                west, north, east, south = (float(v) for v in state["corners"].split())
                theirs = gdal_wms(server.url, "relief shade&hills", west, south, east, north, VW, VH,
                                  os.path.join(tmp, name + ".tif"))
                if r.returncode == 0 and theirs:
                    # The scale bar in the bottom right corner is no part of the chart.
                    box = (0, 0, VW - 130, VH - 40)
                    share = same_picture(Image.open(out).crop(box), theirs.crop(box), 24)
                    check(share >= 0.97, "%s: %.3f of the rendered pixels within 24 of GDAL's" % (name, share))
                # The plug-in's requests (GDAL's spell their keys in lower case).
                with open(log) as f:
                    tiles = [q for q in (dict(urllib.parse.parse_qsl(urllib.parse.urlparse(l).query))
                                         for l in f.read().splitlines()) if q.get("Request") == "GetMap"]
                check(tiles and all(cut_tile_fits(t, [float(v) for v in expected[t["LAYERS"]]], 520)
                                    for t in tiles), "%s tiles: %s" % (name, tiles))
                left = [n for n in os.listdir(temp) if n.startswith("wms_")]
                check(not left, "%s: tile files left: %s" % (name, left))
    finally:
        server.stop()

    server = Server(os.path.join(tmp, "log130.txt"), "--only-130")
    try:
        p = subprocess.run([RUNNER, "wms", *temp_set, server.url, "--keep", os.path.join(tmp, "new")],
                           capture_output=True, text=True)
        check(p.returncode != 0 and "version 1.3.0 only" in p.stderr, "1.3.0 server: " + p.stdout + p.stderr)
        check("imp " not in p.stdout and not os.path.exists(os.path.join(tmp, "new")), "1.3.0 opened: " + p.stdout)
    finally:
        server.stop()

finish()
