"""The own tiled raster files through zarvo-map: a reader written here from the
file's tables parses what the program writes; a large colour image comes back
exact from zlib tiles, close to GDAL's average in its coarser layers and close to
the source from JPEG tiles; a large elevation grid comes back byte-identical; a MAP
chart saved as RMAP keeps its corners and exporting it onto itself rewrites only
the extra data; damaged files are refused without using memory."""

import math
import os
import random
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import filas_bmp, write_bmp, write_map, zarvo_map  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-map")
MAGIC = b"ZarvoGPSRasterImage"


def run(*args):
    return zarvo_map(RUNNER, list(args))


def fields(lines):
    return {l.split()[0]: l.split()[1:] for l in lines}


def parse(path):
    """Header, layers and tile records by the file's tables."""
    data = open(path, "rb").read()
    assert data[:19] == MAGIC
    pos = 19
    def i32():
        nonlocal pos
        pos += 4
        return struct.unpack_from("<i", data, pos - 4)[0]
    def i64():
        nonlocal pos
        pos += 8
        return struct.unpack_from("<q", data, pos - 8)[0]
    f = {"version": i32()}
    f["encoding"] = i32() if f["version"] >= 6 else 2
    if f["version"] >= 7:
        i32()
    f["width"], f["height"], f["bits"], _, f["tw"], f["th"] = (i32() for _ in range(6))
    f["extra"] = i64()
    f["palette"] = i32()
    pos += 4 * f["palette"]
    f["layers"] = i32()
    table = [i64() for _ in range(f["layers"])]
    f["layer"] = []
    for k, at in enumerate(table):
        if at <= 0:
            continue
        pos = at
        w, h, cols, rows = (i32() for _ in range(4))
        tiles = [i64() for _ in range(cols * rows)]
        f["layer"].append((k, w, h, cols, rows, tiles))
    return data, f


def check_tiles(name, data, f):
    """Every tile record lies inside the file and holds what its code says."""
    for k, w, h, cols, rows, tiles in f["layer"]:
        check(cols == (w - 1) // f["tw"] + 1 and rows == (abs(h) - 1) // f["th"] + 1, f"{name} layer {k} counts")
        for i, at in enumerate(tiles):
            c, r = i % cols, i // cols
            check(0 < at < len(data), f"{name} layer {k} tile {c},{r} at {at}")
            code = struct.unpack_from("<i", data, at)[0]
            check(code == f["encoding"], f"{name} tile code {code}")
            if code == 7:
                n = struct.unpack_from("<i", data, at + 4)[0]
                check(data[at + 8:at + 10] == b"\xff\xd8" and at + 8 + n <= len(data), f"{name} JPEG tile {c},{r}")
                continue
            tw, th, n = struct.unpack_from("<iii", data, at + 4)
            check(tw == min(f["tw"], w - c * f["tw"]) and -th == min(f["th"], -h - r * f["th"]),
                  f"{name} tile {c},{r} of {tw} x {th}")
            payload = data[at + 16:at + 16 + n]
            check(len(payload) == n, f"{name} tile {c},{r} cut short")
            if code == 2:
                row = ((tw * f["bits"] + 31) // 32) * 4
                check(len(zlib.decompress(payload)) == row * abs(th), f"{name} tile {c},{r} inflates")


def gdal(*args):
    subprocess.run(["gdal_translate", "-q", *args], check=True)


def raw_rgb(path):
    return open(path, "rb").read()


def colour_test(d):
    w, h = 3000, 2000
    src = os.path.join(d, "src.raw")
    with open(src, "wb") as f:
        for y in range(h):
            row = bytearray(3 * w)
            g = y * 255 // h
            for x in range(w):
                row[3 * x:3 * x + 3] = bytes((x * 255 // w, g, ((x // 37 + y // 23) % 7) * 36))
            f.write(row)
    with open(os.path.join(d, "src.hdr"), "w") as f:
        f.write(f"ENVI\nsamples = {w}\nlines = {h}\nbands = 3\nheader offset = 0\ndata type = 1\n"
                "interleave = bip\nbyte order = 0\n")
    png = os.path.join(d, "src.png")
    gdal("-of", "PNG", src, png)

    out = fields(run("rmap-write", "--encoding", "2", png, os.path.join(d, "z.rmap")))
    check(out["layers"] == ["5"] and out["tile"] == ["128", "128"] and out["encoding"] == ["2"], f"zlib write {out}")
    info = run("rmap-info", os.path.join(d, "z.rmap"))
    data, f = parse(os.path.join(d, "z.rmap"))
    expected = [f"version {f['version']}", f"size {f['width']} {f['height']}", f"bits {f['bits']}",
                f"palette {f['palette']}", f"layers {f['layers']}"]
    expected += [f"layer {k} {w} {h} {c} {r} {f['tw']} {f['th']}" for k, w, h, c, r, _ in f["layer"]]
    check(info[:-1] == expected, f"rmap-info against the tables: {info} {expected}")
    check_tiles("zlib", data, f)

    def layer(rmap, k):
        png_out = os.path.join(d, f"l{k}.png")
        run("rmap-read", rmap, "--layer", str(k), png_out)
        gdal("-of", "ENVI", "-co", "INTERLEAVE=BIP", png_out, png_out + ".raw")
        return raw_rgb(png_out + ".raw")

    check(layer(os.path.join(d, "z.rmap"), 0) == raw_rgb(src), "layer 0 of zlib tiles differs from the source")
    gdal("-of", "ENVI", "-co", "INTERLEAVE=BIP", "-outsize", "25%", "25%", "-r", "average", png,
         os.path.join(d, "ref.raw"))
    ours, ref = layer(os.path.join(d, "z.rmap"), 2), raw_rgb(os.path.join(d, "ref.raw"))
    check(len(ours) == len(ref), "layer 2 size")
    close = sum(1 for p in range(0, len(ref), 3) if all(abs(ours[p + i] - ref[p + i]) <= 16 for i in range(3)))
    check(close >= 0.95 * len(ref) / 3, f"layer 2: {close / (len(ref) / 3):.3f} of pixels within 16")

    out = fields(run("rmap-write", png, os.path.join(d, "j.rmap")))
    check(out["encoding"] == ["7"] and out["tile"] == ["256", "256"], f"JPEG write {out}")
    data, f = parse(os.path.join(d, "j.rmap"))
    check_tiles("jpeg", data, f)
    j = layer(os.path.join(d, "j.rmap"), 0)
    mse = sum((a - b) ** 2 for a, b in zip(j, raw_rgb(src))) / len(j)
    psnr = 10 * math.log10(255 * 255 / mse) if mse else 99
    check(psnr >= 30, f"JPEG tiles: PSNR {psnr:.1f} dB")
    print(f"zlib {os.path.getsize(os.path.join(d, 'z.rmap'))} bytes, JPEG {os.path.getsize(os.path.join(d, 'j.rmap'))}"
          f" bytes, PSNR {psnr:.1f} dB, layer 2 within 16: {close / (len(ref) / 3):.4f}")


def terrain(n):
    """Heights of a fractal surface: octaves of random grids, smoothed by GDAL."""
    rnd = random.Random(5)
    total = [0] * (n * n)
    d = scratch()
    for cells, amp in ((9, 3000), (33, 800), (129, 200), (513, 50)):
        grid = struct.pack(f"<{cells * cells}h", *(rnd.randint(-amp, amp) for _ in range(cells * cells)))
        p = os.path.join(d, f"o{cells}")
        open(p + ".raw", "wb").write(grid)
        with open(p + ".hdr", "w") as f:
            f.write(f"ENVI\nsamples = {cells}\nlines = {cells}\nbands = 1\nheader offset = 0\ndata type = 2\n"
                    "interleave = bsq\nbyte order = 0\n")
        gdal("-of", "ENVI", "-outsize", str(n), str(n), "-r", "cubicspline", p + ".raw", p + "_up.raw")
        up = struct.unpack(f"<{n * n}h", open(p + "_up.raw", "rb").read())
        total = [a + b for a, b in zip(total, up)]
    shutil.rmtree(d)
    return total


def elevation_test(d):
    n = 2500
    h = terrain(n)
    for y in range(384, 512):
        h[y * n + 384:y * n + 512] = [0] * 128
    for y in range(1000, 1010):
        h[y * n + 700], h[y * n + 701] = 30000, -30000
    raw0 = os.path.join(d, "dem0.raw")
    open(raw0, "wb").write(struct.pack(f"<{n * n}h", *h))
    with open(os.path.join(d, "dem0.hdr"), "w") as f:
        f.write(f"ENVI\nsamples = {n}\nlines = {n}\nbands = 1\nheader offset = 0\ndata type = 2\n"
                "interleave = bsq\nbyte order = 0\n")
    tif = os.path.join(d, "dem.tif")
    gdal("-of", "GTiff", "-ot", "Int16", raw0, tif)
    raw = os.path.join(d, "dem.raw")
    gdal("-of", "ENVI", "-ot", "Int16", tif, raw)
    deflate = os.path.join(d, "dem_deflate.tif")
    gdal("-co", "COMPRESS=DEFLATE", "-co", "PREDICTOR=2", tif, deflate)
    for enc in ("9", "2"):
        vdem = os.path.join(d, f"dem{enc}.vdem")
        out = fields(run("vdem-write", "--encoding", enc, raw, str(n), str(n), vdem))
        check(out["encoding"] == [enc], f"vdem encoding {out}")
        data, f = parse(vdem)
        check(f["version"] == (9 if enc == "9" else 5), f"vdem version {f['version']}")
        check_tiles(f"vdem {enc}", data, f)
        back = os.path.join(d, f"back{enc}.raw")
        run("rmap-read", vdem, "--layer", "0", back)
        check(open(back, "rb").read() == open(raw, "rb").read(), f"vdem encoding {enc} does not come back identical")
        print(f"vdem encoding {enc}: {os.path.getsize(vdem)} bytes, {out['ms'][0]} ms")
    print(f"GeoTIFF DEFLATE PREDICTOR=2: {os.path.getsize(deflate)} bytes; raw {os.path.getsize(raw)} bytes")


def chart_test(d):
    bmp, chart = os.path.join(d, "c.bmp"), os.path.join(d, "c.map")
    write_bmp(bmp, 400, 300, lambda x, y: (x % 256, y % 256, (x + y) % 256))
    write_map(chart, "c.bmp", [(0, 0, 500000, 4650000), (399, 0, 504000, 4650000), (0, 299, 500000, 4647000),
                               (399, 299, 504000, 4647000)], 400, 300)
    rmap = os.path.join(d, "c.rmap")
    run("rmap-write", chart, rmap)
    corners = lambda lines: [l for l in lines if l.startswith("corner")]  # noqa: E731
    check(corners(run("info", chart)) == corners(run("info", rmap)), "the RMAP chart's corners differ")
    before = open(rmap, "rb").read()
    extra = parse(rmap)[1]["extra"]
    run("rmap-write", rmap, rmap)
    after = open(rmap, "rb").read()
    check(after[:extra] == before[:extra], "exporting onto itself changed more than the extra data")


def bad_input_test(d):
    good = os.path.join(d, "small.rmap")
    bmp = os.path.join(d, "s.bmp")
    write_bmp(bmp, 300, 200, lambda x, y: (x % 256, y % 256, 7))
    run("rmap-write", "--encoding", "2", bmp, good)
    base = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    data = open(good, "rb").read()
    cases = {"truncated": data[:len(data) // 2], "header only": data[:50],
             "huge palette": data[:55] + struct.pack("<i", 2 ** 31 - 1) + data[59:],
             "huge layer count": data[:59] + struct.pack("<i", 2 ** 31 - 1) + data[63:],
             "zero tile width": data[:39] + struct.pack("<i", 0) + data[43:],
             "zero tile height": data[:43] + struct.pack("<i", 0) + data[47:]}
    for name, bytes_ in cases.items():
        p = os.path.join(d, "bad.rmap")
        open(p, "wb").write(bytes_)
        r = subprocess.run([RUNNER, "rmap-info", p], capture_output=True, text=True)
        check(r.returncode != 0 and f"Bad tiled raster file: {p}" in r.stderr, f"{name}: {r.stderr}")
    grown = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss - base
    check(grown < 20000, f"bad files took {grown} KB more than a good one")


def odd_sides_test(d):
    """A chart whose height does not halve evenly, drawn by zarvo-map zone at the scale
    of each coarser layer, against gdal_translate's average of the source: no band
    at the bottom nor step at the right where short edge tiles meet its layers."""
    w, h = 2000, 1501
    raw = os.path.join(d, "odd.raw")
    # Grey ramps up and down every 32 pixels across and down: smooth enough for JPEG
    # tiles, steep enough that a row or column out of place shows.
    ramp = [abs(i % 32 - 16) * 8 for i in range(max(w, h))]
    with open(raw, "wb") as f:
        for y in range(h):
            f.write(b"".join(bytes(((ramp[x] + ramp[y]) // 2,)) * 3 for x in range(w)))
    with open(os.path.join(d, "odd.hdr"), "w") as f:
        f.write(f"ENVI\nsamples = {w}\nlines = {h}\nbands = 3\nheader offset = 0\ndata type = 1\n"
                "interleave = bip\nbyte order = 0\n")
    png, chart, rmap = (os.path.join(d, n) for n in ("odd.png", "odd.map", "odd.rmap"))
    gdal("-of", "PNG", raw, png)
    write_map(chart, "odd.png", [(0, 0, 500000, 4650000), (w - 1, 0, 520000, 4650000), (0, h - 1, 500000, 4635000)],
              w, h)
    run("rmap-write", "--encoding", "2", chart, rmap)
    for k in (1, 2, 3):
        s = 1 << k
        zw, zh = w // s, h // s
        ours, ref = os.path.join(d, f"odd{k}.bmp"), os.path.join(d, f"oddref{k}.bmp")
        out = fields(run("zone", rmap, "--src", f"0,0,{zw * s},{zh * s}", "--size", f"{zw}x{zh}", "--sync", ours))
        check(out["layer"] == [str(k)], f"layer {k}: {out}")
        gdal("-of", "BMP", "-srcwin", "0", "0", str(zw * s), str(zh * s), "-outsize", str(zw), str(zh), "-r",
             "average", png, ref)
        bad = [y for y, (a, b) in enumerate(zip(filas_bmp(ours), filas_bmp(ref)))
               if sum(1 for i in range(len(b)) if abs(a[i] - b[i]) > 12) > len(b) // 100]
        check(not bad, f"layer {k}: {len(bad)} of {zh} rows differ from gdal_translate, from row {bad[:1]}")


with tempfile.TemporaryDirectory() as d:
    bad_input_test(d)
    chart_test(d)
    colour_test(d)
    elevation_test(d)
    odd_sides_test(d)
finish()
