# The single-instance hand-off: a second zarvogps with file names hands them to the
# running instance (here zarvo-config api-serve) and ends; switches, names the request
# cannot carry and a missing instance start the program normally.
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from prueba_api import Servidor, entorno  # noqa: E402
from prueba_config import BIN, check, failures  # noqa: E402

PROGRAM = os.path.join(os.path.abspath(BIN), "zarvogps")


def zarvogps(home, *args):
    p = subprocess.run([PROGRAM, *args], env=entorno(home), capture_output=True, text=True, timeout=60, cwd=home)
    return p.returncode, p.stdout


def starts(home, *args):
    """True when the program keeps running (its window up) instead of handing over."""
    p = subprocess.Popen([PROGRAM, *args], env=entorno(home), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, cwd=home)
    try:
        p.wait(timeout=2)
        return False
    except subprocess.TimeoutExpired:
        p.terminate()
        p.wait()
        return True


with tempfile.TemporaryDirectory() as home:
    real = os.path.realpath(home)
    check(starts(home, "x.igc"), "no instance: starts normally")

    with Servidor(BIN, home) as srv:
        check(srv.listo, f"server ready: {srv.errores}")
        rc, out = zarvogps(home, "x.igc", "--reloadmenu", "", "/reloadmenu", "sub/y.IGC")
        check((rc, out) == (0, ""), f"handed over and ended: {rc} {out!r}")
        check(srv.todos() == [f"6\t{real}/x.igc;{real}/sub/y.IGC;"], "both names in one request, absolute")

        # The usage and the version answer at once, even beside file names and with an
        # instance running, and hand nothing over.
        rc, out = zarvogps(home, "x.igc", "--help")
        check(rc == 0 and out.startswith("Usage: zarvogps [OPTION...] [FILE|URL...]\n") and "  --version  " in out
              and "XDG_CONFIG_HOME" in out, f"--help prints the usage: {rc} {out!r}")
        rc, out = zarvogps(home, "--version")
        check(rc == 0 and out.startswith("zarvogps ") and out.count("\n") == 1 and out.split()[1][0].isdigit(),
              f"--version prints the version: {rc} {out!r}")
        check(srv.todos() == [], "the queries hand nothing over")

        for args in [("--x",), ("--reloadmenu", "/reloadmenu"), ("a;b.igc",), ("a.igc", "b\nc.igc"), ()]:
            check(starts(home, *args), f"{args}: starts normally")
            check(srv.todos() == [], f"{args}: nothing handed over")

if failures:
    sys.exit(1)
print("ok")
