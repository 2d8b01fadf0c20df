# What the script tests share: checks that record their failures, and the exit code.
import sys

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def finish():
    sys.exit(1 if failures else 0)
