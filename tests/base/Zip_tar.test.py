#!/usr/bin/env python3
"""The zip and tar helpers through zarvo-base side by side with unzip, Python's
zipfile and tar: zip-list gives the names unzip -Z1 and zipfile give, zip-cat the
bytes zipfile reads (stored, deflated, names in folders asked by path or by bare
name, other case, a whole name before an earlier bare one, else the first of two in
archive order), and tgz writes every regular
file that tar unpacks, flattened into one folder, with the same bytes (for a name in
two folders, the later one). A small pack of a huge file of zeros stops at the
ratio limit and a pack of empty files fails, both with their reason and leaving
nothing behind."""

import gzip
import io
import os
import random
import subprocess
import sys
import tarfile
import tempfile
import zipfile

BIN = sys.argv[1]
BASE = os.path.join(BIN, "zarvo-base")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def zips(d):
    rnd = random.Random(7)
    entries = {
        "doc.kml": b"<kml>" + b"x" * 5000 + b"</kml>",
        "files/photo.bin": bytes(rnd.randrange(256) for _ in range(300000)),
        "files/sub/empty.txt": b"",
        "Mixed Case Name.TXT": "Grüße, ñandú".encode(),
    }
    path = os.path.join(d, "a.zip")
    with zipfile.ZipFile(path, "w") as z:
        for i, (name, data) in enumerate(entries.items()):
            z.writestr(name, data, compress_type=zipfile.ZIP_DEFLATED if i % 2 else zipfile.ZIP_STORED)
    # Also an archive made by the zip program, with a folder entry.
    os.makedirs(os.path.join(d, "tree", "inner"))
    for name, data in (("one.txt", b"1\n"), ("inner/two.txt", b"22\n" * 1000)):
        open(os.path.join(d, "tree", name), "wb").write(data)
    made = os.path.join(d, "made.zip")
    subprocess.run(["zip", "-qr", made, "."], cwd=os.path.join(d, "tree"), check=True)

    for archive in (path, made):
        ours = subprocess.run([BASE, "zip-list", archive], capture_output=True, text=True)
        unzip = subprocess.run(["unzip", "-Z1", archive], capture_output=True, text=True, check=True)
        names = zipfile.ZipFile(archive).namelist()
        check(ours.returncode == 0 and ours.stdout.splitlines() == unzip.stdout.splitlines() == names,
              f"zip-list {archive}: {ours.stdout.splitlines()} / {names}")
        z = zipfile.ZipFile(archive)
        for name in names:
            if name.endswith("/"):
                continue
            # An entry in a folder of the archive is found by its path and by its bare name.
            for asked in (name, os.path.basename(name)):
                got = subprocess.run([BASE, "zip-cat", archive, asked], capture_output=True)
                check(got.returncode == 0 and got.stdout == z.read(name), f"zip-cat {asked} of {archive}")
    # Names are matched without regard to case: a whole name first, else the first
    # bare name in archive order; a folder entry is no file.
    got = subprocess.run([BASE, "zip-cat", path, "DOC.KML"], capture_output=True)
    check(got.stdout == entries["doc.kml"], "zip-cat ignores case")
    twice = os.path.join(d, "twice.zip")
    with zipfile.ZipFile(twice, "w") as z:
        z.writestr("first/", b"")
        z.writestr("first/Same.txt", b"first")
        z.writestr("second/same.TXT", b"second")
        z.writestr("Same.txt", b"root")
        z.writestr("third/other.txt", b"third")
        z.writestr("fourth/OTHER.TXT", b"fourth")
    got = subprocess.run([BASE, "zip-cat", twice, "SAME.txt"], capture_output=True)
    check(got.returncode == 0 and got.stdout == b"root", f"the whole name first: {got.stdout}")
    got = subprocess.run([BASE, "zip-cat", twice, "other.txt"], capture_output=True)
    check(got.returncode == 0 and got.stdout == b"third", f"else the first in archive order: {got.stdout}")
    got = subprocess.run([BASE, "zip-cat", twice, "first"], capture_output=True, text=True)
    check(got.returncode == 1 and got.stderr.startswith("error: "), "a folder entry is not found as a file")
    got = subprocess.run([BASE, "zip-cat", path, "absent.bin"], capture_output=True, text=True)
    check(got.returncode == 1 and got.stderr.startswith("error: "), "a missing entry fails")
    bad = os.path.join(d, "bad.zip")
    open(bad, "wb").write(b"PK\x03\x04 not really")
    got = subprocess.run([BASE, "zip-list", bad], capture_output=True, text=True)
    check(got.returncode == 1 and got.stderr.startswith("error: "), "a damaged archive fails")


def tars(d):
    src = os.path.join(d, "src")
    files = {
        "top.txt": b"top\n",
        "a/one.txt": b"one\n" * 300,
        "a/b/deep.bin": os.urandom(70000),
        "c/one.txt": b"later one\n",
        "c/empty.txt": b"",
    }
    for name, data in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
        open(os.path.join(src, name), "wb").write(data)
    os.symlink("top.txt", os.path.join(src, "link.txt"))
    archive = os.path.join(d, "pack.tar.gz")
    subprocess.run(["tar", "czf", archive, "-C", src, "top.txt", "a", "c", "link.txt"], check=True)

    ours = os.path.join(d, "ours")
    theirs = os.path.join(d, "theirs")
    os.makedirs(ours)
    os.makedirs(theirs)
    r = subprocess.run([BASE, "tgz", archive, ours], capture_output=True, text=True)
    check(r.returncode == 0, f"tgz failed: {r.stderr}")
    subprocess.run(["tar", "xzf", archive, "-C", theirs], check=True)
    want = {}
    for member in tarfile.open(archive).getmembers():
        if member.isfile() and member.size > 0:
            want[os.path.basename(member.name)] = open(os.path.join(theirs, member.name), "rb").read()
    got = {name: open(os.path.join(ours, name), "rb").read() for name in os.listdir(ours)}
    check(got == want, f"tgz wrote {sorted(got)}, tar gives {sorted(want)}")
    printed = sorted(os.path.basename(p) for p in r.stdout.splitlines())
    check(printed == sorted(want), f"tgz printed {printed}")
    check(not os.path.islink(os.path.join(ours, "link.txt")), "links are not made")

    # A tar.gz cut short fails, keeping what was written.
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w") as t:
        for name in ("top.txt", "a/b/deep.bin"):
            t.add(os.path.join(src, name), arcname=name)
    cut = os.path.join(d, "cut.tar.gz")
    open(cut, "wb").write(gzip.compress(raw.getvalue()[:512 * 3 + 512 * 20]))
    out = os.path.join(d, "cut_out")
    os.makedirs(out)
    r = subprocess.run([BASE, "tgz", cut, out], capture_output=True, text=True)
    check(r.returncode == 1 and os.path.exists(os.path.join(out, "top.txt")), f"cut tar.gz: {r.returncode}")

    # A GNU long name gives the entry its whole name, not the 100 bytes of its header.
    long_name = "d/" + "x" * 150 + ".txt"
    longs = os.path.join(d, "long.tar.gz")
    with tarfile.open(longs, "w:gz", format=tarfile.GNU_FORMAT) as t:
        info = tarfile.TarInfo(long_name)
        info.size = 5
        t.addfile(info, io.BytesIO(b"hello"))
    out = os.path.join(d, "long_out")
    os.makedirs(out)
    r = subprocess.run([BASE, "tgz", longs, out], capture_output=True, text=True)
    check(r.returncode == 0 and os.listdir(out) == [os.path.basename(long_name)],
          f"long name: {r.returncode} {r.stderr.strip()} {os.listdir(out)}")

    # A small pack of a huge file of zeros stops at the ratio limit, and a pack of
    # empty files writes nothing: both say why, and nothing stays behind.
    bomb = os.path.join(d, "bomb.tar.gz")
    with tarfile.open(bomb, "w:gz", compresslevel=9) as t:
        info = tarfile.TarInfo("zeros.bin")
        info.size = 200 << 20
        t.addfile(info, io.BytesIO(bytes(info.size)))
    empties = os.path.join(d, "empties.tar.gz")
    with tarfile.open(empties, "w:gz") as t:
        for i in range(2000):
            t.addfile(tarfile.TarInfo(f"e{i}"), io.BytesIO(b""))
    for pack, reason in ((bomb, "times its size"), (empties, "holds no file")):
        out = os.path.join(d, os.path.basename(pack) + "_out")
        os.makedirs(out)
        r = subprocess.run([BASE, "tgz", pack, out], capture_output=True, text=True)
        check(r.returncode == 1 and reason in r.stderr and not os.listdir(out),
              f"{os.path.basename(pack)}: {r.returncode} {r.stderr.strip()} {os.listdir(out)[:3]}")


def main():
    with tempfile.TemporaryDirectory() as d:
        zips(d)
        tars(d)
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("zip and tar helpers agree")


if __name__ == "__main__":
    main()
