"""What the script tests of zarvo-config share: checks that are counted, and the runner
run on a settings folder (ZARVOGPS_HOME)."""
import os
import subprocess
import sys

BIN = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(home, *args):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    p = subprocess.run([os.path.join(BIN, "zarvo-config"), *args], env=env, capture_output=True)
    return p.returncode, p.stdout.decode("utf-8", "surrogateescape"), p.stderr.decode("utf-8", "replace")
