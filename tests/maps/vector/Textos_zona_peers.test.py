"""Zones read from GML and OpenAir files beside independent readers.

GML: feature collections written here with featureMember, multiLineStringProperty
and multiPolygonProperty in longitude/latitude ("EPSG:4326", CRS84), in the URN
form (latitude first) and in UTM zone 31 ("EPSG:32631") give zarvo-vmap dump the
feature count and vertices of GDAL's GML driver (ogrinfo -al), the UTM ones through
cs2cs; positions within 1e-7 degrees of the peer's value rounded to the program's
single-precision coordinates. An unknown srsName fails with its message.

OpenAir: Debian's GDAL no longer carries its OpenAir driver, so the hand-written
airspace file (tests/maps/vector/datos/espacios.txt: points, circles, arcs both
ways, flight levels, metre and foot limits, coordinates with and without blanks)
is rebuilt from the format's public description with pyproj's geodesics (one
degree arc steps): zarvo-vmap airspace gives the same airspaces, classes and names
in order, outlines within 100 m (shapely Hausdorff in a local azimuthal plane),
areas within 1 %, and floors and ceilings equal to the limit texts in metres
(FL x 30.48, ft x 0.3048) within 0.5 m."""

import os
import re
import subprocess
import sys
import tempfile

try:
    import numpy
    from osgeo import ogr
    from pyproj import Geod, Transformer
    from shapely import wkt as shapely_wkt
    from shapely.geometry import Polygon
    from shapely.ops import transform
except ImportError:
    sys.exit(77)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

ogr.UseExceptions()
RUNNER = os.path.join(sys.argv[1], "zarvo-vmap")
DATOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "datos")
GEOD = Geod(ellps="WGS84")
NM = 1852.0


def run(*args):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


# --- GML -------------------------------------------------------------------------

def coords(pts, lat_first=False):
    return " ".join(f"{b!r},{a!r}" if lat_first else f"{a!r},{b!r}" for a, b in pts)


def line_prop(parts, srs, lat_first=False):
    members = "".join(f"<gml:lineStringMember><gml:LineString><gml:coordinates>{coords(p, lat_first)}"
                      f"</gml:coordinates></gml:LineString></gml:lineStringMember>" for p in parts)
    return (f'<gml:multiLineStringProperty><gml:MultiLineString srsName="{srs}">{members}'
            f"</gml:MultiLineString></gml:multiLineStringProperty>")


def polygon_prop(rings, srs, lat_first=False):
    outer, *holes = rings
    inner = "".join(f"<gml:innerBoundaryIs><gml:LinearRing><gml:coordinates>{coords(h, lat_first)}"
                    f"</gml:coordinates></gml:LinearRing></gml:innerBoundaryIs>" for h in holes)
    return (f'<gml:multiPolygonProperty><gml:MultiPolygon srsName="{srs}"><gml:polygonMember><gml:Polygon>'
            f"<gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>{coords(outer, lat_first)}</gml:coordinates>"
            f"</gml:LinearRing></gml:outerBoundaryIs>{inner}</gml:Polygon></gml:polygonMember></gml:MultiPolygon>"
            f"</gml:multiPolygonProperty>")


def collection(features):
    body = "".join(f"<gml:featureMember><{kind}><rtn1>{name}</rtn1>{prop}</{kind}></gml:featureMember>\n"
                   for kind, name, prop in features)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml">\n{body}</gml:FeatureCollection>\n')


def shapes(x0, y0, step):
    line = [(x0 + step * k, y0 + step * 0.3 * (k % 3)) for k in range(5)]
    other = [(x0, y0 + 4 * step), (x0 + 2 * step, y0 + 5 * step)]
    ring = [(x0, y0), (x0 + 3 * step, y0), (x0 + 3 * step, y0 + 3 * step), (x0, y0 + 3 * step), (x0, y0)]
    hole = [(x0 + step, y0 + step), (x0 + step, y0 + 2 * step), (x0 + 2 * step, y0 + 2 * step), (x0 + step, y0 + step)]
    return line, other, ring, hole


def peer_vertices(path):
    """The vertices of every feature of every layer, in file order, as ogrinfo reads them."""
    out = []
    ds = ogr.Open(path)
    for layer in ds:
        for f in layer:
            g = f.GetGeometryRef()
            pts = []
            for i in range(g.GetGeometryCount()):
                part = g.GetGeometryRef(i)
                rings = [part.GetGeometryRef(k) for k in range(part.GetGeometryCount())] or [part]
                for r in rings:
                    pts += [r.GetPoint_2D(k) for k in range(r.GetPointCount())]
            out.append(pts)
    return out


def ours_vertices(path):
    code, out, err = run("dump", path)
    check(code == 0, f"dump {os.path.basename(path)}: {err.strip()}")
    result = []
    for line in out.splitlines():
        g = shapely_wkt.loads(line.split("\t")[4])
        if g.geom_type == "Polygon":
            parts = [g.exterior] + list(g.interiors)
        elif g.geom_type == "MultiLineString":
            parts = list(g.geoms)
        else:
            parts = [g]
        result.append([c for p in parts for c in p.coords])
    return result


def float32(v):
    return float(numpy.float32(v))


def compare(name, ours, peer):
    check(len(ours) == len(peer), f"{name}: {len(ours)} features, ogrinfo {len(peer)}")
    worst = 0.0
    for a, b in zip(ours, peer):
        check(len(a) == len(b), f"{name}: {len(a)} vertices, ogrinfo {len(b)}")
        for (x, y), (px, py) in zip(a, b):
            worst = max(worst, abs(x - float32(px)), abs(y - float32(py)))
    check(worst <= 1e-7, f"{name}: vertices {worst:.2e} degrees from the peer's")
    print(f"{name}: {len(ours)} features, worst vertex {worst:.1e} degrees")


def utm_to_lonlat(vertices):
    """UTM zone 31 north to longitude/latitude on WGS 84 through cs2cs."""
    flat = [p for f in vertices for p in f]
    text = "".join(f"{x!r} {y!r}\n" for x, y in flat)
    r = subprocess.run(["cs2cs", "-f", "%.12f", "+proj=utm", "+zone=31", "+datum=WGS84", "+to", "+proj=longlat",
                        "+datum=WGS84"], input=text, capture_output=True, text=True, check=True)
    conv = [tuple(map(float, ln.split()[:2])) for ln in r.stdout.splitlines()]
    out, i = [], 0
    for f in vertices:
        out.append(conv[i:i + len(f)])
        i += len(f)
    return out


def test_gml(tmp):
    line, other, ring, hole = shapes(2.125, 41.25, 0.0625)
    cases = {
        # ogrinfo lists by layer: each file keeps a layer's features together.
        "lonlat.gml": [("Road", "Main road", line_prop([line, other], "EPSG:4326")),
                       ("Road", "N/A", line_prop([other], "urn:ogc:def:crs:OGC:1.3:CRS84")),
                       ("Lake", "Lake", polygon_prop([ring, hole], "EPSG:4326"))],
        "urn.gml": [("Road", "North first", line_prop([line], "urn:ogc:def:crs:EPSG::4326", True)),
                    ("Lake", "Ring", polygon_prop([ring], "http://www.opengis.net/def/crs/EPSG/0/4326", True))],
    }
    uline, uother, uring, uhole = shapes(431234.5, 4612345.25, 1500.0)
    cases["utm.gml"] = [("Road", "Utm road", line_prop([uline, uother], "EPSG:32631")),
                        ("Lake", "Utm lake", polygon_prop([uring, uhole], "EPSG:32631"))]
    for name, feats in cases.items():
        path = os.path.join(tmp, name)
        with open(path, "w") as f:
            f.write(collection(feats))
        peer = peer_vertices(path)
        if name == "utm.gml":
            peer = utm_to_lonlat(peer)
        compare(name, ours_vertices(path), peer)

    bad = os.path.join(tmp, "bad.gml")
    with open(bad, "w") as f:
        f.write(collection([("Road", "x", line_prop([line], "EPSG:2154"))]))
    code, _, err = run("info", bad)
    check(code != 0 and "Unknown srsName: EPSG:2154" in err, f"unknown srsName: {code} {err.strip()}")


# --- OpenAir ---------------------------------------------------------------------

def coordinate(text):
    m = re.fullmatch(r"\s*([\d:.]+)\s*([NS])\s*([\d:.]+)\s*([EW])\s*", text)
    lat, ns, lon, ew = m.groups()

    def deg(t):
        p = [float(v) for v in t.split(":")] + [0.0]
        return p[0] + p[1] / 60 + p[2] / 3600
    return (-1 if ew == "W" else 1) * deg(lon), (-1 if ns == "S" else 1) * deg(lat)


def limit_metres(text):
    t = text.upper().strip()
    if t.startswith(("GND", "SFC")):
        return 0.0
    if t.startswith("FL"):
        return float(t[2:].split()[0]) * 30.48
    value, unit = re.match(r"([\d.]+)\s*(\w*)", t).groups()
    return float(value) * (1.0 if unit == "M" else 0.3048)


def arc(centre, radius, start, end, clockwise):
    """The arc from the start to the end azimuth in one degree steps, on the ellipsoid."""
    span = (end - start) % 360 if clockwise else -((start - end) % 360)
    if span == 0:
        span = 360 if clockwise else -360
    steps = max(1, int(abs(span)))
    out = []
    for i in range(steps + 1):
        az = start + span * i / steps
        lon, lat, _ = GEOD.fwd(centre[0], centre[1], az, radius)
        out.append((lon, lat))
    return out


def expected_airspaces(path):
    spaces, centre, clockwise = [], None, True
    for raw in open(path, encoding="latin-1"):
        line = raw.split("*")[0].strip()
        if not line:
            continue
        rec, arg = line[:2], line[3:].strip()
        if rec == "AC":
            spaces.append({"class": arg, "name": "", "pts": []})
            clockwise = True
        elif rec == "V ":
            key, value = line[2:].split("=", 1)
            if key.strip() == "X":
                centre = coordinate(value)
            elif key.strip() == "D":
                clockwise = value.strip().startswith("+")
        elif rec == "AN":
            spaces[-1]["name"] = arg
        elif rec in ("AL", "AH"):
            spaces[-1]["floor" if rec == "AL" else "ceiling"] = limit_metres(arg)
        elif rec == "DP":
            spaces[-1]["pts"].append(coordinate(arg))
        elif rec == "DC":
            spaces[-1]["pts"] += arc(centre, float(arg) * NM, 0, 0, True)
        elif rec == "DA":
            r, a1, a2 = (float(v) for v in arg.split(","))
            spaces[-1]["pts"] += arc(centre, r * NM, a1, a2, clockwise)
        elif rec == "DB":
            p1, p2 = (coordinate(v) for v in arg.split(","))
            a1, _, r = GEOD.inv(centre[0], centre[1], *p1)
            a2, _, _ = GEOD.inv(centre[0], centre[1], *p2)
            spaces[-1]["pts"] += arc(centre, r, a1, a2, clockwise)
    return spaces


def local_plane(poly):
    c = poly.centroid
    t = Transformer.from_crs("EPSG:4326", f"+proj=aeqd +lat_0={c.y} +lon_0={c.x} +datum=WGS84", always_xy=True)
    return lambda g: transform(t.transform, g)


def test_openair():
    path = os.path.join(DATOS, "espacios.txt")
    code, out, err = run("airspace", path)
    check(code == 0, f"airspace: {err.strip()}")
    ours = [ln.split("\t") for ln in out.splitlines()]
    expected = expected_airspaces(path)
    check(len(ours) == len(expected), f"{len(ours)} airspaces, the description gives {len(expected)}")
    check([o[1] for o in ours] == [e["class"] for e in expected], "classes in order")
    check([o[0] for o in ours] == [e["name"] for e in expected], "names in order")
    worst_m = worst_area = worst_limit = 0.0
    for o, e in zip(ours, expected):
        worst_limit = max(worst_limit, abs(float(o[2]) - e["floor"]), abs(float(o[3]) - e["ceiling"]))
        mine = shapely_wkt.loads(o[4])
        theirs = Polygon(e["pts"])
        plane = local_plane(theirs)
        a, b = plane(mine), plane(theirs)
        worst_m = max(worst_m, a.hausdorff_distance(b))
        worst_area = max(worst_area, abs(a.area - b.area) / b.area)
    check(worst_m <= 100, f"outlines {worst_m:.1f} m apart")
    check(worst_area <= 0.01, f"areas {100 * worst_area:.2f} % apart")
    check(worst_limit <= 0.5, f"limits {worst_limit:.2f} m apart")
    print(f"openair: {len(ours)} airspaces, outlines within {worst_m:.1f} m, areas within "
          f"{100 * worst_area:.2f} %, limits within {worst_limit:.3f} m")


with tempfile.TemporaryDirectory() as tmp:
    test_gml(tmp)
test_openair()
finish()
