#!/usr/bin/env python3
"""Writes the manual page zarvogps.1.gz from the program's own command-line usage:
what PROGRAM --help and --version print. The usage's first line is the synopsis, the
paragraphs up to the first "Name:" heading the description, and each heading's lines
("  NAME  TEXT") a section of tagged paragraphs. Compressed as Debian wants it (gzip
-9, no name nor time inside).

usage: gen_man.py PROGRAM OUTPUT.1.gz"""

import gzip
import os
import re
import subprocess
import sys

# The headings of the usage and the sections they make.
SECTIONS = {"Options": "OPTIONS", "Environment": "ENVIRONMENT", "Files": "FILES"}


def roff(text):
    """Text safe in a roff line: backslashes and hyphens escaped, no leading dot."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def run(program, option):
    # The build's program may carry the sanitizers, whose leak check has no place here.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", QT_QPA_PLATFORM="offscreen")
    return subprocess.run([program, option], capture_output=True, text=True, check=True, env=env,
                          timeout=120).stdout


def page(usage, version):
    lines = usage.rstrip("\n").split("\n")
    synopsis = lines[0].removeprefix("Usage: ")
    name, _, arguments = synopsis.partition(" ")
    summary = lines[1].rstrip(".") if len(lines) > 1 else ""
    out = [f'.TH {name.upper()} 1 "" "{roff(version.strip())}" "User Commands"', ".SH NAME",
           f"{name} \\- {roff(summary[:1].lower() + summary[1:])}",
           ".SH SYNOPSIS", f".B {name}", roff(arguments), ".SH DESCRIPTION"]
    paragraphs = [[]]
    section = None
    for line in lines[1:]:
        heading = re.fullmatch(r"(\w+):", line)
        if heading and heading.group(1) in SECTIONS:
            if section is None:
                out += "\n.PP\n".join("\n".join(p) for p in paragraphs if p).split("\n")
            section = SECTIONS[heading.group(1)]
            out.append(f".SH {section}")
        elif section is None:
            if line.strip():
                paragraphs[-1].append(roff(line.strip()))
            else:
                paragraphs.append([])
        elif line.strip():
            tag, _, text = line.strip().partition("  ")
            out += [".TP", f".B {roff(tag)}", roff(text.strip())]
    return "\n".join(out) + "\n"


def main():
    program, output = sys.argv[1], sys.argv[2]
    text = page(run(program, "--help"), run(program, "--version"))
    with open(output, "wb") as f:
        with gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
            z.write(text.encode())


if __name__ == "__main__":
    main()
