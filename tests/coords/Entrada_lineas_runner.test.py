#!/usr/bin/env python3
"""The runners' line input: every form of line gives the numbers a stream read gives,
and a person typing lines gets each answer before typing the next."""

import os
import select
import subprocess
import sys

RUNNER = os.path.join(sys.argv[1], "zarvo-coords")
failures = []


def check(label, got, expected):
    if got != expected:
        failures.append(f"{label}: got {got!r}, expected {expected!r}")


def text(data):
    return subprocess.run([RUNNER, "text", "0"], input=data, capture_output=True, check=True).stdout


one = text(b"2.5 45.5\n")
# Line ends, blanks, signs, junk lines and a last line without a line end.
check("forms", text(b"2.5 45.5\r\n\n  +2.5\t45.5 extra\njunk\n2.5,45.5\n2.5 45.5"), one * 3)
# A line far longer than any buffer: its numbers count, its tail is dropped, the next line reads.
check("long line", text(b"2.5 45.5 " + b"x" * (3 << 20) + b"\n2.5 45.5\n"), one * 2)

# Interactive: each line is answered while the next is not yet written.
p = subprocess.Popen([RUNNER, "proj", "UTM31N"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
for line in (b"3 45\n", b"3.1 45\n"):
    p.stdin.write(line)
    p.stdin.flush()
    ready, _, _ = select.select([p.stdout], [], [], 10)
    check("answer to " + line.decode().strip(), bool(ready) and p.stdout.readline().count(b" "), 1)
p.stdin.close()
p.wait(10)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
