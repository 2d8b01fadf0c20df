# zarvo-config on a temporary settings folder: the item list against the item table,
# set and get of every kind through the file, and other keys of the file kept.
import collections
import csv
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from prueba_config import BIN, check, failures, run  # noqa: E402


# Entries per section as the item table has them (the generated table comes from
# this file, so every item it lists must be listed).
with open(os.path.join(os.environ["ZARVO_SOURCE_DIR"], "src/app/settings/Config_items.csv"), newline="") as f:
    TABLE_COUNTS = dict(collections.Counter(row[0] for row in list(csv.reader(f))[1:] if row and not row[0].startswith("#")))


def ini_lines(home):
    with open(os.path.join(home, "gps.ini"), "rb") as f:
        return f.read()


with tempfile.TemporaryDirectory() as home:
    rc, out, _ = run(home, "list")
    check(rc == 0, "list succeeds")
    rows = [line.split("\t") for line in out.splitlines()]
    check(all(len(r) == 4 for r in rows), "list prints section, key, type and default")
    counts = collections.Counter(r[0] for r in rows)
    check(dict(counts) == TABLE_COUNTS, f"items per section {dict(counts)}")
    check(len(rows) == sum(TABLE_COUNTS.values()) > 490, f"{len(rows)} items")
    check(len({(r[0].lower(), r[1].lower()) for r in rows}) == len(rows), "no two items share section and key")
    kinds = {r[2] for r in rows}
    check(kinds == {"int", "colour", "bool", "real", "text", "password", "font", "datetime", "timespan", "recent"}, f"kinds {kinds}")
    row = {(r[0], r[1]): r for r in rows}
    check(row[("Coordenadas", "Default_Projection")][2:] == ["text", "19,Automatic,0"], "a text default")
    check(row[("Colores", "Color_Malla_UTM")][2:] == ["colour", "8421504"], "a colour default")

    # get answers the default without a file.
    rc, out, _ = run(home, "get", "Coordenadas", "Sistema")
    check((rc, out) == (0, "1\n"), f"default of Sistema: {rc} {out!r}")

    # Another program's sections and keys survive.
    foreign = (b"; kept\r\n[FramePos]\r\nTForm_Main=0,0,800,600\r\n\r\n[Coordenadas]\r\n"
               b"Sistema=0\r\nForeign_Key=abc\r\n")
    with open(os.path.join(home, "gps.ini"), "wb") as f:
        f.write(foreign)

    cases = [  # section, key, value set, value get gives
        ("General", "num_idioma", "3", "3"),
        ("Colores", "Rutas", "65280", "65280"),
        ("Windows", "Vision_Nocturna", "1", "1"),
        ("Play", "Velocidad", "12.5", "12.50000000"),
        ("Balizas", "Default_Wpt_Name", "pt, two", "pt, two"),
        ("Windows", "Form_Font", '"Tahoma"-13 700 1 0 0 34', '"Tahoma"-13 700 1 0 0 34'),
        ("General", "Last_Search_New_Version", "05-MAR-2007 14:03:09", "05-MAR-2007 14:03:09"),
        ("Mapa", "Scan_forMaps_Interval", "-01:02:05", "-01:02:05"),
        ("Files", "Recent_Tracks", "a.igc,,b.trk", "a.igc,b.trk" + "," * 8),
        ("Internet", "Activate Broadcast", "1", "1"),
        ("GPRS", "GPRS_User_Password", "s3cret, really", "s3cret, really"),
    ]
    for section, key, value, expected in cases:
        rc, _, err = run(home, "set", section, key, value)
        check(rc == 0, f"set {section}/{key}: {err}")
        rc, out, _ = run(home, "get", section, key)
        check((rc, out) == (0, expected + "\n"), f"get {section}/{key}: {out!r}")

    text = ini_lines(home)
    check(b"s3cret" not in text and b"GPRS_User_Password=PROT1:" in text, "password stored sealed")
    check(text.startswith(b"; kept\r\n[FramePos]\r\nTForm_Main=0,0,800,600\r\n\r\n[Coordenadas]\r\nSistema=0\r\n"
                          b"Foreign_Key=abc\r\n"), f"foreign keys kept: {text[:120]!r}")

    # Set back to the default while the file holds another value.
    run(home, "set", "General", "num_idioma", "0")
    check(run(home, "get", "General", "num_idioma")[1] == "0\n", "set back to the default sticks")

    rc, _, err = run(home, "set", "General", "no_such_key", "1")
    check(rc != 0 and "no setting" in err, "unknown setting is an error")
    rc, _, err = run(home, "get", "general", "num_idioma")
    check(rc != 0, "letter case of section and key counts for items")

with tempfile.TemporaryDirectory() as tmp:
    # A settings folder that cannot hold the file: the failure is reported.
    open(os.path.join(tmp, "file"), "w").close()
    home = os.path.join(tmp, "file", "sub")
    rc, _, err = run(home, "set", "Internet", "Proxy_User", "someone")
    check(rc != 0 and "warning 24001" in err and "someone" not in err,
          f"unwritable setting reported: {rc} {err!r}")

with tempfile.TemporaryDirectory() as home:
    # A settings file that cannot be read: the default, one warning naming the file,
    # a failing status, and the file left as it was. A huge file is refused unread
    # (sparse here: a real one of that size is refused just as fast).
    ini = os.path.join(home, "gps.ini")
    for what, make in (("folder", lambda: os.mkdir(ini)),
                       ("huge", lambda: open(ini, "wb").truncate(200 << 20))):
        make()
        env = dict(os.environ, ZARVOGPS_HOME=home)
        p = subprocess.run([os.path.join(BIN, "zarvo-config"), "get", "Coordenadas", "Sistema"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        lines = p.stdout.decode().splitlines()
        unread = [line for line in lines if line.startswith("warning 24004:")]
        check(p.returncode == 1 and len(unread) == 1 and ini in unread[0], f"{what}: unreadable file reported: {lines}")
        check(lines[-2:] == ["1", "error: the settings file cannot be read"], f"{what}: default, then the error: {lines}")
        check(os.path.isdir(ini) if what == "folder" else os.path.getsize(ini) == 200 << 20, f"{what}: file kept")
        if what == "folder":
            os.rmdir(ini)

sys.exit(1 if failures else 0)
