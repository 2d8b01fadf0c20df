"""The map index against GDAL's tile index of the same images.

- 40 generated charts around 6 E 45 N: MAP files with a BMP image and GeoTIFFs with
  their .tfw and .prj, in UTM zones 30 to 32, 2 to 50 m per pixel, some MAP charts
  turned. After `index scan`, `index at` at 200 random points lists the files whose
  gdaltindex outline holds the point (ogrinfo -spat), leaving out points within 2 m
  of an outline, most detailed first as gdalinfo's pixel sizes order them.
- A second scan reopens nothing; one file touched is the only one reopened.
- `index zone` lists the maps that hold both corners.
- With a track folder set, the scan indexes tri.igc, and `index at` lists it as
  `file 0` inside the box of its B records and not outside it."""

import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map, zarvo_map  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
CENTRE = (6.0, 45.0)
SPREAD = 0.03


def run(args):
    return zarvo_map(RUNNER, args)


def to_utm(zone, points):
    text = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in points)
    out = subprocess.run(["gdaltransform", "-s_srs", "EPSG:4326", "-t_srs", f"EPSG:{32600 + zone}"], input=text,
                         capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def make_charts(folder, rng):
    """40 charts; returns their paths."""
    # Resolutions 8.6 % apart, so that the order never hangs on the scale factor.
    sizes = [2 * (25 ** (i / 39)) for i in range(40)]
    rng.shuffle(sizes)
    centres = [(CENTRE[0] + rng.uniform(-SPREAD, SPREAD), CENTRE[1] + rng.uniform(-SPREAD, SPREAD)) for _ in sizes]
    paths = []
    for i, size in enumerate(sizes):
        zone = 30 + i % 3
        (e, n), = to_utm(zone, [centres[i]])
        w, h = rng.randint(40, 120), rng.randint(40, 120)
        bmp = os.path.join(folder, f"c{i:02d}.bmp")
        write_bmp(bmp, w, h, lambda x, y: (x % 256, y % 256, i * 6))
        if i % 2 == 0:
            # A MAP chart, turned by up to 20 degrees for one in three.
            angle = math.radians(rng.uniform(-20, 20)) if i % 3 == 0 else 0.0
            c, s = math.cos(angle), math.sin(angle)
            corners = []
            for px, py in ((0, 0), (w, 0), (w, h), (0, h)):
                dx, dy = (px - w / 2) * size, -(py - h / 2) * size
                corners.append((px, py, e + c * dx - s * dy, n + s * dx + c * dy))
            path = os.path.join(folder, f"c{i:02d}.map")
            write_map(path, os.path.basename(bmp), corners, w, h, zone)
        else:
            path = os.path.join(folder, f"c{i:02d}.tif")
            x0, y0 = e - w / 2 * size, n + h / 2 * size
            subprocess.run(["gdal_translate", "-q", "-of", "GTiff", "-a_srs", f"EPSG:{32600 + zone}", "-a_ullr",
                            str(x0), str(y0), str(x0 + w * size), str(y0 - h * size), "-co", "TFW=YES", bmp, path],
                           check=True)
            prj = subprocess.run(["gdalsrsinfo", "-o", "wkt_esri", f"EPSG:{32600 + zone}"], capture_output=True,
                                 text=True, check=True).stdout
            with open(os.path.join(folder, f"c{i:02d}.prj"), "w") as f:
                f.write(prj.strip() + "\n")
            os.remove(bmp)
        paths.append(path)
    return paths


def pixel_size(path):
    out = subprocess.run(["gdalinfo", path], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if line.startswith("Pixel Size"):
            a, b = line.split("(")[1].rstrip(")").split(",")
            return math.sqrt(abs(float(a) * float(b)))
    # A turned chart: the area of one pixel from its geotransform.
    gt = subprocess.run(["gdalinfo", "-json", path], capture_output=True, text=True, check=True).stdout
    import json
    t = json.loads(gt)["geoTransform"]
    return math.sqrt(abs(t[1] * t[5] - t[2] * t[4]))


def outlines(folder, paths):
    """Each file's outline in degrees from gdaltindex."""
    shp = os.path.join(folder, "tindex.shp")
    subprocess.run(["gdaltindex", "-t_srs", "EPSG:4326", shp] + paths, check=True, capture_output=True)
    out = subprocess.run(["ogrinfo", "-al", "-q", shp], capture_output=True, text=True, check=True).stdout
    result, name = {}, None
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("location (String) = "):
            name = line.split(" = ", 1)[1]
        elif line.startswith("POLYGON") and name:
            ring = line[line.index("((") + 2:line.index("))")]
            result[name] = [tuple(float(v) for v in p.split()) for p in ring.split(",")]
    return shp, result


def metres_to_outline(point, ring):
    lon0, lat0 = point
    k = math.cos(math.radians(lat0))
    xy = [((lon - lon0) * 111320 * k, (lat - lat0) * 110950) for lon, lat in ring]
    best = float("inf")
    for (ax, ay), (bx, by) in zip(xy, xy[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, -(ax * dx + ay * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(ax + t * dx, ay + t * dy))
    return best


def gdal_at(shp, point):
    lon, lat = point
    out = subprocess.run(["ogrinfo", "-al", "-q", "-spat", str(lon), str(lat), str(lon), str(lat), shp],
                         capture_output=True, text=True, check=True).stdout
    return {l.split(" = ", 1)[1] for l in out.splitlines() if l.strip().startswith("location (String) = ")}


def inside(point, ring):
    x, y = point
    hit = False
    for (ax, ay), (bx, by) in zip(ring, ring[1:]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def igc_box(path):
    """Longitude and latitude bounds of an IGC file's B records."""
    lons, lats = [], []
    with open(path) as f:
        for l in f:
            if l.startswith("B") and len(l) >= 24:
                lat = int(l[7:9]) + int(l[9:14]) / 60000
                lon = int(l[15:18]) + int(l[18:23]) / 60000
                lats.append(-lat if l[14] == "S" else lat)
                lons.append(-lon if l[23] == "W" else lon)
    return min(lons), min(lats), max(lons), max(lats)


def check_data_files(work, folder):
    testdata = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
    tracks = os.path.join(work, "tracks")
    os.makedirs(tracks)
    igc = os.path.join(tracks, "tri.igc")
    shutil.copy(os.path.join(testdata, "flights", "tri.igc"), igc)
    scan = dict(l.split() for l in run(["index", "--set", f"Directorios/Vuelos={tracks}", "scan", folder]))
    check(scan["files"] == "1" and scan["reopened"] == "1" and scan["maps"] == "40", f"scan with tracks: {scan}")
    lon1, lat1, lon2, lat2 = igc_box(igc)
    inside_box = run(["index", "at", f"{(lon1 + lon2) / 2:.9f}", f"{(lat1 + lat2) / 2:.9f}"])
    check(f"file 0 {igc}" in inside_box, f"the track at its centre: {inside_box}")
    outside = run(["index", "at", f"{lon2 + 0.01:.9f}", f"{lat2 + 0.01:.9f}"])
    check(not any(l.startswith("file ") for l in outside), f"no track beyond its box: {outside}")


def main():
    rng = random.Random(20261229)
    work = tempfile.mkdtemp(prefix="zarvo_indice_gdal_")
    try:
        folder = os.path.join(work, "maps")
        home = os.path.join(work, "home")
        os.makedirs(folder)
        os.makedirs(home)
        os.environ["ZARVOGPS_HOME"] = home
        paths = make_charts(folder, rng)
        scan = dict(l.split() for l in run(["index", "scan", folder]))
        check(scan["maps"] == "40" and scan["reopened"] == "40", f"first scan: {scan}")
        check(os.path.getsize(os.path.join(home, "indexmap.dat")) > 20, "the index file holds the maps")

        shp, rings = outlines(work, paths)
        check(len(rings) == 40, f"gdaltindex gave {len(rings)} outlines")
        sizes = {p: pixel_size(p) for p in paths}
        tested = hits = 0
        while tested < 200:
            point = (CENTRE[0] + rng.uniform(-SPREAD * 1.5, SPREAD * 1.5),
                     CENTRE[1] + rng.uniform(-SPREAD * 1.5, SPREAD * 1.5))
            if any(metres_to_outline(point, r) < 2 for r in rings.values()):
                continue
            tested += 1
            expected = {p for p, r in rings.items() if inside(point, r)}
            if tested <= 20:
                check(gdal_at(shp, point) == expected, f"ogrinfo -spat at {point} agrees with the outlines")
            lines = run(["index", "at", f"{point[0]:.9f}", f"{point[1]:.9f}"])
            ours = [l.split()[2] for l in lines if l.startswith("map ")]
            check(set(ours) == expected, f"at {point}: ours {sorted(ours)} GDAL {sorted(expected)}")
            check(ours == sorted(expected, key=lambda p: sizes[p]), f"at {point}: order {ours}")
            hits += len(expected)
        check(hits > 100, f"the points met only {hits} charts")

        again = dict(l.split() for l in run(["index", "scan", folder]))
        check(again["reopened"] == "0" and again["maps"] == "40", f"second scan: {again}")
        t = os.path.getmtime(paths[3]) + 120
        os.utime(paths[3], (t, t))
        touched = dict(l.split() for l in run(["index", "scan", folder]))
        check(touched["reopened"] == "1" and touched["maps"] == "40", f"scan after a touch: {touched}")

        # Two corners of a small square inside one chart: the charts holding both.
        ring = rings[paths[0]]
        cx = sum(p[0] for p in ring[:4]) / 4
        cy = sum(p[1] for p in ring[:4]) / 4
        a, b = (cx - 0.0002, cy - 0.0002), (cx + 0.0002, cy + 0.0002)
        zone = [l.split()[2] for l in run(["index", "zone", f"{a[0]},{a[1]},{b[0]},{b[1]}"])]
        both = {p for p, r in rings.items() if inside(a, r) and inside(b, r)}
        check(paths[0] in zone and set(zone) == both, f"zone: {zone} against {sorted(both)}")
        check_data_files(work, folder)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    finish()


main()
