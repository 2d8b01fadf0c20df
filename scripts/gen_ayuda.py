#!/usr/bin/python3
"""Builds the help pages from data/help/ayuda.tsv: one HTML page per line, in
OUT/<book>/<page>.html.

  gen_ayuda.py ayuda.tsv OUT"""

import html
import pathlib
import sys

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title}</title>
</head>
<body>
<h1>{title}</h1>
{body}
</body>
</html>
"""


def main(table, out):
    out = pathlib.Path(out)
    pages = set()
    for number, line in enumerate(pathlib.Path(table).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 4:
            sys.exit(f"{table}:{number}: expected book, page, title and text")
        book, page, title, text = fields
        if (book, page) in pages:
            sys.exit(f"{table}:{number}: page {book}/{page} given twice")
        pages.add((book, page))
        body = "\n".join(f"<p>{html.escape(p.strip())}</p>" for p in text.split(" | "))
        folder = out / book
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{page}.html").write_text(PAGE.format(title=html.escape(title), body=body), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
