#!/usr/bin/env python3
"""Images through zarvo-draw side by side with Pillow and ImageMagick: files that
ImageMagick and Pillow write (BMP, GIF, Sun raster, icons, JPEG, PNG, TIFF) decode,
saved at 24 bits, to what Pillow decodes from them; our BMPs at 16, 8 and 32 bits and our GIFs decode in Pillow (GIFs also pass
giftext and keep their transparency); skin bitmaps inflate to the premultiplied
pixels and their plane; refused files give their texts; a magenta-keyed symbol
equals Pillow's masked composite, also turned; downloads of one name from two
places never meet."""

import functools
import http.server
import math
import os
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

from PIL import Image

BIN = sys.argv[1]
DRAW = os.path.join(BIN, "zarvo-draw")
CONVERT = "/usr/bin/convert"
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run([DRAW, *args], capture_output=True, text=True)


def error_line(r):
    lines = [l for l in r.stderr.splitlines() if l.startswith("error: ")]
    return lines[0][len("error: "):] if lines else None


def rgb(path, white_behind=False):
    im = Image.open(path)
    if white_behind:
        im = im.convert("RGBA")
        back = Image.new("RGBA", im.size, (255, 255, 255, 255))
        back.alpha_composite(im)
        im = back
    return im.convert("RGB")


def differing(a, b, tol=(0, 0, 0)):
    if a.size != b.size:
        return a.size[0] * a.size[1] or 1
    return sum(1 for p, q in zip(a.getdata(), b.getdata()) if any(abs(x - y) > t for x, y, t in zip(p, q, tol)))


def make_fixtures(d):
    def im(args, name):
        prefix, _, file = name.rpartition(":")
        target = (prefix + ":" if prefix else "") + os.path.join(d, file)
        subprocess.run([CONVERT, "rose:", *args, target], check=True)
        return file

    f = [
        im([], "BMP3:rose24.bmp"),
        im(["-colors", "200", "-type", "Palette", "-compress", "None"], "BMP3:rose8.bmp"),
        im(["-colors", "16", "-compress", "None"], "BMP3:rose4.bmp"),
        im(["-monochrome"], "BMP3:rose1.bmp"),
        im(["-colors", "200", "-type", "Palette", "-compress", "RLE"], "BMP3:rose_rle8.bmp"),
        im([], "BMP2:rose_os2_24.bmp"),
        im(["-colors", "200", "-type", "Palette"], "BMP2:rose_os2_8.bmp"),
        im(["-colors", "2"], "rose1.gif"),
        im(["-colors", "16"], "rose4.gif"),
        im(["-colors", "256"], "rose8.gif"),
        im(["-colors", "200", "-interlace", "GIF"], "rose_interlaced.gif"),
        im(["-colors", "200"], "rose8.ras"),
        im(["-colors", "16"], "rose.ico"),
        im(["-quality", "85"], "rose.jpg"),
        im(["-interlace", "JPEG", "-sampling-factor", "1x1"], "rose_progressive.jpeg"),
        im(["-colorspace", "Gray"], "rose_grey.jpg"),
        im([], "PNG24:rose.png"),
        im(["-colors", "200"], "PNG8:rose8.png"),
        im(["-compress", "LZW"], "rose.tif"),
        im(["-colors", "200", "-type", "Palette"], "rose8.tiff"),
    ]
    names = list(f)
    # Top-down: the 24-bit rows in the other order, with a negative height.
    data = bytearray(open(os.path.join(d, "rose24.bmp"), "rb").read())
    w, h = struct.unpack_from("<ii", data, 18)
    off, stride = struct.unpack_from("<I", data, 10)[0], (w * 3 + 3) // 4 * 4
    rows = [data[off + i * stride: off + (i + 1) * stride] for i in range(h)]
    data[off:] = b"".join(reversed(rows))
    struct.pack_into("<i", data, 22, -h)
    open(os.path.join(d, "rose_topdown.bmp"), "wb").write(data)
    names.append("rose_topdown.bmp")
    # Pillow: a 32-bit BMP with alpha, a transparent GIF, icons with transparent pixels.
    rose = Image.open(os.path.join(d, "rose24.bmp")).convert("RGBA")
    rose.putpixel((3, 3), (10, 20, 30, 0))
    rose.save(os.path.join(d, "pil32.bmp"))
    pal = Image.open(os.path.join(d, "rose4.gif")).convert("RGB").quantize(16)
    pal.save(os.path.join(d, "pil_transparent.gif"), transparency=3)
    icon = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    for x in range(6, 26):
        for y in range(4, 28 - x // 3):
            icon.putpixel((x, y), (x // 4 * 30, y // 4 * 30, 120, 255))
    icon.save(os.path.join(d, "pil_png.ico"), sizes=[(32, 32)])
    icon.save(os.path.join(d, "pil_bmp.ico"), sizes=[(32, 32)], bitmap_format="bmp")
    return names + ["pil32.bmp", "pil_transparent.gif", "pil_png.ico", "pil_bmp.ico"]


def fixtures_at_24_bits(d):
    for name in make_fixtures(d):
        src = os.path.join(d, name)
        out = os.path.join(d, "out24_" + name + ".bmp")
        r = run("img-convert", src, out, "--depth", "24")
        check(r.returncode == 0, f"{name}: img-convert failed: {r.stderr.strip()}")
        if r.returncode:
            continue
        check("depth=24" in r.stdout, f"{name}: not saved at 24 bits: {r.stdout.strip()}")
        want = rgb(src, white_behind=name.endswith(".ico"))
        # The 16-bit colour map of a TIFF comes to 8 bits rounded one way or the other.
        n = differing(rgb(out), want, (1, 1, 1) if name.endswith(".tiff") else (0, 0, 0))
        check(n == 0, f"{name}: {n} pixels differ from Pillow's decode")
        print(f"{name}: same as Pillow")


def our_bmps_in_pillow(d):
    src = os.path.join(d, "rose24.bmp")
    base = rgb(src)
    cases = [("16:555", (7, 7, 7)), ("16:565", (7, 3, 7)), ("32", (0, 0, 0))]
    for depth, tol in cases:
        out = os.path.join(d, f"ours_{depth.replace(':', '_')}.bmp")
        r = run("img-convert", src, out, "--depth", depth, "--raw")
        check(r.returncode == 0 and f"depth={depth.split(':')[0]}" in r.stdout, f"{depth}: {r.stdout}{r.stderr}")
        n = differing(rgb(out), base, tol)
        check(n == 0, f"our {depth} BMP: {n} pixels off by more than the quantisation")
    out = os.path.join(d, "ours_grey.bmp")
    check(run("img-convert", src, out, "--depth", "8:grey", "--raw").returncode == 0, "8:grey failed")
    grey = Image.new("RGB", base.size)
    grey.putdata([((r + g + b) // 3,) * 3 for r, g, b in base.getdata()])
    check(differing(rgb(out), grey) == 0, "our grey BMP differs from (r + g + b) / 3")
    few = os.path.join(d, "rose4.bmp")
    out = os.path.join(d, "ours_exact.bmp")
    r = run("img-convert", few, out, "--depth", "8:exact", "--raw")
    check(r.returncode == 0 and "depth=8" in r.stdout, f"8:exact: {r.stdout}{r.stderr}")
    check(differing(rgb(out), rgb(few)) == 0, "our exact 8-bit BMP differs")
    r = run("img-convert", src, out, "--depth", "8:exact")
    check(error_line(r) == "the image has more than 254 colours", f"8:exact of rose: {r.stderr}")


def our_gifs(d):
    for name in ["rose1.bmp", "rose4.bmp", "rose8.bmp", "rose_rle8.bmp", "rose_interlaced.gif", "pil_png.ico"]:
        src = os.path.join(d, name)
        out = os.path.join(d, "ours_" + name + ".gif")
        r = run("img-convert", src, out)
        check(r.returncode == 0, f"{name} as GIF: {r.stderr.strip()}")
        if r.returncode:
            continue
        t = subprocess.run(["giftext", out], capture_output=True, text=True)
        check(t.returncode == 0 and "Image #1" in t.stdout, f"giftext refuses our {name} GIF: {t.stderr}")
        want = rgb(src, white_behind=name.endswith(".ico"))
        check(differing(rgb(out), want) == 0, f"our GIF of {name} differs in Pillow")
    # The icon's transparent index and a transparent GIF's stay transparent.
    ico = Image.open(os.path.join(d, "ours_pil_png.ico.gif"))
    check(ico.info.get("transparency") == 255, f"icon GIF transparency {ico.info.get('transparency')}")
    src = os.path.join(d, "pil_transparent.gif")
    out = os.path.join(d, "ours_transparent.gif")
    r = run("img-convert", src, out)
    check("transparent=3" in r.stdout, f"transparent GIF read: {r.stdout}{r.stderr}")
    a, b = Image.open(src), Image.open(out)
    check(b.info.get("transparency") == 3, f"transparency lost: {b.info}")
    check(open(out, "rb").read(6) == b"GIF89a", "a GIF with a transparent colour is GIF89a")
    check(differing(a.convert("RGBA"), b.convert("RGBA")) == 0, "transparent GIF differs")


def skin_bitmaps(d):
    src = os.path.join(d, "pil32.bmp")
    out = os.path.join(d, "skin.vbmp")
    r = run("img-convert", src, out)
    check(r.returncode == 0, f"VBMP: {r.stderr}")
    data = open(out, "rb").read()
    check(data[:20] == b"ZarvoGPS Bitmap file", "VBMP signature")
    one, w, h, bpp, plane, f656, one2, n, p = struct.unpack_from("<hiiiihhii", data, 20)
    check((one, bpp, plane, f656, one2) == (1, 16, 8, 656, 1), f"VBMP fields {one, bpp, plane, f656, one2}")
    pixels = zlib.decompress(data[50:50 + p])
    n2, q = struct.unpack_from("<ii", data, 50 + p)
    alpha = zlib.decompress(data[58 + p:58 + p + q])
    check(len(pixels) == n and len(alpha) == n2 == n // 2, "VBMP block sizes")
    # The source's own bytes: blue, green, red, alpha, bottom-up (Pillow takes the
    # fourth byte of a 32-bit BMP as padding).
    raw = open(src, "rb").read()
    start = struct.unpack_from("<I", raw, 10)[0]
    stride = (w * 2 + 3) // 4 * 4
    bad = 0
    for y in range(h):
        for x in range(w):
            b, g, r_, a = raw[start + 4 * (y * w + x): start + 4 * (y * w + x) + 4]
            if a < 255:
                r_, g, b = r_ * a >> 8, g * a >> 8, b * a >> 8
            want = (r_ >> 3) << 11 | (g >> 2) << 5 | b >> 3
            got = struct.unpack_from("<H", pixels, y * stride + 2 * x)[0]
            bad += got != want or alpha[y * (stride // 2) + x] != 255 - a
    check(bad == 0, f"VBMP: {bad} pixels differ from the premultiplied form")


def texts(d):
    subprocess.run([CONVERT, "rose:", "-alpha", "on", "BMP:" + os.path.join(d, "v5.bmp")], check=True)
    cut = os.path.join(d, "cut.bmp")
    open(cut, "wb").write(open(os.path.join(d, "rose24.bmp"), "rb").read()[:5000])
    ras = bytearray(open(os.path.join(d, "rose8.ras"), "rb").read())
    ras[20:24] = struct.pack(">I", 2)
    open(os.path.join(d, "rle.ras"), "wb").write(ras)
    png = os.path.join(d, "png.gif")
    Image.new("RGB", (4, 4)).save(png, format="PNG")
    missing = os.path.join(d, "missing.bmp")
    jpg = os.path.join(d, "cut.jpg")
    whole = open(os.path.join(d, "rose.jpg"), "rb").read()
    open(jpg, "wb").write(whole[: len(whole) // 2])
    cases = [
        (os.path.join(d, "v5.bmp"), "Error reading the BMP file. 3"),
        (cut, "Error reading the BMP file.Could not read DIB bits"),
        (os.path.join(d, "rle.ras"), "Error reading RAS: Wrong Type"),
        (png, "Error 2 opening gif " + png),
        (missing, "Error: File not found: " + missing),
        (jpg, jpg + ": Premature end of JPEG file"),
    ]
    for path, text in cases:
        r = run("img-info", path)
        check(r.returncode == 1 and error_line(r) == text, f"{path}: {r.stderr.strip()!r}, wanted {text!r}")
    # Truncated GIFs end: what they hold is read.
    gif = open(os.path.join(d, "rose8.gif"), "rb").read()
    for n in range(900, len(gif), 400):
        p = os.path.join(d, "cut.gif")
        open(p, "wb").write(gif[:n])
        r = run("img-info", p)
        check(r.returncode == 0 and "width=70" in r.stdout, f"GIF cut at {n}: {r.stderr}")


def symbols(d):
    # A symbol on magenta, drawn over a blue background.
    sym = Image.new("RGB", (40, 30), (255, 0, 255))
    for x in range(40):
        for y in range(30):
            if (x - 20) ** 2 / 300 + (y - 15) ** 2 / 120 < 1 or (abs(x - y) < 3 and x < 35):
                sym.putpixel((x, y), ((x * 6) % 256, 200 - y * 4, (x * y) % 256))
    path = os.path.join(d, "symbol.bmp")
    sym.save(path)
    bg = (0x33, 0x66, 0xCC)
    out = os.path.join(d, "symbol.png")
    r = run("symbol", path, "--bg", "3366CC", out)
    check(r.returncode == 0 and r.stdout.split() == ["40", "30", "key=FF00FF"], f"symbol: {r.stdout}{r.stderr}")
    alpha = Image.new("L", sym.size)
    alpha.putdata([0 if p == (255, 0, 255) else 255 for p in sym.getdata()])
    want = Image.composite(sym, Image.new("RGB", sym.size, bg), alpha)
    check(differing(rgb(out), want) == 0, "the masked symbol differs from Pillow's composite")
    # Turned by 0.5 radian against Pillow's nearest rotation.
    out = os.path.join(d, "turned.png")
    r = run("symbol", path, "--angle", "0.5", "--bg", "3366CC", out)
    check(r.returncode == 0, f"turned symbol: {r.stderr}")
    rgba = sym.convert("RGBA")
    rgba.putalpha(alpha)
    turned = rgba.rotate(math.degrees(0.5), resample=Image.NEAREST, expand=True)
    want = Image.new("RGBA", turned.size, bg + (255,))
    want.alpha_composite(turned)
    want = want.convert("RGB")
    got = rgb(out)
    dx, dy = (got.size[0] - want.size[0]) // 2, (got.size[1] - want.size[1]) // 2
    ok = total = 0
    for y in range(got.size[1]):
        for x in range(got.size[0]):
            total += 1
            p = got.getpixel((x, y))
            near = [(x - dx + i, y - dy + j) for i in (-1, 0, 1) for j in (-1, 0, 1)]
            ok += any(0 <= a < want.size[0] and 0 <= b < want.size[1] and want.getpixel((a, b)) == p for a, b in near)
    share = ok / total
    print(f"turned symbol: {share:.1%} of the pixels match Pillow within 1 px")
    check(share >= 0.85, f"turned symbol matches only {share:.1%}")


def downloads(d):
    # Two files of one name in two folders, downloaded at once.
    for folder, size in (("a", 12), ("b", 17)):
        os.makedirs(os.path.join(d, "www", folder))
        Image.new("RGB", (size, size), (size, 0, 0)).save(os.path.join(d, "www", folder, "tile.bmp"))
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=os.path.join(d, "www"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    try:
        procs = [(size, subprocess.Popen([DRAW, "img-info", f"http://127.0.0.1:{port}/{f}/tile.bmp"],
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
                 for f, size in (("a", 12), ("b", 17)) for _ in range(3)]
        for size, p in procs:
            out, err = p.communicate(timeout=60)
            check(f"width={size} " in out, f"download of the {size}-pixel tile read {out.strip()} {err.strip()}")
    finally:
        server.shutdown()


def main():
    with tempfile.TemporaryDirectory() as d:
        fixtures_at_24_bits(d)
        our_bmps_in_pillow(d)
        our_gifs(d)
        skin_bitmaps(d)
        texts(d)
        symbols(d)
        downloads(d)
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("all images agree")


if __name__ == "__main__":
    main()
