#!/usr/bin/env python3
"""zarvo-logbook as a user runs it: generated flights stored and listed beside
hand-written sqlite3 queries and Python's reading of the IGC files, each stored file
byte for byte, refusals, damaged files left untouched, a flight book written from
its published layout migrated into a database, and the GPX export read by xmllint
and gpsbabel. ZARVO_LOGBOOK_FLIGHTS sets the number of flights (200)."""

import hashlib
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vuelos_generados as vg  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-logbook")
COUNT = int(os.environ.get("ZARVO_LOGBOOK_FLIGHTS", "200"))
failures = []
env = dict(os.environ, TZ="UTC")


def run(*args, ok=True):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True, env=env)
    if ok and r.returncode != 0:
        failures.append(f"{args[:3]}: exit {r.returncode}: {r.stderr}")
    return r


def listing(path, *opts):
    return [l.split("\t") for l in run("list", path, *opts).stdout.splitlines()]


def sql(path, query):
    r = subprocess.run(["sqlite3", "-separator", "\t", path, query], capture_output=True, text=True)
    return [l.split("\t") for l in r.stdout.splitlines()]


def sha(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


with tempfile.TemporaryDirectory() as d:
    env["ZARVOGPS_HOME"] = d
    db = os.path.join(d, "LOGBOOK.db")
    files = {}
    for i in range(COUNT):
        p = os.path.join(d, "f%05d.igc" % i)
        with open(p, "w", newline="") as f:
            f.write(vg.igc_text(i, vg.SITES[i % 3], i))
        files[p] = vg.igc_values(open(p).read())
    run("create", db)
    added = run("add", db, *files).stdout.splitlines()
    ids = {}
    for line, p in zip(added, files):
        if not line.startswith("added "):
            failures.append(f"add {p}: {line}")
        else:
            ids[int(line.split()[1])] = p

    # The listing beside sqlite3: count, ids, order, durations and sites.
    rows = listing(db)
    want = sql(db, "SELECT IdVuelo, HoraDespegue, Duracion, NombreSitio FROM TablaVuelos ORDER BY HoraDespegue, IdVuelo")
    if len(rows) != COUNT or [r[0] for r in rows] != [w[0] for w in want]:
        failures.append(f"list ids/order: {len(rows)} rows, first {rows[:2]} vs {want[:2]}")
    for r, w in zip(rows, want):
        if r[2] != w[1] or float(r[3]) != round(float(w[2])) or r[4] != w[3]:
            failures.append(f"list row {r} vs sqlite3 {w}")
            break
    if [r[1] for r in rows] != [str(i) for i in range(1, COUNT + 1)]:
        failures.append("flight numbers are not 1..N in take-off order")
    by_duration = listing(db, "--order", "108", "--dir", "-1")
    want = sql(db, "SELECT IdVuelo FROM TablaVuelos ORDER BY Duracion DESC, IdVuelo")
    if [r[0] for r in by_duration] != [w[0] for w in want]:
        failures.append("list --order 108 --dir -1 differs from ORDER BY Duracion DESC")

    # The values beside Python's reading of each file.
    for r in rows:
        v = files[ids[int(r[0])]]
        if (r[2] != v["takeoff"].strftime("%Y-%m-%d %H:%M:%S") or float(r[3]) != v["duration"] or
                int(r[6]) != v["max_alt"] or abs(float(r[5]) - v["total"]) > 0.005 * v["total"]):
            failures.append(f"values of {ids[int(r[0])]}: {r} vs {v}")
            break

    # Every stored file is its IGC byte for byte (Python's sqlite3), and get writes it.
    con = sqlite3.connect(db)
    for idv, blob in con.execute("SELECT IdVuelo, FicheroVuelo FROM TablaVuelos"):
        if bytes(blob) != open(ids[idv], "rb").read():
            failures.append(f"stored file of flight {idv} differs")
            break
    con.close()
    for idv in random.Random(1).sample(sorted(ids), min(10, len(ids))):
        out = os.path.join(d, "get.igc")
        run("get", db, str(idv), out)
        if open(out, "rb").read() != open(ids[idv], "rb").read():
            failures.append(f"get {idv} differs")
        info = dict(l.split("=", 1) for l in run("open", db, str(idv)).stdout.splitlines())
        v = files[ids[idv]]
        if info.get("points") != "40" or info.get("start") != v["takeoff"].strftime("%Y-%m-%dT%H:%M:%SZ"):
            failures.append(f"open {idv}: {info}")

    # A duplicate and a flight without fixes are refused; the count stays.
    nofix = os.path.join(d, "nofix.igc")
    with open(nofix, "w", newline="") as f:
        f.write(vg.igc_text(COUNT + 5, vg.SITES[0], 7, valid=False))
    out = run("add", db, next(iter(files)), nofix).stdout.splitlines()
    if len(out) != 2 or not all(l.startswith("refused ") for l in out):
        failures.append(f"duplicate and no-fix flights: {out}")
    if len(listing(db)) != COUNT:
        failures.append("refused flights changed the count")

    # Deleting renumbers in take-off order.
    run("delete", db, rows[1][0])
    after = listing(db)
    if len(after) != COUNT - 1 or [r[1] for r in after] != [str(i) for i in range(1, COUNT)]:
        failures.append(f"after delete: {len(after)} rows, numbers {[r[1] for r in after[:3]]}")

    # The GPX export passes xmllint and gpsbabel reads it.
    gpx = os.path.join(d, "out.gpx")
    run("export-gpx", db, gpx)
    if subprocess.run(["xmllint", "--noout", gpx], capture_output=True).returncode != 0:
        failures.append("xmllint rejects the export")
    g = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"], capture_output=True, text=True)
    if g.returncode != 0 or len(g.stdout.splitlines()) < 2:
        failures.append(f"gpsbabel on the export: {g.stderr[:200]}")

    # Damaged files: overwritten pages, a truncated file, random bytes.
    damaged = {}
    src = open(db, "rb").read()
    over = bytearray(src)
    over[4096:12288] = random.Random(2).randbytes(8192)
    damaged["overwritten.db"] = bytes(over)
    damaged["truncated.db"] = src[: len(src) // 3]
    damaged["random.db"] = random.Random(3).randbytes(20000)
    for name, data in damaged.items():
        p = os.path.join(d, name)
        open(p, "wb").write(data)
        before = sha(p)
        r = run("list", p, ok=False)
        if r.returncode != 1 or f"The logbook file is damaged: {name}" not in r.stderr or sha(p) != before:
            failures.append(f"{name}: exit {r.returncode} {r.stderr.strip()}")

    # A flight book written in Python lists its flights and migrates with the same rows
    # and tracks, the book left as ".BAK".
    fbk = os.path.join(d, "FLYBOOK.FBK")
    book = []
    for k, p in enumerate(list(files)[:5]):
        trk = p[:-4] + ".trk"
        subprocess.run([os.path.join(BIN, "zarvo-track"), "convert", p, trk], capture_output=True, env=env)
        v = files[p]
        book.append({"id": k + 1, "block": open(trk, "rb").read(), "takeoff": v["takeoff"],
                     "duration": v["duration"], "site": vg.SITES[list(files).index(p) % 3][0],
                     "total": v["total"], "max_alt": v["max_alt"]})
    vg.write_fbk(fbk, book)
    before = listing(fbk)
    tracks = [run("open", fbk, str(b["id"])).stdout.splitlines()[1:] for b in book]
    if len(before) != 5:
        failures.append(f"flight book list: {before}")
    r = run("migrate", fbk)
    newdb = os.path.join(d, "FLYBOOK.db")
    if not os.path.exists(fbk + ".BAK") or os.path.exists(fbk) or not os.path.exists(newdb):
        failures.append(f"migration files: {r.stdout} {r.stderr}")
    migrated = listing(newdb)
    if [m[:7] for m in migrated] != [b[:7] for b in before]:
        failures.append(f"migrated rows {migrated[:2]} vs {before[:2]}")
    if [run("open", newdb, str(b["id"])).stdout.splitlines()[1:] for b in book] != tracks:
        failures.append("migrated tracks differ")

    # An MDB import of a file that is none fails plainly.
    r = run("import-mdb", gpx, os.path.join(d, "x.db"), ok=False)
    if r.returncode != 1 or os.path.exists(os.path.join(d, "x.db")):
        failures.append(f"import of a non-MDB file: {r.returncode} {r.stderr}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
