#!/usr/bin/env python3
"""Writes the default copies of the command lists (".zvd") from their dumps.

Usage: gen_zvd.py VERSION_TEXT OUTPUT_FOLDER DUMP...
A dump is either a command list in the program's XML form (data/commands/NAME.xml:
a "Menu" of "Item" elements with "name", "command", "param", "icon", "Submenu",
and "key" for the key lists), written as NAMEL.zvd since the desktop lists insert
"L" before the extension; or a text dump, written as NAME.zvd:
Each dump (data/commands/NAME.txt) is the text form of a command list: a header
line "version V program P items N", then one line per item, two blanks per submenu
level: "ID KEY DEFAULT VERSIONTAG<TAB>NAME<TAB>PARAM<TAB>ICON", texts with tab, line
ends and backslash escaped; an item has a submenu when lines of the next level
follow it or its id is -1. The file NAME.zvd is written in format version 6 with the
program version number of VERSION_TEXT (its leading number times 100).
"""
import os
import re
import struct
import sys


def fail(where, text):
    sys.exit(f"{where}: {text}")


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), text)


def read_dump(path):
    """The items of a dump: [id, key, default, tag, name, param, icon, submenu or None]."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if not lines[0].startswith("version "):
        fail(path, "not a command list dump")
    top, last = [], []
    for n, line in enumerate(lines[1:], 2):
        if not line:
            continue
        blanks = len(line) - len(line.lstrip(" "))
        level = blanks // 2
        fields = line[blanks:].split("\t")
        numbers = fields[0].split()
        if blanks % 2 or level > len(last) or len(fields) != 4 or len(numbers) != 4:
            fail(f"{path}:{n}", "cannot read the item")
        ident, key, default, tag = (int(x, 0) for x in numbers)
        item = [ident, key, default != 0, tag, *(unescape(t) for t in fields[1:]), [] if ident == -1 else None]
        del last[level:]
        if level == 0:
            top.append(item)
        else:
            parent = last[-1]
            if parent[7] is None:
                parent[7] = []
            parent[7].append(item)
        last.append(item)
    return top


def read_xml(path):
    """The items of a command list in XML form, as read_dump gives them."""
    import xml.etree.ElementTree as ET

    def items_of(element, where):
        out = []
        for item in element.findall("Item"):
            try:
                ident = int(item.findtext("command", "0"))
                key = int(item.findtext("key", "0"))
            except ValueError:
                fail(where, "command and key must be numbers")
            sub = item.find("Submenu")
            submenu = items_of(sub, where) if sub is not None else ([] if ident == -1 else None)
            out.append([ident, key, False, 0, item.findtext("name", ""), item.findtext("param", ""),
                        item.findtext("icon", ""), submenu])
        return out

    root = ET.parse(path).getroot()
    if root.tag != "Menu":
        fail(path, "not a command list")
    return items_of(root, path)


def text(t):
    data = t.encode("utf-8")
    return struct.pack("<H", len(data)) + data + b"\0"


def items(lst):
    out = struct.pack("<i", len(lst))
    for ident, key, default, tag, name, param, icon, submenu in lst:
        out += struct.pack("<ii", ident, key) + text(param) + struct.pack("<B", submenu is not None) + text(name)
        if submenu is not None:
            out += items(submenu)
        out += struct.pack("<Bi", default, tag) + text(icon)
    return out


def main():
    version_text, out_dir, dumps = sys.argv[1], sys.argv[2], sys.argv[3:]
    leading = re.match(r"\d*(\.\d*)?", version_text).group(0) or "0"
    program = round(float(leading) * 100)
    os.makedirs(out_dir, exist_ok=True)
    for dump in dumps:
        name, ext = os.path.splitext(os.path.basename(dump))
        xml = ext == ".xml"
        data = struct.pack("<ii", 6, program) + items(read_xml(dump) if xml else read_dump(dump))
        if xml:
            name += "L"
        with open(os.path.join(out_dir, name + ".zvd"), "wb") as f:
            f.write(data)


main()
