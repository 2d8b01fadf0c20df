"""zarvo-view api: the automation waypoint requests 12 (add), 13 (delete) and 16
(move) on shared/testdata ozi.wpt change exactly the waypoint they name; too few or
too many fields and unknown names change nothing. Request 12 with five fields gives
the default symbol, with six the symbol named.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-view")
OZI = os.path.join(os.environ["ZARVO_TESTDATA"], "gpsbabel", "ozi.wpt")


def api(home, codigo, texto):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    p = subprocess.run([RUNNER, "api", str(codigo), texto, OZI], capture_output=True, text=True, env=env,
                       encoding="latin-1")
    check(p.returncode == 0, f"api {codigo} {texto}: exit {p.returncode} {p.stderr}")
    return p.stdout.splitlines()


with tempfile.TemporaryDirectory() as home:
    base = api(home, 0, "")
    check(len(base) > 3 and base[0].startswith("wpt GCEBB -87.13469"), f"ozi.wpt read: {base[:2]}")

    got = api(home, 12, "NEW1,a new one,2.5,41.25,300")
    check(got[:-1] == base and got[-1].startswith("wpt NEW1 2.5000000 41.2500000"), f"12 with five fields: {got[-1:]}")
    got6 = api(home, 12, "NEW2,another,-3.125,40.5,10,Flag")
    check(got6[:-1] == base and got6[-1] == "wpt NEW2 -3.1250000 40.5000000 Flag", f"12 with six fields: {got6[-1:]}")
    check(api(home, 12, "NEW3,too few,2.5,41.25") == base, "12 with four fields is ignored")

    nombre = base[1].split()[1]
    got = api(home, 13, nombre)
    check(got == base[:1] + base[2:], f"13 deletes {nombre}: {len(got)} of {len(base)} lines")
    check(api(home, 13, "NOSUCH") == base, "13 with an unknown name")

    got = api(home, 16, f"{nombre},1.5,42.75,0")
    moved = base[1].split()
    check(got[1].split()[:4] == ["wpt", nombre, "1.5000000", "42.7500000"] and got[1].split()[4:] == moved[4:]
          and got[:1] + got[2:] == base[:1] + base[2:], f"16 moves {nombre}: {got[1]}")
    check(api(home, 16, f"{nombre},1.5,42.75,0,extra") == base, "16 with five fields is ignored")
    check(api(home, 16, "NOSUCH,1.5,42.75,0") == base, "16 with an unknown name")

finish()
