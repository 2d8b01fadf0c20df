# What the script tests share: checks that record their failures, the exit code and
# a scratch folder removed when the test ends.
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def finish():
    sys.exit(1 if failures else 0)


def runner(programa, *args):
    """The output of a runner run with the arguments; its failure ends the test."""
    r = subprocess.run([programa, *args], capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        raise SystemExit(1)
    return r.stdout


def without_proxy():
    """Drops the proxy settings of the environment: the tests talk to 127.0.0.1."""
    env = {k: v for k, v in os.environ.items() if "proxy" not in k.lower()}
    os.environ.clear()
    os.environ.update(env)


def scratch():
    """A new temporary folder, removed with what it holds when the test ends."""
    d = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, d, True)
    return d


def last_century(when):
    """A time of a two-digit-year log as this program reads it: gpsbabel reads every
    two-digit year as 20yy, this program (as the reference GPX of gpsbabel's own
    logs) reads 50 to 99 as 1950 to 1999."""
    return when.replace(year=when.year - 100) if when.year >= 2050 else when
