"""zarvo-view downloaded and popup.

downloaded: tri.igc and 27GLQKF3.igc handed over as one download are each backed up
as YYYY-MM-DD-ZVO-NAME-NN.igc in the backup folder beside the settings, and gpsbabel
reads every backup with the point count of its original; both tracks are added.
A failed download writes and adds nothing; a second download numbers its backups on.
A Default_IGC_Name with folders in it stays inside the backup folder.
popup: the context list of a view holding a track has the shared entries 152, 351,
805 and 235 and ends with the clipboard ids the selected element's flags give: paste
only with nothing under the point, copy, cut and paste on the track.
"""

import datetime
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-view")
DATA = os.environ["ZARVO_TESTDATA"]
TRI = os.path.join(DATA, "flights", "tri.igc")
GLQ = os.path.join(DATA, "gpsbabel", "27GLQKF3.igc")


def run(home, *args):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    return subprocess.run([RUNNER, *args], capture_output=True, text=True, encoding="latin-1", env=env)


def points(path):
    out = subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", path, "-o", "unicsv", "-F", "-"],
                         capture_output=True, text=True, check=True, encoding="latin-1").stdout
    return len(out.splitlines()) - 1


def lines(stdout, word):
    return [line.split(" ", 1)[1] for line in stdout.splitlines() if line.startswith(word + " ")]


today = datetime.date.today().strftime("%Y-%m-%d")
with tempfile.TemporaryDirectory() as home:
    p = run(home, "downloaded", TRI, GLQ)
    check(p.returncode == 0, f"downloaded: exit {p.returncode} {p.stderr}")
    backups = lines(p.stdout, "backup")
    folder = os.path.join(home, "backuptracks")
    check([os.path.dirname(b) for b in backups] == [folder] * 2, f"backup folder: {backups}")
    names = [os.path.basename(b) for b in backups]
    check(names == [f"{today}-ZVO-xYYY-01.igc", f"{today}-ZVO-xYYY-02.igc"], f"backup names: {names}")
    for original, backup in zip([TRI, GLQ], backups):
        check(os.path.exists(backup) and points(backup) == points(original),
              f"{backup}: gpsbabel reads {points(backup) if os.path.exists(backup) else None} "
              f"points, the original {points(original)}")
    check(len(lines(p.stdout, "track")) == 2, f"tracks added: {p.stdout}")

    p = run(home, "downloaded", "--fail", TRI)
    check(p.returncode == 0 and p.stdout == "", f"failed download: {p.returncode} {p.stdout!r}")
    p = run(home, "downloaded", TRI)
    check([os.path.basename(b) for b in lines(p.stdout, "backup")] == [f"{today}-ZVO-xYYY-03.igc"],
          f"second download: {p.stdout}")

with tempfile.TemporaryDirectory() as home:
    p = run(home, "downloaded", "--set", "Tracks/Default_IGC_Name=../../up/x", TRI)
    backups = lines(p.stdout, "backup")
    check(len(backups) == 1 and os.path.dirname(backups[0]) == os.path.join(home, "backuptracks")
          and re.fullmatch(r"\d{4}-\d\d-\d\d-ZVO-[^/]*x-01\.igc", os.path.basename(backups[0])) is not None,
          f"identifier with folders: {p.stdout} {p.stderr}")

    # A point beside nothing, and the track's first point (the view is fitted to it).
    for pixel, tail in [("5,5", ["10", "1908"]), ("545,180", ["10", "1906", "1907", "1908"])]:
        p = run(home, "popup", pixel, TRI)
        ids = p.stdout.split()
        check(p.returncode == 0 and ids[:1] == ["popup"], f"popup {pixel}: {p.returncode} {p.stdout} {p.stderr}")
        check(all(i in ids for i in ["152", "351", "805", "235"]), f"popup {pixel}: {ids}")
        check(ids[-len(tail):] == tail, f"popup {pixel} ends with {ids[-len(tail):]}, not {tail}")

    p = run(home, "popup", "--set", "General/Use_Context_Menus=0", "545,180", TRI)
    check(p.stdout.split() == ["popup"], f"context menus off: {p.stdout}")

finish()
