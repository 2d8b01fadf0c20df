# WMS server on 127.0.0.1 for the WMS client tests. Prints its port, then serves
# until stdin closes (or, with --for-ever, until it is killed).
#
# /wms answers GetCapabilities with a 1.1.1 document (with --only-130, a 1.3.0 one
# whatever version is asked) and GetMap with the part of its picture under BBOX,
# scaled to WIDTH x HEIGHT by Pillow. The picture covers EXTENT; it is drawn here, or
# read from --image. Every request line goes to --log. A GetMap of the layer
# "refused" is answered with a service exception document. With --delay MS each
# GetMap takes that long, and --peak FILE holds the most GetMaps served at once.
#
# Layers of the 1.1.1 document, under a top layer without a name:
#   "relief shade&hills"  its own LatLonBoundingBox (offered)
#   "roads"               only BoundingBoxes, the last in EPSG:4326 (offered)
#   "utm_only"            only a BoundingBox in EPSG:32631 (skipped)
#   "group"               its own box, holding "deep" (offered; "deep" is not)
import argparse
import http.server
import io
import socketserver
import sys
import threading
import time
import urllib.parse

from PIL import Image

EXTENT = (-10.0, 30.0, 10.0, 50.0)  # west, south, east, north
SIZE = 800
EXCEPTION = b"""<?xml version="1.0" encoding="UTF-8"?>
<ServiceExceptionReport version="1.1.1">
  <ServiceException code="LayerNotDefined">Layer refused is not served here</ServiceException>
</ServiceExceptionReport>
"""

CAPS_111 = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE WMT_MS_Capabilities SYSTEM "http://schemas.opengis.net/wms/1.1.1/WMS_MS_Capabilities.dtd"
 [ <!ELEMENT VendorSpecificCapabilities EMPTY> ]>
<WMT_MS_Capabilities version="1.1.1">
  <Service><Name>OGC:WMS</Name><Title>Test server</Title></Service>
  <Capability>
    <Request>
      <GetCapabilities><Format>application/vnd.ogc.wms_xml</Format></GetCapabilities>
      <GetMap>
        <Format>image/png</Format>
        <Format>image/jpeg</Format>
        <DCPType><HTTP><Get><OnlineResource xmlns:xlink="http://www.w3.org/1999/xlink"
          xlink:href="{base}"/></Get></HTTP></DCPType>
      </GetMap>
    </Request>
    <Exception><Format>application/vnd.ogc.se_xml</Format></Exception>
    <Layer>
      <Title>All layers</Title>
      <SRS>EPSG:4326</SRS>
      <LatLonBoundingBox minx="-10" miny="30" maxx="10" maxy="50"/>
      <Layer queryable="0">
        <Name>relief shade&amp;hills</Name><Title>Relief</Title>
        <LatLonBoundingBox minx="-10" miny="30" maxx="10" maxy="50"/>
      </Layer>
      <Layer>
        <Name>roads</Name><Title>Roads</Title>
        <BoundingBox SRS="EPSG:32631" minx="0" miny="4000000" maxx="500000" maxy="5000000"/>
        <BoundingBox SRS="EPSG:4326" minx="-5" miny="35" maxx="5" maxy="45"/>
      </Layer>
      <Layer>
        <Name>utm_only</Name><Title>UTM only</Title>
        <BoundingBox SRS="EPSG:32631" minx="0" miny="4000000" maxx="500000" maxy="5000000"/>
      </Layer>
      <Layer>
        <Name>group</Name><Title>Group</Title>
        <LatLonBoundingBox minx="-10" miny="30" maxx="0" maxy="40"/>
        <Layer>
          <Name>deep</Name><Title>Deep</Title>
          <LatLonBoundingBox minx="-8" miny="32" maxx="-2" maxy="38"/>
        </Layer>
      </Layer>
    </Layer>
  </Capability>
</WMT_MS_Capabilities>
"""

CAPS_130 = """<?xml version="1.0" encoding="UTF-8"?>
<WMS_Capabilities version="1.3.0" xmlns="http://www.opengis.net/wms">
  <Service><Name>WMS</Name><Title>New server</Title></Service>
  <Capability>
    <Request>
      <GetMap><Format>image/png</Format></GetMap>
    </Request>
    <Layer>
      <Title>All layers</Title>
      <CRS>EPSG:4326</CRS>
      <Layer>
        <Name>relief</Name><Title>Relief</Title>
        <EX_GeographicBoundingBox><westBoundLongitude>-10</westBoundLongitude>
          <eastBoundLongitude>10</eastBoundLongitude><southBoundLatitude>30</southBoundLatitude>
          <northBoundLatitude>50</northBoundLatitude></EX_GeographicBoundingBox>
        <BoundingBox CRS="EPSG:4326" minx="30" miny="-10" maxx="50" maxy="10"/>
      </Layer>
    </Layer>
  </Capability>
</WMS_Capabilities>
"""


def draw_picture():
    """A picture whose every part differs: colour ramps, lighter and darker in turn
    over squares of 40 pixels, whose edges show where each part lies. (Lines one
    pixel wide would test how a client scales, not where it draws.)"""
    img = Image.new("RGB", (SIZE, SIZE))
    px = img.load()
    for y in range(SIZE):
        for x in range(SIZE):
            shade = 40 if (x // 40 + y // 40) % 2 else -40
            px[x, y] = tuple(max(0, min(255, v + shade)) for v in
                             (x * 255 // SIZE, y * 255 // SIZE, (x + y) * 255 // (2 * SIZE)))
    return img


def cut(picture, bbox, width, height):
    """The part of the picture under the box, scaled to the size; outside it white."""
    w, s, e, n = EXTENT
    pw, ph = picture.size
    x0 = (bbox[0] - w) / (e - w) * pw
    x1 = (bbox[2] - w) / (e - w) * pw
    y0 = (n - bbox[3]) / (n - s) * ph
    y1 = (n - bbox[1]) / (n - s) * ph
    back = Image.new("RGB", (pw * 3, ph * 3), (255, 255, 255))
    back.paste(picture, (pw, ph))
    return back.transform((width, height), Image.Transform.EXTENT, (x0 + pw, y0 + ph, x1 + pw, y1 + ph),
                          Image.Resampling.BILINEAR)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        srv = self.server
        if srv.log:
            with srv.lock, open(srv.log, "a") as f:
                f.write(self.path + "\n")
        url = urllib.parse.urlparse(self.path)
        q = {k.upper(): v for k, v in urllib.parse.parse_qsl(url.query, keep_blank_values=True)}
        if url.path != "/wms":
            return self.reply(404, b"not here", "text/plain")
        request = q.get("REQUEST", "").lower()
        if request == "getcapabilities":
            base = "http://127.0.0.1:%d/wms?" % srv.server_address[1]
            text = CAPS_130 if srv.only_130 else CAPS_111.replace("{base}", base)
            return self.reply(200, text.encode(), "application/vnd.ogc.wms_xml")
        if request == "getmap":
            if q.get("LAYERS") == "refused":
                return self.reply(200, EXCEPTION, "application/vnd.ogc.se_xml")
            with srv.lock:
                srv.in_flight += 1
                srv.peak = max(srv.peak, srv.in_flight)
                if srv.peak_file:
                    with open(srv.peak_file, "w") as f:
                        f.write("%d\n" % srv.peak)
            try:
                time.sleep(srv.delay)
                return self.getmap(q)
            finally:
                with srv.lock:
                    srv.in_flight -= 1
        return self.reply(400, b"unknown request", "text/plain")

    def getmap(self, q):
        try:
            bbox = [float(v) for v in q["BBOX"].split(",")]
            width, height = int(q["WIDTH"]), int(q["HEIGHT"])
        except (KeyError, ValueError):
            return self.reply(400, b"bad GetMap", "text/plain")
        fmt = q.get("FORMAT", "image/png")
        out = io.BytesIO()
        cut(self.server.picture, bbox, width, height).save(out, "JPEG" if fmt == "image/jpeg" else "PNG", quality=95)
        return self.reply(200, out.getvalue(), fmt)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--only-130", action="store_true")
    p.add_argument("--log")
    p.add_argument("--image")
    p.add_argument("--for-ever", action="store_true")
    p.add_argument("--delay", type=int, default=0)
    p.add_argument("--peak")
    a = p.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.only_130 = a.only_130
    server.log = a.log
    server.lock = threading.Lock()
    server.delay = a.delay / 1000
    server.peak_file = a.peak
    server.in_flight = server.peak = 0
    server.picture = Image.open(a.image).convert("RGB") if a.image else draw_picture()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    if a.for_ever:
        threading.Event().wait()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
