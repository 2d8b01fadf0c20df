# Command files against a reader and writer of their own (struct), both ways, in every
# format version and with submenus; the XML form against xmllint; the shipped default
# lists; and the settings written by the runner read back with configparser.
import configparser
import glob
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from prueba_config import BIN, check, failures, run  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(BIN)), "data")


# An item: (id, key, default, tag, name, param, icon, submenu list or None).
def pack_text(t):
    b = t.encode("utf-8")
    return struct.pack("<H", len(b)) + b + b"\0"


def pack_items(items, v):
    out = struct.pack("<i", len(items))
    for ident, key, default, tag, name, param, icon, sub in items:
        out += struct.pack("<ii", ident, key) + pack_text(param) + struct.pack("<B", sub is not None)
        if v >= 2:
            out += pack_text(name)
        if sub is not None:
            out += pack_items(sub, v)
        if v >= 3:
            out += struct.pack("<B", default)
        if v >= 4:
            out += struct.pack("<i", tag)
        if v >= 6:
            out += pack_text(icon)
    return out


def pack_file(items, v, program):
    return struct.pack("<i", v) + (struct.pack("<i", program) if v >= 5 else b"") + pack_items(items, v)


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values[0]

    def text(self):
        n = self.take("<H")
        t = self.data[self.pos:self.pos + n].decode("utf-8")
        assert self.data[self.pos + n] == 0
        self.pos += n + 1
        return t

    def items(self, v):
        out = []
        for _ in range(self.take("<i")):
            ident, key, param, has = self.take("<i"), self.take("<i"), self.text(), self.take("<B")
            name = self.text() if v >= 2 else ""
            sub = self.items(v) if has else None
            default = self.take("<B") if v >= 3 else 0
            tag = self.take("<i") if v >= 4 else 0
            icon = self.text() if v >= 6 else ""
            out.append((ident, key, default, tag, name, param, icon, sub))
        return out


def unpack_file(data):
    r = Reader(data)
    v = r.take("<i")
    program = r.take("<i") if v >= 5 else None
    items = r.items(v)
    assert r.pos == len(data), "bytes after the items"
    return v, program, items


def escape(t):
    return t.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def dump_items(items, level=0):
    out = []
    for ident, key, default, tag, name, param, icon, sub in items:
        out.append(f"{'  ' * level}{ident} {key} {int(bool(default))} {tag}\t{escape(name)}\t{escape(param)}\t{escape(icon)}")
        if sub is not None:
            out += dump_items(sub, level + 1)
    return out


def dump(v, program, items):
    return "\n".join([f"version {v} program {program} items {len(items)}"] + dump_items(items)) + "\n"


def keep(items, v):
    """What format version v keeps of the items."""
    out = []
    for ident, key, default, tag, name, param, icon, sub in items:
        out.append((ident, key, default if v >= 3 else 0, tag if v >= 4 else 0, name if v >= 2 else "", param,
                    icon if v >= 6 else "", None if sub is None else keep(sub, v)))
    return out


SAMPLE = [
    (101, 0x4041, 1, 652, "Zoom in", "x=1", "zoom.png", None),
    (-1, 0, 0, 0, "Maps\tand más", "", "", [
        (301, 0, 0, 0, "", "", "", None),
        (10, 0, 0, 0, "", "", "", None),
        (-1, 0, 0, 651, "Deeper", "", "", [(506, 0x2070, 0, 0, "", "a\\b\nc", "", None)]),
    ]),
    (1906, 0, 0, 0, "", "", "", None),
]
SAMPLE_PROGRAM = 640

with tempfile.TemporaryDirectory() as home:
    rc, out, _ = run(home, "version")
    version_number = int(out.split()[1])

    # Our files in every version read by the program as the reader here reads them.
    for v in range(1, 7):
        path = os.path.join(home, f"v{v}.zvo")
        with open(path, "wb") as f:
            f.write(pack_file(SAMPLE, v, SAMPLE_PROGRAM))
        rc, out, err = run(home, "cmdfile", "read", path)
        expected = dump(v, SAMPLE_PROGRAM if v >= 5 else 0, keep(SAMPLE, v))
        check(rc == 0 and out == expected, f"version {v} read: {err}\n{out}\n{expected}")

    # The program's files read here: a dump written by the program.
    dump_path = os.path.join(home, "sample.txt")
    with open(dump_path, "w", encoding="utf-8") as f:
        f.write(dump(6, 0, SAMPLE))
    written = os.path.join(home, "written.zvo")
    rc, _, err = run(home, "cmdfile", "write", dump_path, written)
    check(rc == 0, f"cmdfile write: {err}")
    with open(written, "rb") as f:
        data = f.read()
    check(unpack_file(data) == (6, version_number, SAMPLE), "the written file holds the dump's items")
    check(data == pack_file(SAMPLE, 6, version_number), "the written file is byte for byte the format")

    # Newer format, count out of range.
    for name, data, text in [("v7.zvo", struct.pack("<iii", 7, 700, 0), " v1 "),
                             ("big.zvo", struct.pack("<iii", 6, 651, 1001), "Undef Err. TVectorComandas::Lee")]:
        path = os.path.join(home, name)
        with open(path, "wb") as f:
            f.write(data)
        rc, _, err = run(home, "cmdfile", "read", path)
        check(rc == 1 and text in err, f"{name}: {rc} {err}")

    # XML export: well-formed, and back in without keys, marks and tags.
    xml = os.path.join(home, "menu.xml")
    rc, _, err = run(home, "cmdfile", "export", written, xml)
    check(rc == 0, f"export: {err}")
    lint = subprocess.run(["xmllint", "--noout", xml], capture_output=True)
    check(lint.returncode == 0, f"xmllint: {lint.stderr.decode()}")
    imported = os.path.join(home, "imported.zvo")
    rc, _, err = run(home, "cmdfile", "import", xml, imported)
    check(rc == 0, f"import: {err}")

    def no_key(items):
        return [(i, 0, 0, 0, n, p, ic, None if s is None else no_key(s)) for i, k, d, t, n, p, ic, s in items]

    with open(imported, "rb") as f:
        check(unpack_file(f.read())[2] == no_key(SAMPLE), "XML keeps ids, captions, parameters, icons, submenus")

    # The shipped default lists: each read here as the program reads it, keys valid.
    shipped = sorted(glob.glob(os.path.join(DATA, "*.zvd")))
    check(len(shipped) == 18, f"{len(shipped)} default lists")
    for path in shipped:
        with open(path, "rb") as f:
            v, program, items = unpack_file(f.read())
        rc, out, err = run(home, "cmdfile", "read", path)
        check(rc == 0 and out == dump(v, program, items), f"{os.path.basename(path)} reads the same")

        def keys(lst):
            return [k for i, k, *_, s in lst] + [k for *_, s in lst if s for k in keys(s)]

        codes = [str(k) for k in keys(items)]
        rc, out, _ = run(home, "keycheck", *codes)
        check("refused" not in out, f"{os.path.basename(path)}: keys pass the key rule")

    # Additions tagged 650, 651 and 652 merged into a list that recorded 651.
    with open(os.path.join(home, "keysL.zvo"), "wb") as f:
        f.write(pack_file([(101, 0x6B, 0, 0, "", "", "", None)], 6, 651))
    with open(os.path.join(home, "keysL.zvn"), "wb") as f:
        f.write(pack_file([(t, 0, 0, t, "", "", "", None) for t in (650, 651, 652)], 6, 651))
    rc, out, err = run(home, "cmdfile", "load", "keys.zvo")
    check(rc == 0 and out.splitlines()[1:] == ["101 107 0 0\t\t\t", "652 0 0 652\t\t\t", "merged 1"], f"merge: {out} {err}")
    check(not os.path.exists(os.path.join(home, "keysL.zvn")), "the additions file is gone")
    with open(os.path.join(home, "keysL.zvo"), "rb") as f:
        check(unpack_file(f.read())[1] == version_number, "the list records the current version")

    rc, out, _ = run(home, "keycheck", "0x41", "0x2041", "0x4041", "0x70", "0x2070", "0x71", "0")
    check(out.split() == ["0x41", "refused", "0x2041", "refused", "0x4041", "accepted", "0x70", "refused",
                          "0x2070", "refused", "0x71", "accepted", "0", "accepted"], f"keycheck: {out}")


def ini(home):
    parser = configparser.RawConfigParser(strict=True)
    parser.optionxform = str
    with open(os.path.join(home, "gps.ini"), encoding="utf-8") as f:
        parser.read_file(f)
    return parser


# Ports, recent files and folders as another INI reader sees them.
with tempfile.TemporaryDirectory() as home:
    rc, out, _ = run(home, "ports")
    check(out == "0\t1,0,0,-1,-2,-2,0,0.000000,,0\n", f"default port: {out!r}")
    run(home, "port-insert", "3", "1,2,5,4800,-2,-2,3,1.5,Garmin,1")
    run(home, "port-insert", "1", "1,4,1,-1,-2,-2,0,0,,1")
    run(home, "port-set", "0", "COM12", "NMEA", "9600")
    rc, out, _ = run(home, "ports")
    check(out == "0\t1,11,0,9600,-2,-2,0,0.000000,NMEA,0\n1\t1,4,1,-1,-2,-2,0,0.000000,,1\n2\tempty\n"
                 "3\t1,2,0,4800,-2,-2,3,1.500000,Garmin,1\n", f"ports: {out}")
    com = ini(home)["Com"]
    check(com["total_puertos"] == "4" and com["config3"].split(",")[8] == "Garmin" and "config2" not in com,
          f"Com section {dict(com)}")
    run(home, "port-delete", "1")
    check(ini(home)["Com"]["total_puertos"] == "3", "a deleted port")
    rc, _, err = run(home, "port-delete", "1")
    check(rc == 1, "an empty position cannot be deleted")

    rc, out, _ = run(home, "recent-add", "/f/a.igc", "/f/b.TRK", "/f/c,d.mrk", "/f/p.jpg", "/f/m.imp")
    files = ini(home)["Files"]
    check(files["Recent"] == "/f/m.imp,/f/b.TRK,/f/a.igc,,,,,,,", f"Recent {files['Recent']}")
    check((files["Last_Track"], files["Last_Marks"], files["Last_Maps"]) == ("/f/b.TRK", "/f/c,d.mrk", "/f/m.imp"),
          "Last_* files")
    check(out.splitlines()[0] == "Recent=" + files["Recent"], f"recent-add prints the list: {out}")

    rc, out, err = run(home, "apply-folders")
    check(rc == 0, f"apply-folders: {err}")
    folders = ini(home)["Directorios"]
    for key, sub in [("Mapas", "maps"), ("Vuelos", "tracks"), ("Balizas", "waypoints"), ("Temporal", "temp"),
                     ("CacheWebMaps", "temp/cache"), ("dir_downloads", "downloads")]:
        check(folders[key] == os.path.join(home, sub) + "/" and os.path.isdir(folders[key]), f"{key}={folders[key]}")
        check(f"Directorios/{key}={folders[key]}" in out.splitlines(), f"apply-folders prints {key}")
    check(folders["IconsPlay"] == os.path.join(DATA, "symbols/IconsPlay") + "/", f"IconsPlay={folders['IconsPlay']}")
    check(folders["Maps2"] == folders["Mapas"] and out.splitlines()[-1] == "Directorios/Maps2=" + folders["Maps2"],
          "Maps2 is the maps folder, printed last")
    with open(os.path.join(home, "gps.ini"), "rb") as f:
        before = f.read()
    run(home, "apply-folders")
    with open(os.path.join(home, "gps.ini"), "rb") as f:
        check(f.read() == before, "a second apply-folders leaves gps.ini byte-identical")

if failures:
    sys.exit(f"{len(failures)} failures")
