"""Checks the EXIF reader and writer and the placing of photos on a track against
exiftool.

Pictures made by Pillow get dates, GPS tags (little- and big-endian blocks), a
thumbnail and an XMP packet from exiftool. zarvo-photo must read the positions and
dates exiftool wrote (1e-7 degrees, the second); after `zarvo-photo set-gps`,
`exiftool -n` must read the position as zarvo-photo reads it back (1e-9 degrees)
and within 0.0005" of the one written, the block must keep its byte order,
`exiftool -validate` must report no error,
the thumbnail must be the one exiftool extracts before the rewrite, and the JFIF
and XMP segments must stay. `zarvo-photo sync` on a generated track of one point a
second must give the points and positions of a computation of the rule here (the
first point at or after the photo's UTC time, the position interpolated; 1e-7
degrees), and `exiftool -geotag` on copies must agree (1e-5 degrees).
argv[1] is the folder of the runners.
"""

import datetime
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

try:
    from PIL import Image
except ImportError:
    sys.exit(77)
if not shutil.which("exiftool"):
    sys.exit(77)

BIN = sys.argv[1]
PHOTO = os.path.join(BIN, "zarvo-photo")
ENV = dict(os.environ, TZ="UTC")
rng = random.Random(20241230)


def exiftool(*args):
    return subprocess.run(["exiftool", *args], capture_output=True, text=True, env=ENV)


def run(*args):
    return subprocess.run([PHOTO, *args], capture_output=True, text=True, env=ENV)


def exif_lines(path):
    r = run("exif", path)
    check(r.returncode >= 0, f"exif {path} crashed")
    out = {}
    for line in r.stdout.splitlines():
        word, _, rest = line.partition(" ")
        if word != "tag":
            out[word] = rest
    return out


def gps_of(lines):
    if lines.get("gps", "none") == "none":
        return None
    lat, lon = lines["gps"].split()
    return float(lat), float(lon)


def with_gps_pointer(jpeg, value):
    """The photo with the value of its main directory's GPS pointer (0x8825) replaced."""
    tiff = jpeg.index(b"Exif\0\0") + 6
    order = "<" if jpeg[tiff:tiff + 2] == b"II" else ">"
    ifd = tiff + struct.unpack(order + "I", jpeg[tiff + 4:tiff + 8])[0]
    out = bytearray(jpeg)
    for i in range(struct.unpack(order + "H", jpeg[ifd:ifd + 2])[0]):
        entry = ifd + 2 + 12 * i
        if struct.unpack(order + "H", jpeg[entry:entry + 2])[0] == 0x8825:
            out[entry + 8:entry + 12] = struct.pack(order + "I", value)
            return bytes(out)
    raise AssertionError("no GPS pointer")


def picture(path, w=96, h=64):
    Image.new("RGB", (w, h), (rng.randrange(256), rng.randrange(256), rng.randrange(256))).save(path, quality=80)


def main():
    work = tempfile.mkdtemp(prefix="zarvo_exif_peer_")
    try:
        thumb = os.path.join(work, "thumb.jpg")
        picture(thumb, 16, 12)

        # Reading what exiftool writes, in both byte orders.
        for order in ("II", "MM"):
            for k in range(6):
                lat = rng.uniform(-89, 89)
                lon = rng.uniform(-179, 179)
                when = datetime.datetime(2023, 1, 1) + datetime.timedelta(seconds=rng.randrange(10**7))
                f = os.path.join(work, f"read_{order}_{k}.jpg")
                picture(f)
                r = exiftool("-q", "-overwrite_original", f"-ExifByteOrder={order}",
                             f"-DateTimeOriginal={when:%Y:%m:%d %H:%M:%S}",
                             f"-GPSLatitude={abs(lat):.10f}", f"-GPSLatitudeRef={'S' if lat < 0 else 'N'}",
                             f"-GPSLongitude={abs(lon):.10f}", f"-GPSLongitudeRef={'W' if lon < 0 else 'E'}", f)
                check(r.returncode == 0, f"exiftool writes {f}: {r.stderr}")
                # exiftool stores seconds to its own precision: compare with what it reads back.
                j = json.loads(exiftool("-n", "-j", "-GPSLatitude", "-GPSLongitude", f).stdout)[0]
                lines = exif_lines(f)
                got = gps_of(lines)
                check(got is not None, f"{f}: no position read")
                if got:
                    check(abs(got[0] - j["GPSLatitude"]) < 1e-7 and abs(got[1] - j["GPSLongitude"]) < 1e-7,
                          f"{f}: read {got}, exiftool {j}")
                check(lines.get("date") == f"{when:%Y-%m-%dT%H:%M:%S}", f"{f}: date {lines.get('date')} != {when}")

        # Writing: a photo with a thumbnail, XMP and JFIF.
        for k in range(8):
            f = os.path.join(work, f"write_{k}.jpg")
            picture(f)
            order = "MM" if k % 2 else "II"
            r = exiftool("-q", "-overwrite_original", f"-ExifByteOrder={order}", "-Make=Peer", "-Software=Camera",
                         "-DateTimeOriginal=2022:02:03 04:05:06", f"-ThumbnailImage<={thumb}", "-XMP:Title=kept",
                         f)
            check(r.returncode == 0, f"exiftool prepares {f}: {r.stderr}")
            before = subprocess.run(["exiftool", "-b", "-ThumbnailImage", f], capture_output=True).stdout
            lat, lon = rng.uniform(-89.9, 89.9), rng.uniform(-179.9, 179.9)
            r = run("set-gps", f, f"{lat:.12f}", f"{lon:.12f}")
            check(r.returncode == 0, f"set-gps {f}: {r.stderr}")
            ours = gps_of(exif_lines(f))
            j = json.loads(exiftool("-n", "-j", "-GPSLatitude", "-GPSLongitude", "-Software", "-XMP:Title",
                                    "-JFIF:JFIFVersion", "-DateTimeOriginal", "-ExifByteOrder", f).stdout)[0]
            check(ours is not None and abs(ours[0] - j.get("GPSLatitude", 999)) < 1e-9
                  and abs(ours[1] - j.get("GPSLongitude", 999)) < 1e-9, f"{f}: ours {ours}, exiftool {j}")
            check(abs(j.get("GPSLatitude", 999) - lat) * 3600 < 0.0005
                  and abs(j.get("GPSLongitude", 999) - lon) * 3600 < 0.0005, f"{f}: written {lat} {lon}, read {j}")
            check(j.get("Software") == "ZarvoGPS", f"{f}: Software {j.get('Software')}")
            check(j.get("ExifByteOrder") == order, f"{f}: written {j.get('ExifByteOrder')}, was {order}")
            check(j.get("XMP:Title", j.get("Title")) == "kept", f"{f}: XMP lost {j}")
            check("JFIFVersion" in j, f"{f}: JFIF lost {j}")
            check(j.get("DateTimeOriginal") == "2022:02:03 04:05:06", f"{f}: shot date {j.get('DateTimeOriginal')}")
            v = exiftool("-validate", "-error", "-warning", "-a", f)
            check("Error" not in v.stdout, f"{f}: validate {v.stdout}")
            after = subprocess.run(["exiftool", "-b", "-ThumbnailImage", f], capture_output=True).stdout
            out = os.path.join(work, f"thumb_{k}.jpg")
            r = run("thumb", f, out)
            check(r.returncode == 0 and open(out, "rb").read() == before == after and len(before) > 100,
                  f"{f}: thumbnail changed ({len(before)} {len(after)})")

        # A photo whose GPS pointer leads back to the main directory: reading it fails
        # and setting a position leaves every byte as exiftool wrote it.
        good = open(os.path.join(work, "write_0.jpg"), "rb").read()
        f = os.path.join(work, "gps_loop.jpg")
        open(f, "wb").write(with_gps_pointer(good, 8))
        damaged = open(f, "rb").read()
        r = run("exif", f)
        check(r.returncode == 1 and "error Damaged EXIF block" in r.stdout, f"gps loop: {r.returncode} {r.stdout}")
        r = run("set-gps", f, "41.5", "2.5")
        check(r.returncode == 1 and "Damaged EXIF block" in r.stderr, f"gps loop set-gps: {r.returncode} {r.stderr}")
        check(open(f, "rb").read() == damaged, "gps loop: the photo was changed")

        # Damaged files give an error and no crash.
        for n in (3, 30, 200):
            f = os.path.join(work, f"cut_{n}.jpg")
            open(f, "wb").write(good[:n])
            r = run("exif", f)
            check(r.returncode in (0, 1) and "error" in r.stdout + r.stderr, f"cut at {n}: {r.returncode} {r.stdout}")

        sync(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    finish()


def sync(work):
    start = datetime.datetime(2024, 6, 1, 12, 0, 0)
    n = 600
    points = []
    lat, lon = 0.7, 0.4
    for i in range(n):
        lat += rng.uniform(-2e-4, 2e-4)
        lon += rng.uniform(0, 3e-4)
        points.append((start + datetime.timedelta(seconds=i), lat, lon))
    gpx = os.path.join(work, "track.gpx")
    with open(gpx, "w") as g:
        g.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
                "<trk><trkseg>\n")
        for t, la, lo in points:
            g.write(f'<trkpt lat="{la:.9f}" lon="{lo:.9f}"><time>{t:%Y-%m-%dT%H:%M:%SZ}</time></trkpt>\n')
        g.write("</trkseg></trk></gpx>\n")
    folder = os.path.join(work, "sync")
    os.mkdir(folder)
    shots = {}
    for k in range(12):
        t = start + datetime.timedelta(seconds=rng.randrange(-5, n + 5))
        f = os.path.join(folder, f"s{k:02d}.jpg")
        picture(f, 32, 24)
        exiftool("-q", "-overwrite_original", f"-DateTimeOriginal={t:%Y:%m:%d %H:%M:%S}", f)
        shots[f] = t
    camera = 0.5
    r = run("sync", gpx, folder, "--track-offset", "0", "--camera-offset", str(camera), "--position", "--save")
    check(r.returncode == 0, f"sync: {r.stderr}")
    positioned = 0
    for line in r.stdout.splitlines():
        w = line.split()
        if w[0] == "counts":
            check(int(w[1]) == positioned and int(w[2]) == 0, f"counts {line}, expected {positioned} 0")
            continue
        f = w[1]
        utc = shots[f] + datetime.timedelta(seconds=camera)
        after = [i for i, p in enumerate(points) if p[0] >= utc]
        if not after or utc < points[0][0] or utc > points[-1][0]:
            check(w[2] == "skipped", f"{f} at {utc} should be skipped: {line}")
            continue
        i = after[0]
        positioned += 1
        a = points[max(i - 1, 0)]
        b = points[i]
        span = (b[0] - a[0]).total_seconds()
        frac = (utc - a[0]).total_seconds() / span if span > 0 else 0
        la = a[1] + (b[1] - a[1]) * frac
        lo = a[2] + (b[2] - a[2]) * frac
        check(w[2] == str(i), f"{f}: point {w[2]} != {i}")
        check(abs(float(w[3]) - la) < 1e-7 and abs(float(w[4]) - lo) < 1e-7, f"{f}: {w[3]} {w[4]} != {la} {lo}")
    # exiftool's own geotagging of copies of the dated photos.
    for f, t in shots.items():
        utc = t + datetime.timedelta(seconds=camera)
        if utc < points[0][0] or utc > points[-1][0]:
            continue
        c = os.path.join(work, "copy_" + os.path.basename(f))
        shutil.copy(f, c)
        exiftool("-q", "-overwrite_original", "-GPSLatitude=", "-GPSLongitude=", c)
        exiftool("-q", "-overwrite_original", "-geotag", gpx, "-geosync=+0:0:0.5", "-Geotime<${DateTimeOriginal}+00:00", c)
        peer = json.loads(exiftool("-n", "-j", "-GPSLatitude", "-GPSLongitude", c).stdout)[0]
        ours = gps_of(exif_lines(f))
        check(ours is not None and "GPSLatitude" in peer and abs(ours[0] - peer["GPSLatitude"]) < 1e-5
              and abs(ours[1] - peer["GPSLongitude"]) < 1e-5, f"{f}: ours {ours}, exiftool -geotag {peer}")


main()
