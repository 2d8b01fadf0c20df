"""What the routing tests share: the common checks, the build's bin folder (the first
argument), its route runner and a call of it with its text output."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402,F401

BIN = sys.argv[1]
ROUTE = os.path.join(BIN, "zarvo-route")


def run(*args):
    return subprocess.run([ROUTE, *args], capture_output=True, text=True, errors="replace")
