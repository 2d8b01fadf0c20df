#!/usr/bin/python3
"""Command 565 packs the skins folder: a skin with a PNG and an XML text gives an
archive that zarvo-base lists with a ".vbmp" image and the text with its three
replacements; a skin whose image cannot be read leaves no archive and says so."""

import os
import subprocess
import sys
import tempfile
import zlib
import struct

BIN = sys.argv[1]
XML = b'<skin><img type="png" src="a.bmp"/><base value="default"/><x>png .png</x></skin>'
EXPECTED = b'<skin><img type="vbmp" src="a.vbmp"/><base value="default.vskin"/><x>png .png</x></skin>'


def png(path, w=4, h=3):
    raw = b"".join(b"\0" + bytes([200, 30, 30] * w) for _ in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tool(*args):
    return subprocess.run([os.path.join(BIN, args[0]), *args[1:]], capture_output=True, timeout=300)


fails = 0
with tempfile.TemporaryDirectory() as tmp:
    skins = os.path.join(tmp, "skins")
    for skin in ("default", "vista"):
        os.makedirs(os.path.join(skins, skin))
    png(os.path.join(skins, "default", "boton.png"))
    with open(os.path.join(skins, "default", "skin.xml"), "wb") as f:
        f.write(XML)
    with open(os.path.join(skins, "vista", "roto.png"), "wb") as f:
        f.write(b"not a picture")
    env = dict(os.environ, ZARVOGPS_HOME=tmp)
    out = subprocess.run([os.path.join(BIN, "zarvo-ui"), "cmd", "565", "--set", f"Directorios/Skins_Source_Folder={skins}"],
                         capture_output=True, text=True, env=env, timeout=300)
    if out.returncode != 0:
        print(f"FAIL 565: exit {out.returncode}\n{out.stderr}")
        sys.exit(1)
    listed = tool("zarvo-base", "list", os.path.join(skins, "default.vskin")).stdout.decode()
    names = sorted(l.split()[0] for l in listed.splitlines() if l.strip())
    if names != ["boton.vbmp", "skin.xml"]:
        print(f"FAIL default.vskin lists {names}\n{listed}")
        fails += 1
    text = tool("zarvo-base", "cat", os.path.join(skins, "default.vskin"), "skin.xml").stdout
    if text != EXPECTED:
        print(f"FAIL skin.xml in the archive: {text!r}")
        fails += 1
    if os.path.exists(os.path.join(skins, "vista.vskin")):
        print("FAIL a skin that failed left its archive")
        fails += 1
    if "message vista" not in out.stderr:
        print(f"FAIL the failed skin was not reported:\n{out.stderr}")
        fails += 1
    left = sorted(os.listdir(skins))
    if left != ["default", "default.vskin", "symbian.vskin", "vista"]:
        print(f"FAIL the converted copies were not all removed: {left}")
        fails += 1
sys.exit(1 if fails else 0)
