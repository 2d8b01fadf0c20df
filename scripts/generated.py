"""Writing or checking the committed files that a generator makes from its tables."""

import pathlib
import sys


def write_or_check(files, root, what):
    """Writes the files (path -> text) that differ; with --check on the command line
    writes nothing and reports the stale ones. Returns the exit code."""
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in files.items():
        path = pathlib.Path(path)
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        if check:
            stale.append(str(path.relative_to(root)))
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print(f"not up to date with {what} (run {pathlib.Path(sys.argv[0]).name}):", *stale, file=sys.stderr)
        return 1
    return 0
